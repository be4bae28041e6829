#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "server/title/Title.h"
#include "server/title/TitleFixture.h"
#include "server/title/TitleSwitches.h"

namespace ServerTests {
namespace {

namespace ClientModels = ::PlayFab::ClientModels;

// Another writer's change to the title's file while the title is closed.
void Sql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(::Server::Title::DatabasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

// A player who saved on the title, then the title's process ends and its database file meets
// damage a phone meets (a full disk, a bad write, a repair by hand) before the next start.
class TitleDamageTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        ::Server::TitleSwitches::SetClock(Halvoran::DateTime(2026, 5, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc));
        ::Server::Title::SetErrorLog([this](const std::string& line) { errors.push_back(line); });
    }
    void TearDown() override {
        ::Server::Title::SetErrorLog({});
        TitleTest::TearDown();
    }

    // A start: the title opens its file again and the device logs in with its identity.
    static ClientModels::LoginResult Start(const std::string& device = "device-1") {
        ::Server::Title::Restart();
        ::Server::Title::LoginRequest request{{}, Kind::AndroidDeviceId, device, true, {}, {}};
        request.infoRequest.emplace();
        request.infoRequest->GetUserData = true;
        const auto outcome = ::Server::Title::Login(request);
        if (const auto* error = std::get_if<PlayFabError>(&outcome)) {
            ADD_FAILURE() << error->GenerateErrorReport();
            return {};
        }
        return std::get<ClientModels::LoginResult>(outcome);
    }

    static void Save(const ClientModels::LoginResult& session, const std::string& key, const std::string& value) {
        ClientModels::UpdateUserDataRequest request;
        request.Data[key] = value;
        ASSERT_TRUE(std::holds_alternative<ClientModels::UpdateUserDataResult>(
            ::Server::Title::UpdateUserData(session.SessionTicket, request)));
    }

    static std::string UserData(const ClientModels::LoginResult& login, const std::string& key) {
        if (!login.InfoResultPayload || !login.InfoResultPayload->UserData) return "<no user data>";
        const auto& data = *login.InfoResultPayload->UserData;
        const auto found = data.find(key);
        return found == data.end() ? "<none>" : found->second.Value;
    }

    // A player with progress, and the title's process ended: the file is closed.
    std::string PlayerWithProgress() {
        const auto first = Start();
        Save(first, "CombinedData", "progress");
        ::Server::Title::Restart();
        return first.PlayFabId;
    }

    static std::string AsideName(const std::string& counter = {}) {
        return ::Server::Title::DatabasePath() + ".damaged-20260501T120000Z" + counter;
    }

    std::vector<std::string> errors;
};

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
    const char* reason;  // what the error line names, in its brackets
};

void Cut(const std::string& path, std::uintmax_t size) { std::filesystem::resize_file(path, size); }

const Damage Damages[] = {
    {"CutToNothing", [](const std::string& path) { Cut(path, 0); }, "the file is empty"},
    {"CutShort", [](const std::string& path) { Cut(path, std::filesystem::file_size(path) / 2); },
     "it is malformed: database disk image is malformed"},
    {"CutInsideTheHeader", [](const std::string& path) { Cut(path, 50); },
     "it is malformed: database disk image is malformed"},
    {"NotADatabase",
     [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(8192, 'x'); },
     "it is not a database: file is not a database"},
    {"AccountsDropped", [](const std::string&) { Sql("DROP TABLE accounts"); }, "the table 'accounts' is missing"},
    {"UserDataDropped", [](const std::string&) { Sql("DROP TABLE user_data"); }, "the table 'user_data' is missing"},
    {"IdentitiesDropped", [](const std::string&) { Sql("DROP TABLE identities"); }, "the table 'identities' is missing"},
    {"AColumnDropped", [](const std::string&) { Sql("ALTER TABLE user_data DROP COLUMN permission"); },
     "the table 'user_data' has no column 'permission'"},
    {"AllIdentitiesDeleted", [](const std::string&) { Sql("DELETE FROM identities"); },
     "it holds accounts but no identity to log in to any of them"},
    {"AllAccountsDeleted", [](const std::string&) { Sql("DELETE FROM accounts"); },
     "an identity belongs to the account '"},
    {"ReplacedByAFolder",
     [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directories(path + "/inside");
     },
     "it is not a file"},
};

class DamagedTitleDatabase : public TitleDamageTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTitleDatabase, IsMovedAsideWithOneErrorLineAndTheTitleStartsAfresh) {
    const std::string player = PlayerWithProgress();
    const std::string path = ::Server::Title::DatabasePath();
    GetParam().apply(path);

    const auto first = Start();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Title: the database '" + path + "' is damaged (" + GetParam().reason, 0), 0u)
        << errors[0];
    EXPECT_NE(errors[0].find("); it was moved to '" + AsideName() +
                             "' and the title starts afresh without the accounts it held."),
              std::string::npos)
        << errors[0];
    EXPECT_TRUE(std::filesystem::exists(AsideName()));
    EXPECT_TRUE(first.NewlyCreated);
    EXPECT_NE(first.PlayFabId, player);
    EXPECT_EQ(UserData(first, "CombinedData"), "<none>");
    Save(first, "CombinedData", "fresh progress");

    // The fresh title keeps what it is given, and nothing is moved again.
    errors.clear();
    const auto second = Start();
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_FALSE(second.NewlyCreated);
    EXPECT_EQ(second.PlayFabId, first.PlayFabId);
    EXPECT_EQ(UserData(second, "CombinedData"), "fresh progress");
    EXPECT_FALSE(std::filesystem::exists(AsideName("-2")));
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedTitleDatabase, ::testing::ValuesIn(Damages),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(TitleDamageTest, AFreshFolderAndASoundFileLogNothing) {
    const std::string player = PlayerWithProgress();
    const auto again = Start();
    EXPECT_EQ(again.PlayFabId, player);
    EXPECT_EQ(UserData(again, "CombinedData"), "progress");
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_FALSE(std::filesystem::exists(AsideName()));
}

// An older title's file lacks the tables added since; they are added, and its players stay.
TEST_F(TitleDamageTest, AFileWithoutTheLaterTablesKeepsItsPlayers) {
    const std::string player = PlayerWithProgress();
    Sql("DROP TABLE pending_uploads; DROP TABLE link_conflicts; DROP TABLE player_tags;");
    const auto again = Start();
    EXPECT_EQ(again.PlayFabId, player);
    EXPECT_EQ(UserData(again, "CombinedData"), "progress");
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(TitleDamageTest, ASecondDamageInTheSameSecondIsKeptBesideTheFirst) {
    PlayerWithProgress();
    const std::string path = ::Server::Title::DatabasePath();
    Cut(path, 0);
    Start();
    ::Server::Title::Restart();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "second damage";
    Start();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("moved to '" + AsideName("-2") + "'"), std::string::npos) << errors[1];
    EXPECT_EQ(std::filesystem::file_size(AsideName()), 0u);
    EXPECT_EQ(std::filesystem::file_size(AsideName("-2")), std::string("second damage").size());
}

// A crash in the middle of a change leaves the journal beside the file; it belongs to that
// file, and a damaged file takes it along instead of leaving it to the fresh one.
TEST_F(TitleDamageTest, TheJournalGoesAsideWithItsFile) {
    PlayerWithProgress();
    const std::string path = ::Server::Title::DatabasePath();
    Cut(path, 0);
    std::ofstream(path + "-journal", std::ios::binary) << "a journal of the lost file";
    Start();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(AsideName() + "-journal"));
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

// User data is text. A record another writer stored as something else is damage of that
// record alone: the start goes on, the game receives its text form to judge, the file stays.
TEST_F(TitleDamageTest, AUserDataRecordThatIsNotTextIsNamedAndHandedOutAsText) {
    struct Case {
        const char* name;
        const char* value;  // SQL literal
        const char* holds;
        const char* received;
    };
    const Case cases[] = {
        {"integer", "42", "an integer", "42"},
        {"real", "2.5", "a real number", "2.5"},
        {"bytes", "x'7b22ff22'", "bytes that are not UTF-8", "{\"\xEF\xBF\xBD\""},
    };
    const std::string player = PlayerWithProgress();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        Sql(std::string("UPDATE user_data SET value = ") + c.value + " WHERE key = 'CombinedData'");
        const auto login = Start();
        EXPECT_EQ(login.PlayFabId, player);
        EXPECT_EQ(UserData(login, "CombinedData"), c.received);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Title: the record 'CombinedData' of the player '" + player + "' is not text (it holds " +
                                 c.holds + "); the game receives its text form and the record stays as stored.");
        EXPECT_FALSE(std::filesystem::exists(AsideName()));
    }
    // Bytes that are UTF-8 are text, however they were bound.
    errors.clear();
    Sql("UPDATE user_data SET value = CAST('progress' AS BLOB) WHERE key = 'CombinedData'");
    EXPECT_EQ(UserData(Start(), "CombinedData"), "progress");
    EXPECT_TRUE(errors.empty()) << errors[0];
}

}  // namespace
}  // namespace ServerTests
