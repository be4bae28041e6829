/*
 * Plays one player's link conflict on two phones from start to finish, with the shipped
 * configuration, real controllers and the local title as server. StartOn() simulates an
 * application start on one phone, and LinkOnBothDevicesAndMerge() strings such starts together
 * into the full story, from two anonymous accounts to one merged account. On the way the fixture
 * gathers tickets and tokens, and RecordingGameServices gathers the server codes. One test then
 * searches the log and the console for these secrets, and another checks the shipped nodes
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/login/GameServicesLoginFixture.h"
#include "backend/login/LoginTypes.h"
#include "backend/login/PlayFabLoginService.h"
#include "backend/login/PlayerProfileLoginResult.h"
#include "framework/FrameworkTypes.h"
#include "framework/config/Config.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "signin/SignInTypes.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SystemInfo.h"

namespace LoginTests {
namespace {

using ::PlayFab::LocalTitle;
using Halvoran::PlayFab::PlayFabLoginService;
using Halvoran::PlayFab::Configuration::PlayFabLoginConfigNode;

std::shared_ptr<Halvoran::Config::Config> ShippedConfig() {
    const auto text = Engine::Resources::LoadText("Core/config");
    // EXPECT and not ASSERT, since GoogleTest's fatal checks need a function that returns void.
    // With the text missing, the code goes on with an empty object and the failure is already
    // recorded.
    EXPECT_TRUE(text.has_value()) << "the shipped configuration \"Core/config\" is missing";
    const auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(text.value_or("{}"));
    return std::make_shared<Halvoran::Config::Config>(*tree);
}

// The Android game services as the controllers see them, keeping the codes they hand out, so
// that a test can look for them where they must never appear.
class RecordingGameServices : public Halvoran::GameServices::IAndroidGameServicesService {
public:
    explicit RecordingGameServices(std::shared_ptr<Halvoran::GameServices::Android::AndroidGameServicesService> inner)
        : inner_(std::move(inner)) {}

    bool IsInitialized() const override { return inner_->IsInitialized(); }
    void Initialize() override { inner_->Initialize(); }
    void Deinitialize() override { inner_->Deinitialize(); }
    Halvoran::Event<>& LogInSuccessful() override { return inner_->LogInSuccessful(); }
    Halvoran::Event<>& LogInFailed() override { return inner_->LogInFailed(); }
    void LogIn() override { inner_->LogIn(); }
    bool IsLoggedIn() const override { return inner_->IsLoggedIn(); }
    std::string DisplayName() const override { return inner_->DisplayName(); }
    std::string PlayerID() const override { return inner_->PlayerID(); }
    // The one member that does more than forward: it wraps the callback, notes the code and then
    // passes it on unchanged. The wrapper holds this object by pointer, so the recorder must
    // outlive the request.
    void RequestServerSideAccess(bool forceRefreshToken, ServerAuthCodeCallback callback) override {
        inner_->RequestServerSideAccess(forceRefreshToken, [this, callback](const std::string& code) {
            // An empty code is no secret, and an empty string is found in every line, so keeping
            // one would make the log search fail.
            if (!code.empty()) codes.insert(code);
            if (callback) callback(code);
        });
    }

    // A set, so its size is the number of different codes and not the number of requests.
    std::set<std::string> codes;

private:
    std::shared_ptr<Halvoran::GameServices::Android::AndroidGameServicesService> inner_;
};

// Two phones on one title. Each has its own device id, its own local store and its own run of
// the application; the Play Games player is the same person on both.
class TwoDeviceTest : public GameServicesLoginTest {
protected:
    struct Device {
        std::string id;
        // Belongs to the phone and not to a run. Starting twice on the same Device finds the flags
        // that the earlier run stored.
        std::shared_ptr<FakeLoginDataService> data = std::make_shared<FakeLoginDataService>();
    };

    // Registers the types before the node is read and before a service looks up its controllers by
    // type name. The node is read once and serves each start of both phones.
    void SetUp() override {
        GameServicesLoginTest::SetUp();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFrameworkTypes(registry);
        Halvoran::GameServices::RegisterSignInTypes(registry);
        Halvoran::Backend::RegisterBackendLoginTypes(registry);
        shipped = ShippedConfig()->GetDeserializedPropertyTree<PlayFabLoginConfigNode>(PlayFabLoginConfigNode::NodeKey);
        ASSERT_TRUE(shipped);
        recording = std::make_shared<RecordingGameServices>(gameServices);
    }

    // The application starts on the device, signed out of Play Games.
    void StartOn(Device& device) {
        // Overwrites the id of the phone used before. The stream is a temporary that closes at the
        // end of this statement, so the id is in the file when the next line reads it back.
        std::ofstream(std::filesystem::path(Engine::Runtime::RootFolder()) / "device_id", std::ios::trunc)
            << device.id << '\n';
        ASSERT_EQ(Engine::SystemInfo::DeviceUniqueIdentifier(), device.id);
        // Restarting the title and dropping the credentials below removes the session of the
        // previous phone. The accounts must survive this, as device A later has to meet the one
        // that device B created.
        LocalTitle::Restart();
        ::PlayFab::PlayFabClientAPI::ForgetAllCredentials();
        PlayGamesPlatform::SignOut();
        device.data->NewRun();
        // The service hands its game services to the Play Games controller it makes.
        service = std::make_shared<PlayFabLoginService>(
            PlayFabLoginService::Environment{device.data, shipped, [this] { return recording; }});
        service->Initialize();
        // The cast yields null when the key has no controller or one of another kind, so the check
        // below covers both.
        playGames = std::dynamic_pointer_cast<Halvoran::PlayFab::BaseGameServicesPlayFabLoginController>(
            service->GetLoginController(shipped->defaultLoginControllerKey));
        ASSERT_TRUE(playGames) << "the shipped default controller is the Play Games one";
        // Must follow the creation of the service, since each start makes a new one with no
        // listeners. From here each login reported as successful adds its secrets.
        service->LoginSucceeded().Add([this](const PlayFabLoginService::LoginResultPtr& result) { Keep(result.get()); });
    }

    // Uses the automatic choice and returns the account's id, or an empty string when the login
    // failed. Called right after StartOn(), while signed out of Play Games, it gives the phone's
    // anonymous account.
    std::string LogIn() {
        const auto result = Await(service->LogInAsync());
        EXPECT_TRUE(result && result->IsSuccessful()) << (result ? result->ErrorMessage() : "no answer");
        const auto playFab = Halvoran::PlayFab::PlayFabLoginResultOf(result.get());
        return playFab ? playFab->PlayFabId : std::string();
    }

    // The secrets of a login, to look for in the log later.
    void Keep(const Halvoran::GameBackend::ILoginResult* result) {
        // Gives null for a result that carries no PlayFab login, and such a result has nothing to
        // keep.
        const auto playFab = Halvoran::PlayFab::PlayFabLoginResultOf(result);
        if (!playFab) return;
        Keep(*playFab);
    }
    void Keep(const ::PlayFab::ClientModels::LoginResult& playFab) {
        // Empty values are left out for the same reason as empty codes: the search would find them
        // in every line.
        if (!playFab.SessionTicket.empty()) secrets.insert(playFab.SessionTicket);
        if (playFab.EntityToken && !playFab.EntityToken->EntityToken.empty())
            secrets.insert(playFab.EntityToken->EntityToken);
    }

    // Writes through the default session, so the progress lands in the account that is logged in
    // at that moment. Run() delivers the answer before the local flag goes out of scope.
    void StoreProgress(const std::string& value) {
        bool stored = false;
        ::PlayFab::ClientModels::UpdateUserDataRequest request;
        request.Data = {{"CombinedData", value}};
        ::PlayFab::PlayFabClientAPI::UpdateUserData(
            request, [&stored](const ::PlayFab::ClientModels::UpdateUserDataResult&) { stored = true; }, {});
        Run();
        ASSERT_TRUE(stored);
    }

    // Device B's player links Play Games; then device A, with progress of its own, links the
    // same player, meets the conflict and merges its account into device B's.
    void LinkOnBothDevicesAndMerge() {
        // The same player signs in on both phones. That shared identity, together with different
        // device ids, is what produces the conflict.
        const PlayGamesPlayer player{"g0100", "Grace", "grace@example.test"};
        Device first{"b0b0b0b0b0b0b0b0"};
        Device second{"a0a0a0a0a0a0a0a0"};

        // Device B: an anonymous start, then the player signs in to Play Games and links it.
        StartOn(first);
        const std::string accountOfB = LogIn();
        ASSERT_FALSE(accountOfB.empty());
        // Signing in comes after the login on purpose, so that the phone first gets an anonymous
        // account which can then be linked.
        PlayGamesPlatform::SignInNow(player);
        // Passes no callbacks, as the identity is still free and no conflict can arise. If one
        // did, the link would end as failed and the check below would show it.
        const auto linkOnB = Await(service->LinkAsync({}, {}));
        ASSERT_TRUE(linkOnB && linkOnB->IsSuccessful()) << (linkOnB ? linkOnB->ErrorMessage() : "no answer");
        EXPECT_TRUE(service->IsLinked(shipped->defaultLoginControllerKey));

        // Device A: its own anonymous account with progress, then the same Play Games player links.
        StartOn(second);
        const std::string accountOfA = LogIn();
        ASSERT_FALSE(accountOfA.empty());
        // With equal accounts there would be no conflict to meet and nothing to merge.
        ASSERT_NE(accountOfA, accountOfB);
        StoreProgress("progress made on device A");
        PlayGamesPlatform::SignInNow(player);

        std::shared_ptr<Halvoran::GameBackend::IAccountLinkConflict> conflict;
        std::vector<std::pair<bool, bool>> resolutions;  // (success, restart)
        // Not awaited, because the link stays open until the conflict is resolved further down.
        // Run() takes it as far as the conflict.
        const auto link = service->LinkAsync(
            [&conflict](const std::shared_ptr<Halvoran::GameBackend::IAccountLinkConflict>& met) { conflict = met; },
            [&resolutions](const std::shared_ptr<Halvoran::GameBackend::IAccountLinkConflictResolutionStatus>& status) {
                resolutions.emplace_back(status->IsSuccessful(), status->IsCoreRestartRequired());
            });
        Run();
        ASSERT_TRUE(conflict) << "the Play Games identity belongs to device B's account";
        EXPECT_FALSE(link.IsCompleted());
        EXPECT_TRUE(service->IsLinking());
        EXPECT_EQ(conflict->ControllerLoginType(), Halvoran::GameBackend::BackendLoginType::GameCenter);

        // Whose is the identity: a login to the other account in a context of its own.
        const auto alternative = Await(conflict->GetAlternativePlayerProfileAsync());
        const auto profile = std::dynamic_pointer_cast<Halvoran::PlayFab::PlayerProfileLoginResult>(alternative);
        ASSERT_TRUE(profile && profile->PlayFabLoginResult());
        // The conflict can tell whose account holds the identity, and it must be the one created
        // on device B.
        EXPECT_EQ(profile->PlayFabLoginResult()->PlayFabId, accountOfB);
        // This login was obtained through the conflict and not through LogInAsync(), so its ticket
        // and token are added by hand.
        Keep(*profile->PlayFabLoginResult());
        // Looking into the other account must not replace the default session, since the merge
        // that follows has to be called as device A's player.
        EXPECT_TRUE(::PlayFab::PlayFabClientAPI::IsClientLoggedIn()) << "device A's own session stays";

        // Device B's account holds no progress: device A's account merges into it.
        const auto merged = Await(service->MergeAccount(accountOfA, accountOfB, conflict->ControllerName(),
                                                        conflict->ControllerLoginType()));
        ASSERT_TRUE(merged);
        // The merge does not end the link by itself. The caller reports the resolution, after the
        // merge has gone through, and Run() then lets the waiting link finish.
        conflict->MarkConflictResolved();
        Run();
        ASSERT_TRUE(link.IsCompleted());
        EXPECT_TRUE(link.Result()->IsSuccessful()) << link.Result()->ErrorMessage();
        // Exactly one status arrives, a success that asks for no restart.
        EXPECT_EQ(resolutions, (std::vector<std::pair<bool, bool>>{{true, false}}));
        EXPECT_FALSE(service->IsLinking());

        // The next start on device A logs in with Play Games to device B's account, with A's progress.
        StartOn(second);
        // This time the player signs in before the login, since a login by the Play Games key
        // needs a signed-in player.
        PlayGamesPlatform::SignInNow(player);
        const auto again = Await(service->LogInAsync(shipped->defaultLoginControllerKey));
        ASSERT_TRUE(again && again->IsSuccessful()) << (again ? again->ErrorMessage() : "no answer");
        const auto playFab = Halvoran::PlayFab::PlayFabLoginResultOf(again.get());
        // The user data comes with the login answer because the shipped node asks for it. Each
        // level is optional and is checked before it is read.
        ASSERT_TRUE(playFab && playFab->InfoResultPayload && playFab->InfoResultPayload->UserData);
        EXPECT_EQ(playFab->PlayFabId, accountOfB);
        ASSERT_TRUE(playFab->InfoResultPayload->UserData->contains("CombinedData"));
        // Written under device A's account and now read under device B's, so the value can only
        // have come through the merge.
        EXPECT_EQ(playFab->InfoResultPayload->UserData->at("CombinedData").Value, "progress made on device A");
    }

    std::shared_ptr<PlayFabLoginConfigNode> shipped;
    // Made once in SetUp and handed to each service, so it collects the codes of all three starts.
    std::shared_ptr<RecordingGameServices> recording;
    std::shared_ptr<PlayFabLoginService> service;
    std::shared_ptr<Halvoran::PlayFab::BaseGameServicesPlayFabLoginController> playGames;
    std::set<std::string> secrets;
    // Catches what is printed to the console, which the log capture of the fixture need not
    // contain.
    TestSupport::ConsoleCapture console;
};

TEST_F(TwoDeviceTest, ASecondDeviceMeetsTheLinkConflictAndMergesIntoTheFirstDevicesAccount) {
    LinkOnBothDevicesAndMerge();
}

TEST_F(TwoDeviceTest, NoTicketTokenOrCodeReachesTheLogOverALoginLinkAndMerge) {
    // A failed ASSERT inside the helper returns from the helper alone. This wrapper stops the test
    // too, so the search does not run over half a scenario.
    ASSERT_NO_FATAL_FAILURE(LinkOnBothDevicesAndMerge());
    // The current session may hold values that no login event delivered, so they are added as
    // well. There may be no context at all.
    if (const auto context = LocalTitle::DefaultContext()) {
        if (!context->ClientSessionTicket.empty()) secrets.insert(context->ClientSessionTicket);
        if (!context->EntityToken.empty()) secrets.insert(context->EntityToken);
    }
    secrets.insert(recording->codes.begin(), recording->codes.end());
    // The lower bounds keep the search from passing for lack of secrets. With 6 codes, at least 10
    // secrets are required, so four or more must be tickets or tokens.
    EXPECT_GE(recording->codes.size(), 6u);
    EXPECT_GE(secrets.size(), recording->codes.size() + 4);
    auto lines = log.Messages();
    EXPECT_FALSE(lines.empty());
    // Log messages and console lines go into one list, so each secret is searched for in both.
    for (const auto& line : console.Lines()) lines.push_back(line);
    for (const auto& secret : secrets) {
        for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << "a secret in: " << line;
    }
}

// Checks the shipped files against the code: type names kept as text in the configuration must
// match registered types, or the controllers would be missing at run time without a build error.
TEST_F(TwoDeviceTest, TheShippedNodesNameRegisteredControllersAndTheGameServicesNode) {
    const auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    ASSERT_TRUE(shipped->anonymousLoginControllerDefinition);
    EXPECT_EQ(shipped->anonymousLoginControllerDefinition->key, "DeviceId");
    EXPECT_EQ(shipped->anonymousLoginControllerDefinition->type, "Halvoran.PlayFab.DeviceIdPlayFabLoginController");
    ASSERT_EQ(shipped->loginControllersDefinitions.size(), 1u);
    // The default key has to match the key of the listed definition. StartOn() finds its Play
    // Games controller through exactly this match.
    EXPECT_EQ(shipped->loginControllersDefinitions[0].key, shipped->defaultLoginControllerKey);
    EXPECT_EQ(shipped->loginControllersDefinitions[0].type, "Halvoran.PlayFab.GameServicesPlayFabLoginController");
    EXPECT_FALSE(shipped->loginControllersDefinitions[0].loginToAuthenticationService)
        << "signed out of Play Games, a start logs in anonymously";
    for (const auto* name : {"Halvoran.PlayFab.DeviceIdPlayFabLoginController",
                             "Halvoran.PlayFab.GameServicesPlayFabLoginController"})
        EXPECT_TRUE(registry.FindByFullName(name)) << name;

    // What the backend reads of a login is asked for.
    ASSERT_TRUE(shipped->loginCombinedInfoRequestParam);
    const auto& info = *shipped->loginCombinedInfoRequestParam;
    // GetUserData is what brings "CombinedData" along with a login in the merge scenario. Without
    // it the last check there would have nothing to read.
    EXPECT_TRUE(info.GetPlayerProfile && info.GetTitleData && info.GetUserData && info.GetUserVirtualCurrency &&
                info.GetUserAccountInfo);
    ASSERT_TRUE(info.ProfileConstraints);
    const auto& shown = *info.ProfileConstraints;
    EXPECT_TRUE(shown.ShowDisplayName && shown.ShowAvatarUrl && shown.ShowLocations && shown.ShowCreated &&
                shown.ShowLastLogin && shown.ShowTags);

    // A different node of the same configuration, read on its own because the fixture keeps the
    // login node only.
    const auto games = ShippedConfig()->GetDeserializedPropertyTree<Halvoran::GameServices::Configuration::GameServicesConfigNode>(
        Halvoran::GameServices::Configuration::GameServicesConfigNode::NodeKey);
    ASSERT_TRUE(games);
    EXPECT_FALSE(games->manualAuthentication);
}

}  // namespace
}  // namespace LoginTests
