/*
 * Checks how one service derives the player's identity from a login and handles name and avatar
 * changes, and how another reads statistics and looks up other players. A test raises an event on
 * the fixture's backend or calls the service, then reads its state. Outgoing requests stay
 * unanswered until the test runs a stored callback or answers through the cloud helper, so each
 * test decides when and how an answer arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/login/LoginResult.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/userdata/PlayFabPlayerProfileService.h"
#include "backend/userdata/PlayFabUserDataService.h"
#include "backend/userdata/UserDataTypes.h"

namespace UserDataTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::GameBackend::PlayerProfileFullData;
using Halvoran::GameBackend::PlayFabPlayerProfileService;
using Halvoran::GameBackend::PlayFabUserDataService;
using ModuleTests::Tree;

// One PlayFab profile call as the test answers it.
struct ProfileCall {
    std::string value;
    std::function<void()> onSuccess;
    Halvoran::GameBackend::CloudFunctions::ErrorHandler onError;
};

// Builds a successful login whose PlayFab result carries the given profile; the result is copied,
// changed and set back on the login. std::nullopt means the reply held no profile at all, which
// the tests keep apart from a profile with blank fields.
std::shared_ptr<Halvoran::PlayFab::LoginResult> ProfileLogin(
    std::optional<::PlayFab::ClientModels::PlayerProfileModel> profile) {
    auto login = BackendServiceTests::SucceededLogin("player-1");
    auto playFab = std::make_shared<::PlayFab::ClientModels::LoginResult>(*login->PlayFabLoginResult());
    playFab->InfoResultPayload->PlayerProfile = std::move(profile);
    login->SetPlayFabLoginResult(playFab);
    return login;
}

class PlayFabUserDataServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendUserDataTypes(registry);
        service.Initialize();
    }
    void TearDown() override { service.Deinitialize(); }

    // Stands in for the call that writes a profile value: it stores the value and both callbacks
    // but runs neither, leaving the change in flight until a test runs one. The list is captured
    // by reference, so it must outlive every use of the function.
    PlayFabUserDataService::UpdateProfileValue Recorder(std::vector<ProfileCall>& calls) {
        return [&calls](const std::string& value, std::function<void()> onSuccess,
                        Halvoran::GameBackend::CloudFunctions::ErrorHandler onError) {
            calls.push_back({value, std::move(onSuccess), std::move(onError)});
        };
    }
    Halvoran::GameBackend::FailCallback Record() {
        return [this](bool success, const std::string& text) { answers.emplace_back(success, text); };
    }
    void LogIn(std::optional<::PlayFab::ClientModels::PlayerProfileModel> profile) {
        backend->LoginSucceeded().Invoke(ProfileLogin(std::move(profile)));
    }

    // Declared ahead of the service, whose recorders refer to these lists: members are built in
    // declaration order and destroyed in reverse.
    std::vector<ProfileCall> nameCalls;
    std::vector<ProfileCall> avatarCalls;
    PlayFabUserDataService service{{.module = {.backendService = backend, .dataService = nullptr},
                                    .updateDisplayName = Recorder(nameCalls),
                                    .updateAvatarUrl = Recorder(avatarCalls)}};
    std::vector<std::pair<bool, std::string>> answers;
};

TEST_F(PlayFabUserDataServiceTest, TheProfileOfTheLoginIsTheIdentity) {
    ::PlayFab::ClientModels::PlayerProfileModel profile;
    profile.DisplayName = "Bowler_7";
    profile.AvatarUrl = "3";
    profile.Locations.emplace_back().CountryCode = "DE";
    // Two minutes apart, yet on either side of midnight UTC: 1 March to 2 March gives day 1, where
    // whole 24-hour spans would give 0.
    profile.Created = DateTime{2024, 3, 1, 23, 59, 0, DateTimeKind::Utc};
    profile.LastLogin = DateTime{2024, 3, 2, 0, 1, 0, DateTimeKind::Utc};
    LogIn(profile);
    EXPECT_EQ(service.UserName(), "Bowler_7");
    EXPECT_EQ(service.UserAvatar(), "3");
    EXPECT_EQ(service.UserCountry(), "DE");
    EXPECT_EQ(service.RetentionDay(), 1) << "calendar days, not 24-hour spans";
    EXPECT_TRUE(nameCalls.empty());
}

// A profile that is present but blank makes the service invent a name and send it once. The name
// is readable before the write is answered, since no callback has run here.
TEST_F(PlayFabUserDataServiceTest, AnEmptyProfileNameBecomesAGuestNameStoredOnTheTitle) {
    LogIn(::PlayFab::ClientModels::PlayerProfileModel{});
    EXPECT_TRUE(std::regex_match(service.UserName(), std::regex("Guest_[0-9]{5}"))) << service.UserName();
    ASSERT_EQ(nameCalls.size(), 1u);
    EXPECT_EQ(nameCalls[0].value, service.UserName());
    EXPECT_EQ(service.UserAvatar(), "0");
    EXPECT_EQ(service.UserCountry(), "US");
}

TEST_F(PlayFabUserDataServiceTest, ALoginWithoutAProfileKeepsTheNameItHolds) {
    ::PlayFab::ClientModels::PlayerProfileModel profile;
    profile.DisplayName = "Bowler_7";
    LogIn(profile);
    // Without a profile this login says nothing about the name, so the held one stays; treating it
    // like a blank profile would send a guest name over the real one.
    LogIn(std::nullopt);
    EXPECT_EQ(service.UserName(), "Bowler_7");
    EXPECT_TRUE(nameCalls.empty()) << "a stand-in name never overwrites the title's";
}

TEST_F(PlayFabUserDataServiceTest, AFirstLoginWithoutAProfileGetsALocalGuestNameOnly) {
    LogIn(std::nullopt);
    EXPECT_TRUE(std::regex_match(service.UserName(), std::regex("Guest_[0-9]{5}"))) << service.UserName();
    EXPECT_TRUE(nameCalls.empty());
}

TEST_F(PlayFabUserDataServiceTest, ANameChangeAnswersItsCallbackOnceOnEveryPath) {
    service.SetUserName("Bowler_7", Record());
    service.SetUserName("Bowler_8", Record());
    ASSERT_EQ(nameCalls.size(), 1u) << "the second change waits for nothing: it is refused";
    // This answer belongs to Bowler_8, refused at once while Bowler_7 is still in flight; the
    // answer for Bowler_7 comes second.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    nameCalls[0].onSuccess();
    EXPECT_EQ(service.UserName(), "Bowler_7");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], std::make_pair(true, std::string()));

    // A one-letter name still reaches the recorder, so the refusal comes from the error callback.
    // Its index is 1 because the refused Bowler_8 was never sent.
    service.SetUserName("B", Record());
    nameCalls[1].onError(ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::InvalidParams, "too short"));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], std::make_pair(false, std::string("too short")));
    EXPECT_EQ(service.UserName(), "Bowler_7");
    service.SetUserName("Bowler_9", Record());
    EXPECT_EQ(nameCalls.size(), 3u) << "a failed change ends its flight";
}

TEST_F(PlayFabUserDataServiceTest, AnAvatarChangeIsRefusedTheSameWay) {
    service.SetAvatar("4", Record());
    service.SetAvatar("5", Record());
    ASSERT_EQ(avatarCalls.size(), 1u);
    avatarCalls[0].onError(ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::InvalidParams, "unknown avatar"));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_EQ(answers[1], std::make_pair(false, std::string("unknown avatar")));
    // Neither change took hold: 4 failed and 5 was never sent, so the default stays, and
    // GetUserData reports the same value.
    EXPECT_EQ(service.UserAvatar(), "0");
    const auto user = service.GetUserData();
    EXPECT_EQ(user.avatarId, "0");
    EXPECT_FALSE(user.isPremium);
}

class PlayFabPlayerProfileServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendUserDataTypes(registry);
        service.Initialize();
    }
    void TearDown() override { service.Deinitialize(); }

    PlayFabPlayerProfileService service{
        {.module = {.backendService = backend, .dataService = nullptr}, .sendFunction = cloud.Sender()}};
};

TEST_F(PlayFabPlayerProfileServiceTest, AUserTreeWithoutStatisticsResetsThemToZero) {
    // One tree feeds both views: spentHard 30 in the server data shows up as totalHard 30 in the
    // full data.
    backend->UserDataEntryReceived().Invoke(Tree(R"({"PlayerProfileServerData": {"matchesWon": 3, "spentHard": 30}})"));
    EXPECT_EQ(service.GetPlayerProfileServerData().matchesWon, 3);
    EXPECT_EQ(service.GetPlayerProfileFullData().totalHard, 30);
    backend->UserDataEntryReceived().Invoke(Tree("{}"));
    EXPECT_EQ(service.GetPlayerProfileServerData().matchesWon, 0);
}

TEST_F(PlayFabPlayerProfileServiceTest, AnotherPlayersProfileCallsBackOnceOnEveryPath) {
    std::vector<std::string> answers;
    // Folds the outcomes into text: success with a profile, success with a null profile, and
    // failure with a message. Comparing the whole list also catches a callback that runs twice or
    // not at all.
    const auto record = [&](bool success, const PlayerProfileFullData* profile, const std::string& text) {
        answers.push_back(success ? (profile ? "profile " + profile->userDisplayName : "none") : "failed " + text);
    };
    service.GetPlayerProfileFullData("other", record);
    EXPECT_EQ(cloud.calls.at(0).functionName, "GetPlayerProfile");
    EXPECT_NE(cloud.Parameter(0).find(R"("playerID":"other")"), std::string::npos);
    cloud.AnswerLast(R"({"userDisplayName": "Ann", "userAvatar": "2", "ProfileServerData": {"matchesWon": 4},
        "currentTrophies": 120, "leagueTierId": 1, "InventoryUserData": {"ownedItems": []}})");
    service.GetPlayerProfileFullData("other", record);
    // Here the call comes back with an envelope that reports failure, while the third request
    // below fails as a PlayFab call. Both must reach the callback with their own text.
    cloud.Answer(1, ModuleTests::FailedEnvelope("Too many requests"));
    service.GetPlayerProfileFullData("other", record);
    cloud.Fail(2, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(answers, (std::vector<std::string>{"profile Ann", "failed Too many requests", "failed down"}));
    EXPECT_EQ(log.Count("CheckProfileForPlayerId errorCallback ServiceUnavailable"), 1);
}

}  // namespace
}  // namespace UserDataTests
