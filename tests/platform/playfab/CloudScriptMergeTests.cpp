/*
 * Checks the server function that moves one player's game into another account when a login
 * identity turns out to belong to that other account. SetUp logs in two accounts, gives the first
 * a game and the second only starting values, and records the link conflict that permits the
 * merge. Requests with a null context act for the first account, those with the context in other
 * for the second. Answers arrive through callbacks that Settle lets run; files and display names
 * are read straight from the title's database under its mutex.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gameservices/ServerAuthCodes.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/LocalTitleFunctionStore.h"
#include "platform/playfab/LocalTitleStorage.h"
#include "platform/playfab/LocalTitleSwitches.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabCloudScriptAPI.h"
#include "platform/playfab/PlayFabSettings.h"

namespace PlayFabTests {
namespace {

using namespace ::PlayFab;

// The account merge on the local title's own database: the caller "from" played on this
// device; "to" was just created by a login on another device and holds the Play Games identity
// the caller proved and could not link.
class CloudScriptMergeTest : public LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        // A fixed clock makes the age of the recorded conflict depend on the tests alone; one of
        // them moves it forward to let the conflict expire.
        LocalTitleSwitches::SetClock(Halvoran::DateTime(2026, 5, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc));
        // Two server functions registered just for these tests let them reach player records. The
        // default flag chooses between a record the player earned and one that merely holds
        // starting values, a difference the merge looks at.
        LocalTitleFunctionStore::Host().Register("Test.PutRecord", [](const Server::FunctionCall& call) {
            if (call.Parameter.value("default", false)) {
                call.Store.PutDefaultRecord(call.PlayerId, call.Parameter.at("key"), call.Parameter.at("value"));
            } else {
                call.Store.PutRecord(call.PlayerId, call.Parameter.at("key"), call.Parameter.at("value"));
            }
            return Server::FunctionResult::Answer(true);
        });
        LocalTitleFunctionStore::Host().Register("Test.GetRecord", [](const Server::FunctionCall& call) {
            const auto value = call.Store.GetRecord(call.PlayerId, call.Parameter.at("key"));
            return Server::FunctionResult::Answer(value ? nlohmann::json(*value) : nlohmann::json());
        });

        // The contexts matter: this login with a null context makes the account the one that later
        // null-context requests act for, and the second login keeps to its own context, so it does
        // not take that place.
        from = LogIn("device-from", nullptr);
        other = std::make_shared<PlayFabAuthenticationContext>();
        to = LogIn("device-to", other);

        SaveUserData(nullptr, "CombinedData", "progress");
        Execute("Test.PutRecord", {{"key", "inventoryUserData"}, {"value", "{\"items\":7}"}});
        // Only a default record, so the target still counts as unplayed; the merge must replace
        // its 0 items with the 7 of the caller.
        Execute("Test.PutRecord", {{"key", "inventoryUserData"}, {"value", "{\"items\":0}"}, {"default", true}}, other);
        ASSERT_TRUE(LocalTitle::SetPlayerProfile(from.PlayFabId, "Bowler", "avatar:3"));
        AddFile(from, "container");
        AddFile(to, "container-of-the-new-account");
        RecordConflict(from.PlayFabId, to.PlayFabId);
    }

    ClientModels::LoginResult LogIn(const std::string& customId, std::shared_ptr<PlayFabAuthenticationContext> context,
                                    bool withUserData = false) {
        // The callback writes to this local by reference, so Settle has to run before the function
        // returns.
        std::optional<ClientModels::LoginResult> result;
        ClientModels::LoginWithCustomIDRequest request;
        request.AuthenticationContext = std::move(context);
        request.CustomId = customId;
        request.CreateAccount = true;
        if (withUserData) {
            request.InfoRequestParameters.emplace();
            request.InfoRequestParameters->GetUserData = true;
        }
        PlayFabClientAPI::LoginWithCustomID(
            request, [&](const ClientModels::LoginResult& value) { result = value; }, nullptr);
        Settle();
        // EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
        // function that has a result; on failure the caller gets an empty login result.
        EXPECT_TRUE(result) << customId;
        return result.value_or(ClientModels::LoginResult{});
    }

    void SaveUserData(std::shared_ptr<PlayFabAuthenticationContext> context, const std::string& key,
                      const std::string& value) {
        bool saved = false;
        ClientModels::UpdateUserDataRequest request;
        request.AuthenticationContext = std::move(context);
        request.Data[key] = value;
        PlayFabClientAPI::UpdateUserData(request, [&](const ClientModels::UpdateUserDataResult&) { saved = true; },
                                         nullptr);
        Settle();
        ASSERT_TRUE(saved);
    }

    nlohmann::json Execute(const std::string& function, const nlohmann::json& parameter,
                           std::shared_ptr<PlayFabAuthenticationContext> context = nullptr) {
        std::optional<std::string> result;
        std::optional<PlayFabError> error;
        CloudScriptModels::ExecuteFunctionRequest request;
        request.AuthenticationContext = std::move(context);
        request.FunctionName = function;
        request.FunctionParameter = parameter.dump();
        PlayFabCloudScriptAPI::ExecuteFunction(
            request, [&](const CloudScriptModels::ExecuteFunctionResult& value) { result = value.FunctionResult; },
            [&](const PlayFabError& value) { error = value; });
        Settle();
        if (!result) {
            // Reached only when the call itself gives no result. A refusal by the merge is an
            // ordinary answer with a tkErrorCode, so it passes through to the test.
            ADD_FAILURE() << function << " refused: " << (error ? error->ErrorMessage : "no answer");
            return {};
        }
        return nlohmann::json::parse(*result);
    }

    // Sends the request without a context, so the first account is the caller whatever accountFrom
    // says.
    nlohmann::json Merge(const std::string& accountFrom, const std::string& accountTo) {
        nlohmann::json parameter = nlohmann::json::object();
        parameter["AccountFrom"] = accountFrom;
        parameter["AccountTo"] = accountTo;
        parameter["GameTitleId"] = PlayFabSettings::TitleId();
        parameter["Reason"] = "Merge by GameCenter by controller GooglePlayGames";
        return Execute("MasterAccountsMergeTitle", parameter);
    }

    static void RecordConflict(const std::string& caller, const std::string& holder) {
        LocalTitleStorage::TitleState& state = LocalTitleStorage::State();
        std::lock_guard lock(state.mutex);
        // Caller and holder are both stored: the conflict permits a merge from this caller into
        // this holder and into no other account.
        ASSERT_TRUE(LocalTitleStorage::RecordLinkConflict(
            state.Database(), {caller, holder, LocalTitle::IdentityKind::GooglePlayGames, "g-1", LocalTitleStorage::Now()}));
    }

    // Files belong to the entity, not to the PlayFab id, so the login must have brought an entity
    // token. Content, checksum, version and time are fixed values; the tests compare just names
    // and owners.
    static void AddFile(const ClientModels::LoginResult& login, const std::string& name) {
        ASSERT_TRUE(login.EntityToken && login.EntityToken->Entity);
        LocalTitleStorage::TitleState& state = LocalTitleStorage::State();
        std::lock_guard lock(state.mutex);
        LocalTitleStorage::Statement insert(state.Database(),
                                            "INSERT INTO files (entity_type, entity_id, file_name, content, checksum, "
                                            "version, last_modified) VALUES (?, ?, ?, x'00', '', 1, 0)");
        const auto& entity = *login.EntityToken->Entity;
        ASSERT_TRUE(LocalTitleStorage::BindFile(insert, {entity.Id, entity.Type}, name).Run());
    }

    static std::string FilesOf(const ClientModels::LoginResult& login) {
        LocalTitleStorage::TitleState& state = LocalTitleStorage::State();
        std::lock_guard lock(state.mutex);
        LocalTitleStorage::Statement rows(state.Database(),
                                          "SELECT group_concat(file_name) FROM files WHERE entity_id = ?");
        rows.Bind(1, login.EntityToken->Entity->Id);
        // group_concat without GROUP BY gives one row even when no file matches, with a NULL that
        // reads as empty text here. So "" means no files and "?" a failed query.
        return rows.Step() == SQLITE_ROW ? rows.Text(0) : "?";
    }

    static std::string DisplayNameOf(const std::string& playFabId) {
        LocalTitleStorage::TitleState& state = LocalTitleStorage::State();
        std::lock_guard lock(state.mutex);
        LocalTitleStorage::Statement row(state.Database(), "SELECT display_name FROM player_profiles WHERE playfab_id = ?");
        row.Bind(1, playFabId);
        return row.Step() == SQLITE_ROW ? row.Text(0) : "";
    }

    ClientModels::LoginResult from;
    ClientModels::LoginResult to;
    std::shared_ptr<PlayFabAuthenticationContext> other;
};

TEST_F(CloudScriptMergeTest, MergeMovesUserDataRecordsFilesAndProfileIntoTheOtherAccount) {
    EXPECT_EQ(Merge(from.PlayFabId, to.PlayFabId), nlohmann::json::parse(R"({"success":true,"tkErrorCode":""})"));

    // The other device logs in again and finds the game of this one.
    const auto toAgain = LogIn("device-to", other, true);
    ASSERT_TRUE(toAgain.InfoResultPayload && toAgain.InfoResultPayload->UserData);
    // The first account saved once, and the target now stands at version 1, while the emptied
    // account reads 0 below.
    EXPECT_EQ(toAgain.InfoResultPayload->UserDataVersion, 1u);
    EXPECT_EQ(toAgain.InfoResultPayload->UserData->at("CombinedData").Value, "progress");
    EXPECT_EQ(Execute("Test.GetRecord", {{"key", "inventoryUserData"}}, other), "{\"items\":7}");
    // The target's own file is gone, not kept beside the moved one; otherwise both names would be
    // listed.
    EXPECT_EQ(FilesOf(to), "container");
    EXPECT_EQ(DisplayNameOf(to.PlayFabId), "Bowler");

    const auto fromAgain = LogIn("device-from", nullptr, true);
    ASSERT_TRUE(fromAgain.InfoResultPayload && fromAgain.InfoResultPayload->UserData);
    EXPECT_EQ(fromAgain.InfoResultPayload->UserDataVersion, 0u);
    EXPECT_TRUE(fromAgain.InfoResultPayload->UserData->empty());
    EXPECT_EQ(Execute("Test.GetRecord", {{"key", "inventoryUserData"}}), nlohmann::json());
    EXPECT_EQ(FilesOf(from), "");
}

TEST_F(CloudScriptMergeTest, RepeatAfterALostAnswerChangesNothing) {
    ASSERT_EQ(Merge(from.PlayFabId, to.PlayFabId)["success"], true);
    // The caller's account goes on; a repeat must not move its new state.
    SaveUserData(nullptr, "CombinedData", "after");

    // The second request succeeds like the first, so a client that lost the answer can ask again,
    // but it must not carry "after" across.
    EXPECT_EQ(Merge(from.PlayFabId, to.PlayFabId)["success"], true);
    const auto toAgain = LogIn("device-to", other, true);
    EXPECT_EQ(toAgain.InfoResultPayload->UserData->at("CombinedData").Value, "progress");
}

TEST_F(CloudScriptMergeTest, TargetThatSavedUserDataIsRefusedAndKeepsItsOwn) {
    SaveUserData(other, "CombinedData", "theirs");

    EXPECT_EQ(Merge(from.PlayFabId, to.PlayFabId)["tkErrorCode"], "AccountToHoldsPlayerData");
    const auto toAgain = LogIn("device-to", other, true);
    // A refusal leaves both sides as they were: the target keeps its saved data and the caller its
    // file.
    EXPECT_EQ(toAgain.InfoResultPayload->UserData->at("CombinedData").Value, "theirs");
    EXPECT_EQ(FilesOf(from), "container");
}

TEST_F(CloudScriptMergeTest, TargetWithAPlayedRecordIsRefused) {
    // Without the default flag one record is enough for a refusal, even under a key the caller has
    // not written.
    Execute("Test.PutRecord", {{"key", "trophyRoadUserData"}, {"value", "{\"trophies\":9}"}}, other);
    EXPECT_EQ(Merge(from.PlayFabId, to.PlayFabId)["tkErrorCode"], "AccountToHoldsPlayerData");
}

TEST_F(CloudScriptMergeTest, ConflictOlderThanItsValidityByTheTitlesClockIsRefused) {
    // The conflict was recorded at the fixed time of SetUp, so it is now 16 minutes old, past the
    // time it is accepted.
    LocalTitleSwitches::SetClock(LocalTitleSwitches::Now().AddMinutes(16));
    EXPECT_EQ(Merge(from.PlayFabId, to.PlayFabId)["tkErrorCode"], "NoLinkConflict");
    EXPECT_EQ(FilesOf(from), "container");
}

TEST_F(CloudScriptMergeTest, OtherPlayersCannotMergeTheCallersGame) {
    // The holder of the identity asks to take the caller's game: he met no conflict himself.
    std::optional<std::string> answer;
    CloudScriptModels::ExecuteFunctionRequest request;
    request.AuthenticationContext = other;
    request.FunctionName = "MasterAccountsMergeTitle";
    request.FunctionParameter = nlohmann::json{{"AccountFrom", from.PlayFabId},
                                               {"AccountTo", to.PlayFabId},
                                               {"GameTitleId", PlayFabSettings::TitleId()},
                                               {"Reason", ""}}
                                    .dump();
    // The conflict on record names exactly these two accounts, yet the request comes in the second
    // one's context, so it is refused. With no error callback, a failed call would leave answer
    // empty and stop at the ASSERT.
    PlayFabCloudScriptAPI::ExecuteFunction(
        request, [&](const CloudScriptModels::ExecuteFunctionResult& value) { answer = value.FunctionResult; },
        nullptr);
    Settle();
    ASSERT_TRUE(answer);
    EXPECT_EQ(nlohmann::json::parse(*answer)["tkErrorCode"], "AccountFromIsNotCaller");
    EXPECT_EQ(FilesOf(from), "container");
}

// The whole way, as two devices meet it: the link of a proved identity that another account
// holds is what allows the merge, and only into that account.
TEST_F(CloudScriptMergeTest, ConflictOfARefusedLinkAllowsTheMergeIntoItsHolder) {
    using GooglePlayGames::ServerAuthCodes;
    // The issued codes are shared by the whole process, so they are cleared before and after the
    // test.
    ServerAuthCodes::Reset();
    auto deviceB = std::make_shared<PlayFabAuthenticationContext>();
    std::optional<ClientModels::LoginResult> holder;
    ClientModels::LoginWithGooglePlayGamesServicesRequest login;
    login.AuthenticationContext = deviceB;
    login.ServerAuthCode = ServerAuthCodes::Issue({"pg-7", ""});
    login.CreateAccount = true;
    PlayFabClientAPI::LoginWithGooglePlayGamesServices(
        login, [&](const ClientModels::LoginResult& value) { holder = value; }, nullptr);
    Settle();
    // SetUp's conflict is still on record, but it names the account in to; the merge into this
    // holder is therefore refused until the link below has failed.
    ASSERT_TRUE(holder);
    // Without a refused link there is nothing to merge into.
    EXPECT_EQ(Merge(from.PlayFabId, holder->PlayFabId)["tkErrorCode"], "NoLinkConflict");

    std::optional<PlayFabError> linkError;
    ClientModels::LinkGooglePlayGamesServicesAccountRequest link;
    // A new code for the same player id pg-7, which the account created above already holds, so
    // the link is refused.
    link.ServerAuthCode = ServerAuthCodes::Issue({"pg-7", ""});
    PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(
        link, nullptr, [&](const PlayFabError& error) { linkError = error; });
    Settle();
    ASSERT_TRUE(linkError);
    ASSERT_EQ(linkError->Error, PlayFabErrorCode::LinkedAccountAlreadyClaimed);

    EXPECT_EQ(Merge(from.PlayFabId, holder->PlayFabId)["success"], true);
    EXPECT_EQ(Execute("Test.GetRecord", {{"key", "inventoryUserData"}}, deviceB), "{\"items\":7}");
    ServerAuthCodes::Reset();
}

}  // namespace
}  // namespace PlayFabTests
