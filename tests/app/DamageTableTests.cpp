// What a phone stores, damaged as phones damage it (a file cut short by a full disk, a bad write,
// an old version's record, a patch a mistaken console push sent), must never stop a later start.
// Each case damages a fresh copy of one seeded folder and starts the driver twice: each start
// reaches the main state, the player's data is kept or kept aside with an error line (never reset
// in silence), and no start is stuck or exits 0 short of the main state.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "support/LogCapture.h"

namespace DamageTable {
namespace {

using AppTests::AppRun;
namespace fs = std::filesystem;

constexpr const char* TitleDatabase = "persistent/PlayFabLocalTitle/LOCAL.db";
constexpr const char* Preferences = "persistent/PlayerPrefs.db";
constexpr const char* StartedAgain = "Start-up with the stored configuration patch ";

AppRun Start(const std::string& root, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--frames", "120", "--root", root};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return AppTests::RunApp(arguments, true);
}

// One run on a fresh device, made once and copied for every case: the player has a cloud count
// of 1 and a run count of 1.
const std::string& SeededFolder() {
    static TestSupport::TempFolder folder;
    static std::once_flag seeded;
    std::call_once(seeded, [] { Start(folder.Path() + "/seed"); });
    static const std::string path = folder.Path() + "/seed";
    return path;
}

void Execute(const std::string& path, const std::string& sql, const std::string& bound = {}, bool asBlob = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path;
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (sql.find('?') != std::string::npos) {
        if (asBlob)
            sqlite3_bind_blob(statement, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_text(statement, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
    }
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

std::string Read(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            value.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return quoted + "\"";
}

// The cloud record in the title's database: the stored text as it is, or a record around data.
void SetRecord(const std::string& root, const std::string& value) {
    Execute(root + "/" + TitleDatabase, "UPDATE user_data SET value = ? WHERE key = 'CombinedData'", value);
}
std::string PlainRecord(const std::string& data) { return "{\"ENC\":\"False\",\"DATA\":" + Quoted(data) + "}"; }
std::string PackedRecord(const std::string& base64) { return "{\"ENC\":\"True\",\"DATA\":" + Quoted(base64) + "}"; }
std::string RunsEntry(const std::string& entry) { return PlainRecord("{\"CloudDataRun-Runs\":" + entry + "}"); }
std::string RunsProperty(const std::string& instanceType, const std::string& storedValue) {
    return RunsEntry(Quoted("{\"property\":{\"core_InstanceType\":" + Quoted(instanceType) +
                            ",\"storedValue\":" + storedValue + "},\"version\":0}"));
}

void SetRunCount(const std::string& root, const std::string& sqlValue) {
    Execute(root + "/" + Preferences, "UPDATE prefs SET value = " + sqlValue + " WHERE key = 'halvoran.app.runCount'");
}

// Where the player's data is after the damage, besides the error line.
enum class Kept {
    PlayerData,      // read back whole: the cloud count of the seed run is there
    RecordAsStored,  // the damaged cloud record stays in the title as it was, and every start says so
    DatabaseAside,   // the damaged title database lies beside the fresh one
    Default,         // the damaged preference reads as its default
};

struct Case {
    const char* name;
    // Damages the copied folder; a patch case starts the driver with --patch, whose output joins
    // the first start's.
    void (*damage)(const std::string& root, std::vector<AppRun>& runs);
    // What the start after the damage says, in its output or its log (alternatives by '|').
    const char* said;
    Kept kept;
};

#define DAMAGE(body) [](const std::string& root, std::vector<AppRun>& runs) { (void)runs; body; }

void Patch(const std::string& root, std::vector<AppRun>& runs, const std::string& text) {
    const std::string path = root + "/../patch.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    runs.push_back(Start(root, {"--patch", path}));
}

std::string LongList() {
    std::string text = "{\"states\":{\"subStates\":[";
    for (int i = 0; i < 1000000; ++i) text += i == 0 ? "0" : ",0";
    return text + "]}}";
}

std::string GzipBomb() {
    const std::string zeros(200u * 1024u * 1024u, '0');
    return Halvoran::Codec::Base64::Encode(Halvoran::Codec::GZip::Compress(zeros));
}

constexpr const char* Unreadable = "from container 'Cloud'. Marking container as corrupted.";
constexpr const char* WrongType = "of container 'Cloud' is stored as ";
constexpr const char* TitleDamaged = "' is damaged (";
constexpr const char* PatchNotKept = "The configuration patch is refused|Start-up with the stored configuration patch ";
constexpr const char* SkippedCount = "PlayerPrefs: skipped the entry 'halvoran.app.runCount': it should hold";
constexpr const char* SmartInt = "Halvoran.SmartProperty`1[[System.Int32, mscorlib]], Halvoran.Framework";

const Case Cases[] = {
    // The cloud record.
    {"RecordEmpty", DAMAGE(SetRecord(root, "")), Unreadable, Kept::RecordAsStored},
    {"RecordCutShort", DAMAGE({
         const std::string record = Read(root + "/" + TitleDatabase, "SELECT value FROM user_data WHERE key = 'CombinedData'");
         SetRecord(root, record.substr(0, record.size() / 2));
     }), Unreadable, Kept::RecordAsStored},
    {"RecordEmptyArray", DAMAGE(SetRecord(root, "[]")), Unreadable, Kept::RecordAsStored},
    {"RecordJustAString", DAMAGE(SetRecord(root, "\"x\"")), Unreadable, Kept::RecordAsStored},
    {"RecordNotBase64", DAMAGE(SetRecord(root, PackedRecord("***not base64***"))), Unreadable, Kept::RecordAsStored},
    {"RecordBadGzip", DAMAGE(SetRecord(root, PackedRecord(Halvoran::Codec::Base64::Encode("not a gzip stream")))),
     Unreadable, Kept::RecordAsStored},
    {"RecordInnerArray", DAMAGE(SetRecord(root, PlainRecord("[]"))), Unreadable, Kept::RecordAsStored},
    {"RecordInnerNotJson", DAMAGE(SetRecord(root, PlainRecord("nope"))), Unreadable, Kept::RecordAsStored},
    {"RecordPropertyOfAnotherType",
     DAMAGE(SetRecord(root, RunsProperty("Halvoran.SmartProperty`1[[System.String, mscorlib]], Halvoran.Framework",
                                         "\"5\""))),
     WrongType, Kept::RecordAsStored},
    {"RecordPropertyOfAnUnknownType", DAMAGE(SetRecord(root, RunsProperty("No.Such.Type", "5"))), Unreadable, Kept::RecordAsStored},
    {"RecordRunsAsANumber", DAMAGE(SetRecord(root, RunsEntry("5"))), Unreadable, Kept::RecordAsStored},
    {"RecordRunsAsText", DAMAGE(SetRecord(root, RunsEntry("\"5\""))), Unreadable, Kept::RecordAsStored},
    // A count written as the text of a number reads as the number.
    {"RecordRunsCountAsAString", DAMAGE(SetRecord(root, RunsProperty(SmartInt, "\"5\""))), "read back: 5",
     Kept::PlayerData},
    {"RecordGzipBomb", DAMAGE(SetRecord(root, PackedRecord(GzipBomb()))), Unreadable, Kept::RecordAsStored},
    {"RecordAnEmptyObject", DAMAGE(SetRecord(root, PlainRecord("{}"))), Unreadable, Kept::RecordAsStored},
    // The title's database.
    {"TitleDatabaseCutToNothing", DAMAGE(fs::resize_file(root + "/" + TitleDatabase, 0)), TitleDamaged, Kept::DatabaseAside},
    {"TitleDatabaseCutShort", DAMAGE(fs::resize_file(root + "/" + TitleDatabase, 50)), TitleDamaged,
     Kept::DatabaseAside},
    {"TitleAccountsDeleted", DAMAGE(Execute(root + "/" + TitleDatabase, "DELETE FROM accounts")), TitleDamaged,
     Kept::DatabaseAside},
    {"TitleAccountsDropped", DAMAGE(Execute(root + "/" + TitleDatabase, "DROP TABLE accounts")), TitleDamaged, Kept::DatabaseAside},
    {"TitleUserDataDropped", DAMAGE(Execute(root + "/" + TitleDatabase, "DROP TABLE user_data")), TitleDamaged, Kept::DatabaseAside},
    {"TitleIdentitiesDeleted", DAMAGE(Execute(root + "/" + TitleDatabase, "DELETE FROM identities")), TitleDamaged,
     Kept::DatabaseAside},
    // A preference entry that does not read as its type.
    {"CountIsText", DAMAGE(SetRunCount(root, "'abc'")), SkippedCount, Kept::Default},
    {"CountIsTooLarge", DAMAGE(SetRunCount(root, "1099511627776")), SkippedCount, Kept::Default},
    {"CountIsAHugeReal", DAMAGE(SetRunCount(root, "1e300")), SkippedCount, Kept::Default},
    {"CountIsABlob", DAMAGE(SetRunCount(root, "x'00ff'")), SkippedCount, Kept::Default},
    {"CountIsTextOfANumber", DAMAGE(SetRunCount(root, "'3'")), SkippedCount, Kept::Default},
    // A patch stored by an earlier run.
    {"PatchStatesNull", DAMAGE(Patch(root, runs, R"({"states":null})")), PatchNotKept, Kept::PlayerData},
    {"PatchStateListNull", DAMAGE(Patch(root, runs, R"({"states":{"states":null}})")), PatchNotKept, Kept::PlayerData},
    {"PatchStateEntriesNull", DAMAGE(Patch(root, runs, R"({"states":{"states":{"0":null,"1":null}}})")),
     PatchNotKept, Kept::PlayerData},
    {"PatchInitialStateNowhere", DAMAGE(Patch(root, runs, R"({"states":{"initialState":"nowhere"}})")),
     PatchNotKept, Kept::PlayerData},
    {"PatchInitialStateANumber", DAMAGE(Patch(root, runs, R"({"states":{"initialState":42}})")), PatchNotKept, Kept::PlayerData},
    {"PatchDataContainersNull", DAMAGE(Patch(root, runs, R"({"data":{"dataContainers":null,"version":-1}})")),
     PatchNotKept, Kept::PlayerData},
    {"PatchDataNull", DAMAGE(Patch(root, runs, R"({"data":null})")), PatchNotKept, Kept::PlayerData},
    {"PatchUnknownBatcher", DAMAGE(Patch(root, runs, R"({"data":{"saveRequestBatcherTypeName":"No.Such"}})")),
     PatchNotKept, Kept::PlayerData},
    {"PatchNegativePinMass",
     DAMAGE(Patch(root, runs, R"({"gameplayPinsConfig":{"pinArenaParams":{"0":{"mass":-1}}}})")), PatchNotKept,
     Kept::PlayerData},
    // Patches every check lets through that still break the start: it starts again shipped.
    {"PatchMainStateOfTheInitialType",
     DAMAGE(Patch(root, runs, R"({"states":{"states":{"1":{"type":"Game.InitState"}}}})")), StartedAgain,
     Kept::PlayerData},
    {"PatchCloudContainerNotStarted",
     DAMAGE(Patch(root, runs, R"({"data":{"dataContainers":{"1":{"initializeAutomatically":false}}}})")),
     StartedAgain, Kept::PlayerData},
    {"PatchMillionEntryList", DAMAGE(Patch(root, runs, LongList())), PatchNotKept, Kept::PlayerData},
};

bool SaysAny(const std::string& text, const std::string& alternatives) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = alternatives.find('|', from);
        if (text.find(alternatives.substr(from, bar - from)) != std::string::npos) return true;
        if (bar == std::string::npos) return false;
        from = bar + 1;
    }
}

// The count the cloud container read back, -1 when it did not load.
int CloudReadBack(const AppRun& run) {
    const std::string line = run.StartingWith("Cloud data: container \"Cloud\" loaded");
    const std::string tail = "\"CloudDataRun-Runs\" read back: ";
    const std::size_t at = line.find(tail);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + tail.size());
}

class DamagedFolder : public ::testing::TestWithParam<Case> {
protected:
    TestSupport::TempFolder folder;
};

std::string StoredRecord(const std::string& root) {
    return Read(root + "/" + TitleDatabase, "SELECT value FROM user_data WHERE key = 'CombinedData'");
}

bool HasDatabaseAside(const std::string& root) {
    const fs::path database = root + "/" + TitleDatabase;
    for (const auto& entry : fs::directory_iterator(database.parent_path()))
        if (entry.path().filename().string().rfind(database.filename().string() + ".damaged-", 0) == 0) return true;
    return false;
}

TEST_P(DamagedFolder, EveryLaterStartReachesTheMainStateAndSaysWhatItFound) {
    const std::string root = folder.Path() + "/device";
    ASSERT_TRUE(fs::exists(SeededFolder() + "/" + TitleDatabase)) << "the seed run stored nothing";
    fs::copy(SeededFolder(), root, fs::copy_options::recursive);
    std::vector<AppRun> runs;
    GetParam().damage(root, runs);
    const std::string damagedRecord = StoredRecord(root);
    runs.push_back(Start(root));
    runs.push_back(Start(root));

    std::string firstOutput;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) firstOutput += runs[i].Joined();
    EXPECT_TRUE(SaysAny(firstOutput, GetParam().said)) << firstOutput;
    for (const AppRun& run : runs) {
        // Never stuck, and never exit 0 short of the main state.
        EXPECT_TRUE(run.Has("States entered: init, main")) << run.Joined();
        EXPECT_EQ(run.exitCode, 0) << run.Joined();
    }
    const AppRun& last = runs.back();
    switch (GetParam().kept) {
        case Kept::PlayerData:
            EXPECT_GE(CloudReadBack(runs[runs.size() - 2]), 1) << runs[runs.size() - 2].Joined();
            // A patch went with the start it would have broken.
            EXPECT_TRUE(last.Has("Stored configuration patch: none")) << last.Joined();
            break;
        case Kept::RecordAsStored:
            // Kept as it was for whoever can mend it, and never reset in silence: every start says so.
            EXPECT_EQ(StoredRecord(root), damagedRecord);
            EXPECT_TRUE(SaysAny(last.Joined(), GetParam().said)) << last.Joined();
            break;
        case Kept::DatabaseAside:
            EXPECT_TRUE(HasDatabaseAside(root));
            break;
        case Kept::Default:
            break;
    }
    // Damage that was mended or set aside is not found again by the start after.
    if (GetParam().kept != Kept::RecordAsStored) {
        EXPECT_FALSE(SaysAny(last.Joined(), GetParam().said)) << last.Joined();
    }
    EXPECT_FALSE(last.Joined().find(StartedAgain) != std::string::npos) << last.Joined();
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedFolder, ::testing::ValuesIn(Cases),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace DamageTable
