/*
 * Runs the title's account merge function against its database and checks what ends up in which
 * account. SetUp gives one account a game, leaves the other with a default record and a file, and
 * records the link conflict that permits the merge. The tests then merge, some after changing one
 * condition, and read the result back through new logins, through record functions registered for
 * the test, or by direct SQL. A refused merge is an ordinary answer with its reason in
 * tkErrorCode, not a failed call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <variant>

#include "server/api/CloudScriptModels.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleFixture.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleSwitches.h"

namespace ServerTests {
namespace {

namespace ClientModels = ::PlayFab::ClientModels;
using ::PlayFab::PlayFabErrorCode;

// The account merge on the title's own database: the caller "from" played on one device; "to"
// was just created by a login on another device and holds the Play Games identity the caller
// proved and could not link.
class TitleMergeTest : public TitleTest {
protected:
    // The base must come first: it sets the place of the database that the logins and saves below
    // write to. The clock is fixed, so time passes only when a test moves it.
    void SetUp() override {
        TitleTest::SetUp();
        ::Server::TitleSwitches::SetClock(Halvoran::DateTime(2026, 5, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc));
        // The test's own functions, on the title's process-wide host for this test only.
        auto& host = ::Server::SqliteTitleStore::Host();
        // The returned subscription is kept in a member, so the function stays registered while
        // the fixture lives.
        putRecord_ = host.RegisterScoped("Test.PutRecord", [](const ::Server::FunctionCall& call) {
            // Without the flag the record counts as played. The difference decides a merge: the
            // default record written to the other account below does not block it, a record
            // written by PutRecord does.
            if (call.Parameter.value("default", false)) {
                call.Store.PutDefaultRecord(call.PlayerId, call.Parameter.at("key"), call.Parameter.at("value"));
            } else {
                call.Store.PutRecord(call.PlayerId, call.Parameter.at("key"), call.Parameter.at("value"));
            }
            return ::Server::FunctionResult::Answer(true);
        });
        // A missing record is answered as JSON null, a present one as a JSON string. Tests
        // therefore compare with the text "{\"items\":7}" and not with an object.
        getRecord_ = host.RegisterScoped("Test.GetRecord", [](const ::Server::FunctionCall& call) {
            const auto value = call.Store.GetRecord(call.PlayerId, call.Parameter.at("key"));
            return ::Server::FunctionResult::Answer(value ? nlohmann::json(*value) : nlohmann::json());
        });

        from = LogIn("device-from");
        to = LogIn("device-to");

        SaveUserData(from, "CombinedData", "progress");
        Execute(from, "Test.PutRecord", {{"key", "inventoryUserData"}, {"value", "{\"items\":7}"}});
        // Same key as the caller's record but only a default, so the merge is expected to replace
        // items 0 by items 7.
        Execute(to, "Test.PutRecord", {{"key", "inventoryUserData"}, {"value", "{\"items\":0}"}, {"default", true}});
        ASSERT_TRUE(::Server::Title::SetPlayerProfile(from.PlayFabId, "Bowler", "avatar:3"));
        AddFile(from, "container");
        // The other account has a file of its own, which shows whether a merge replaces its files
        // or adds to them.
        AddFile(to, "container-of-the-new-account");
        // Written straight into the storage, so neither account has a Google identity linked at
        // this point.
        RecordConflict(from.PlayFabId, to.PlayFabId);
    }

    // A login of its own session (the earlier sessions of the account go on).
    static LoginResult LogIn(const std::string& customId, bool withUserData = false) {
        ::Server::Title::LoginRequest request{{}, Kind::CustomId, customId, true, {}, {}};
        // User data comes back only when asked for; tests that read InfoResultPayload must pass
        // true.
        if (withUserData) {
            request.infoRequest.emplace();
            request.infoRequest->GetUserData = true;
        }
        const auto outcome = ::Server::Title::Login(request);
        EXPECT_TRUE(std::holds_alternative<LoginResult>(outcome)) << customId;
        // The failure is already reported above. An empty result lets the helper return, but its
        // ticket and ids are empty too.
        return std::holds_alternative<LoginResult>(outcome) ? std::get<LoginResult>(outcome) : LoginResult{};
    }

    // The ASSERT leaves only this helper; the calling test is marked failed but goes on.
    static void SaveUserData(const LoginResult& session, const std::string& key, const std::string& value) {
        ClientModels::UpdateUserDataRequest request;
        request.Data[key] = value;
        const auto outcome = ::Server::Title::UpdateUserData(session.SessionTicket, request);
        ASSERT_TRUE(std::holds_alternative<ClientModels::UpdateUserDataResult>(outcome));
    }

    // Calls a function as a session's player would. The parameter travels as JSON text and the
    // result is parsed back from text.
    static nlohmann::json Execute(const LoginResult& session, const std::string& function,
                                  const nlohmann::json& parameter) {
        ::PlayFab::CloudScriptModels::ExecuteFunctionRequest request;
        request.FunctionName = function;
        request.FunctionParameter = parameter.dump();
        const auto outcome = ::Server::SqliteTitleStore::ExecuteFunction(session.SessionTicket, request);
        // Only a refusal of the call itself lands here, fails the test and yields JSON null. A
        // merge refused by its own rules passes through as a normal result.
        if (const auto* error = std::get_if<PlayFabError>(&outcome)) {
            ADD_FAILURE() << function << " refused: " << error->ErrorMessage;
            return {};
        }
        return nlohmann::json::parse(std::get<::PlayFab::CloudScriptModels::ExecuteFunctionResult>(outcome).FunctionResult);
    }

    // The session is separate from the two account ids, so a test can let one player ask for the
    // merge of another's account.
    static nlohmann::json Merge(const LoginResult& caller, const std::string& accountFrom, const std::string& accountTo) {
        return Execute(caller, "MasterAccountsMergeTitle",
                       {{"AccountFrom", accountFrom},
                        {"AccountTo", accountTo},
                        {"GameTitleId", TitleId},
                        {"Reason", "Merge by GameCenter by controller GooglePlayGames"}});
    }
    nlohmann::json Merge() const { return Merge(from, from.PlayFabId, to.PlayFabId); }

    // Puts in place what a refused link leaves behind, stamped with the storage's present time, so
    // it is fresh until a test moves the clock.
    static void RecordConflict(const std::string& caller, const std::string& holder) {
        ::Server::TitleStorage::TitleState& state = ::Server::TitleStorage::State();
        // The database is shared with the title, so its mutex is held as long as the statement
        // runs.
        std::lock_guard lock(state.mutex);
        ASSERT_TRUE(::Server::TitleStorage::RecordLinkConflict(
            state.Database(), {caller, holder, Kind::GooglePlayGames, "g-1", ::Server::TitleStorage::Now()}));
    }

    // Adds the row by SQL with a single byte of content; the tests look only at file names.
    static void AddFile(const LoginResult& login, const std::string& name) {
        // Both levels are optional and are dereferenced below, so they are checked first.
        ASSERT_TRUE(login.EntityToken && login.EntityToken->Entity);
        ::Server::TitleStorage::TitleState& state = ::Server::TitleStorage::State();
        std::lock_guard lock(state.mutex);
        ::Server::TitleStorage::Statement insert(state.Database(),
                                                 "INSERT INTO files (entity_type, entity_id, file_name, content, "
                                                 "checksum, version, last_modified) VALUES (?, ?, ?, x'00', '', 1, 0)");
        const auto& entity = *login.EntityToken->Entity;
        ASSERT_TRUE(::Server::TitleStorage::BindFile(insert, {entity.Id, entity.Type}, name).Run());
    }

    // The first column of the query's first row about one account (or entity), as text.
    static std::string Column(const std::string& sql, const std::string& id) {
        ::Server::TitleStorage::TitleState& state = ::Server::TitleStorage::State();
        std::lock_guard lock(state.mutex);
        ::Server::TitleStorage::Statement row(state.Database(), sql);
        row.Bind(1, id);
        // "?" means the query gave no row, which differs from an empty value. group_concat without
        // GROUP BY gives one row even when nothing matches, so an account without files reads as
        // "".
        return row.Step() == SQLITE_ROW ? row.Text(0) : "?";
    }

    // Files hang on the entity of the login, not on its PlayFab id. The names come in no fixed
    // order, which does not matter while at most one is expected.
    static std::string FilesOf(const LoginResult& login) {
        return Column("SELECT group_concat(file_name) FROM files WHERE entity_id = ?", login.EntityToken->Entity->Id);
    }

    static std::string DisplayNameOf(const std::string& playFabId) {
        return Column("SELECT display_name FROM player_profiles WHERE playfab_id = ?", playFabId);
    }

    // Sessions from before the merge. Their tickets keep reaching the same accounts afterwards,
    // which is how a test looks into the emptied one.
    LoginResult from;
    LoginResult to;

private:
    Halvoran::ScopedSubscription putRecord_;
    Halvoran::ScopedSubscription getRecord_;
};

TEST_F(TitleMergeTest, MergeMovesUserDataRecordsFilesAndProfileIntoTheOtherAccount) {
    // The whole answer is compared, so a success must also carry an empty error code.
    EXPECT_EQ(Merge(), nlohmann::json::parse(R"({"success":true,"tkErrorCode":""})"));

    // The caller's device logs in again and finds its game in the other account.
    const auto fromAgain = LogIn("device-from", true);
    // The custom id itself has moved: the same login now opens the other account.
    EXPECT_EQ(fromAgain.PlayFabId, to.PlayFabId);
    ASSERT_TRUE(fromAgain.InfoResultPayload && fromAgain.InfoResultPayload->UserData);
    EXPECT_EQ(fromAgain.InfoResultPayload->UserDataVersion, 1u);
    EXPECT_EQ(fromAgain.InfoResultPayload->UserData->at("CombinedData").Value, "progress");
    // Read through the other account's old session: the played record took the place of the
    // default one.
    EXPECT_EQ(Execute(to, "Test.GetRecord", {{"key", "inventoryUserData"}}), "{\"items\":7}");
    // Only the caller's file is left; "container-of-the-new-account" is gone.
    EXPECT_EQ(FilesOf(to), "container");
    EXPECT_EQ(DisplayNameOf(to.PlayFabId), "Bowler");

    // The emptied account, as its earlier session still sees it.
    EXPECT_EQ(Execute(from, "Test.GetRecord", {{"key", "inventoryUserData"}}), nlohmann::json());
    EXPECT_EQ(FilesOf(from), "");
}

// What reaches the game goes with it: an identity left behind would log in to the emptied account
// and start the player over there.
TEST_F(TitleMergeTest, MergeGivesTheCallersIdentitiesAndTagsToTheOtherAccount) {
    // With these links the caller holds a custom id and a device id, the other account a custom id
    // and a Play Games player. Only the custom id exists on both sides, so only there must one
    // give way.
    ASSERT_FALSE(Link(from.SessionTicket, Kind::AndroidDeviceId, "d-from"));
    ASSERT_FALSE(Link(to.SessionTicket, Kind::GooglePlayGames, CodeFor("g-to")));
    ASSERT_TRUE(::Server::Title::SetPlayerTags(from.PlayFabId, {"title.segment.payer", "title.segment.veteran"}));
    // A tag of the target's own, to show that the caller's tags replace the set instead of joining
    // it.
    ASSERT_TRUE(::Server::Title::SetPlayerTags(to.PlayFabId, {"title.segment.new"}));

    ASSERT_EQ(Merge()["success"], true);

    EXPECT_EQ(Holder(Kind::AndroidDeviceId, "d-from"), to.PlayFabId);
    EXPECT_EQ(Holder(Kind::CustomId, "device-from"), to.PlayFabId);
    EXPECT_EQ(Holder(Kind::GooglePlayGames, "g-to"), to.PlayFabId) << "the other account's own kinds stay";
    // "device-from" took the place of the custom id, so "device-to" now logs in to nobody.
    EXPECT_EQ(Holder(Kind::CustomId, "device-to"), "") << "an account holds one identity of a kind";
    // The inner query sorts the tags so that the joined text has a fixed order to compare.
    EXPECT_EQ(Column("SELECT group_concat(tag) FROM (SELECT tag FROM player_tags WHERE playfab_id = ? ORDER BY tag)",
                     to.PlayFabId),
              "title.segment.payer,title.segment.veteran");
    // count(*) gives a row even for no matches, so "0" is a real count; a query without a row
    // would read "?".
    EXPECT_EQ(Column("SELECT count(*) FROM player_tags WHERE playfab_id = ?", from.PlayFabId), "0");
    EXPECT_EQ(Column("SELECT count(*) FROM identities WHERE playfab_id = ?", from.PlayFabId), "0");
}

TEST_F(TitleMergeTest, RepeatAfterALostAnswerChangesNothing) {
    ASSERT_EQ(Merge()["success"], true);
    // The caller's account goes on; a repeat must not move its new state.
    SaveUserData(from, "CombinedData", "after");

    // The repeat answers success like the first call, though the save above went to the emptied
    // account through its old session.
    EXPECT_EQ(Merge()["success"], true);
    const auto merged = LogIn("device-from", true);
    EXPECT_EQ(merged.PlayFabId, to.PlayFabId);
    // "after" here would mean that the repeat had moved the caller's new state over the merged
    // game.
    EXPECT_EQ(merged.InfoResultPayload->UserData->at("CombinedData").Value, "progress");
}

TEST_F(TitleMergeTest, TargetThatSavedUserDataIsRefusedAndKeepsItsOwn) {
    SaveUserData(to, "CombinedData", "theirs");

    EXPECT_EQ(Merge()["tkErrorCode"], "AccountToHoldsPlayerData");
    const auto toAgain = LogIn("device-to", true);
    EXPECT_EQ(toAgain.InfoResultPayload->UserData->at("CombinedData").Value, "theirs");
    // A refusal moves nothing: the caller's file is still its own.
    EXPECT_EQ(FilesOf(from), "container");
}

TEST_F(TitleMergeTest, TargetWithAPlayedRecordIsRefused) {
    // The caller has no record under this key, so the refusal comes from the target having played,
    // not from two records colliding.
    Execute(to, "Test.PutRecord", {{"key", "trophyRoadUserData"}, {"value", "{\"trophies\":9}"}});
    EXPECT_EQ(Merge()["tkErrorCode"], "AccountToHoldsPlayerData");
}

TEST_F(TitleMergeTest, ConflictOlderThanItsValidityByTheTitlesClockIsRefused) {
    ::Server::TitleSwitches::SetClock(::Server::TitleSwitches::Now().AddMinutes(16));
    // The conflict was recorded at 12:00 and the clock now stands at 12:16, so it no longer
    // counts, though nothing else changed since SetUp.
    EXPECT_EQ(Merge()["tkErrorCode"], "NoLinkConflict");
    EXPECT_EQ(FilesOf(from), "container");
}

TEST_F(TitleMergeTest, OtherPlayersCannotMergeTheCallersGame) {
    // The holder of the identity asks to take the caller's game: he met no conflict himself.
    EXPECT_EQ(Merge(to, from.PlayFabId, to.PlayFabId)["tkErrorCode"], "AccountFromIsNotCaller");
    EXPECT_EQ(FilesOf(from), "container");
}

// The whole way, as two devices meet it: the link of a proved identity that another account
// holds is what allows the merge, and only into that account.
TEST_F(TitleMergeTest, ConflictOfARefusedLinkAllowsTheMergeIntoItsHolder) {
    // A third account, apart from the two of SetUp. The recorded conflict names "to", so it does
    // not help a merge into this one.
    const auto holderOutcome = Login(Kind::GooglePlayGames, CodeFor("pg-7"));
    ASSERT_TRUE(std::holds_alternative<LoginResult>(holderOutcome));
    const auto& holder = std::get<LoginResult>(holderOutcome);
    // Without a refused link there is nothing to merge into.
    EXPECT_EQ(Merge(from, from.PlayFabId, holder.PlayFabId)["tkErrorCode"], "NoLinkConflict");

    // The holder's login used up its code, so the caller proves the same player with a new one.
    // The refusal is expected, and it records the conflict.
    const auto linkError = Link(from.SessionTicket, Kind::GooglePlayGames, CodeFor("pg-7"));
    ASSERT_TRUE(linkError);
    ASSERT_EQ(linkError->Error, PlayFabErrorCode::LinkedAccountAlreadyClaimed);

    // The same request that was refused before the link now succeeds.
    EXPECT_EQ(Merge(from, from.PlayFabId, holder.PlayFabId)["success"], true);
    EXPECT_EQ(Execute(holder, "Test.GetRecord", {{"key", "inventoryUserData"}}), "{\"items\":7}");
}

}  // namespace
}  // namespace ServerTests
