/*
 * Sets up one run of login service and data service against the local title and gives provider
 * tests short helpers for it. The usual order is LogIn, Open, then Save or Loaded; NewRun starts
 * over with new services while stored data stays on the title. LogIn reaches the controller
 * through the registry and the configuration node, so the type name used in both must agree. The
 * helpers wait with Settle and hand back an optional, in which an empty value means that no answer
 * came. StoredUserData and StoreUserData go round the providers to look at or change the record
 * itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/login/LoginTypes.h"
#include "backend/login/PlayFabLoginConfigNode.h"
#include "backend/login/PlayFabLoginController.h"
#include "backend/login/PlayFabLoginService.h"
#include "data/DataTestEnvironment.h"
#include "data/formatters/DictionaryProviderFormatter.h"
#include "data/playfab/PlayFabDataService.h"
#include "data/playfab/PlayFabLoginDataProvider.h"
#include "data/providers/IDataProvider.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace PlayFabDataTests {

using Halvoran::Data::DataMap;
using Halvoran::Data::IDataProvider;
using Halvoran::PlayFab::PlayFabDataService;
using Halvoran::PlayFab::PlayFabLoginService;

// Default of LogIn and StoredUserData alike, so tests that name no player read back the user they
// logged in.
inline constexpr const char* Player = "player-1";

// The login of these tests: a custom id that the test chooses, so that one device can be any
// player. Linking is not what these tests are about.
class CustomIdLoginController : public Halvoran::PlayFab::PlayFabLoginController {
public:
    static constexpr const char* Key = "CustomId";
    static constexpr const char* TypeName = "PlayFabDataTests.CustomIdLoginController";

    using PlayFabLoginController::PlayFabLoginController;

    Halvoran::GameBackend::BackendLoginType ControllerBackendLoginType() const override {
        return Halvoran::GameBackend::BackendLoginType::CustomDeviceId;
    }
    std::string PlatformUserId() const override { return customId; }
    ::PlayFab::ClientModels::LoginIdentityProvider LoginIdentityProvider() const override {
        return ::PlayFab::ClientModels::LoginIdentityProvider::Custom;
    }
    bool IsAvailableToUse() const override { return true; }
    void Login(AuthenticationContextPtr customAuthenticationContext, LoginResultCallback resultCallback,
               ErrorCallback errorCallback) override {
        ::PlayFab::ClientModels::LoginWithCustomIDRequest request;
        // The context is moved into the request, while customId is read at this moment; a test has
        // to set it before the login starts.
        request.AuthenticationContext = std::move(customAuthenticationContext);
        request.CustomId = customId;
        // Lets the first login with an unknown id create the player, so tests need no separate
        // registration step.
        request.CreateAccount = true;
        // Carries the GetUserData setting of the configuration node, so the login answer brings
        // the user data along.
        request.InfoRequestParameters = GetPlayerCombinedInfoRequestParams();
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(std::move(request), std::move(resultCallback),
                                                       std::move(errorCallback));
    }
    void Link(bool, LinkResultCallback, ErrorCallback errorCallback) override { Refuse(errorCallback); }
    void Unlink(LinkResultCallback, ErrorCallback errorCallback) override { Refuse(errorCallback); }
    // Includes the id, so that two players on one device do not share a linked flag.
    std::string GetIsLinkedPropertyKey() const override { return "playFabIsLinked_custom_" + customId; }

    std::string customId = Player;

private:
    static void Refuse(const ErrorCallback& errorCallback) {
        ::PlayFab::PlayFabError error;
        error.ErrorMessage = "not linked in these tests";
        // The callback may be empty, and calling an empty std::function would throw. It runs
        // before Link or Unlink returns.
        if (errorCallback) errorCallback(error);
    }
};

// Node "playFabAuth" of these tests: the custom-id controller alone, asking for the user data the
// providers read.
inline std::shared_ptr<Halvoran::PlayFab::Configuration::PlayFabLoginConfigNode> CustomIdLoginConfig() {
    using Halvoran::Utility::ReflectionUtility;
    // Runs again with every NewRun, so these registrations have to tolerate being repeated.
    Halvoran::Backend::RegisterBackendLoginTypes(ReflectionUtility::Registry());
    ReflectionUtility::Registry()
        .Class<CustomIdLoginController>(CustomIdLoginController::TypeName, "Tests")
        .Base<Halvoran::PlayFab::PlayFabLoginController>();
    auto node = std::make_shared<Halvoran::PlayFab::Configuration::PlayFabLoginConfigNode>();
    node->anonymousLoginControllerDefinition = {CustomIdLoginController::Key, CustomIdLoginController::TypeName, true};
    ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams info;
    info.GetUserData = true;
    node->loginCombinedInfoRequestParam = info;
    return node;
}

// What a callback reported, and how often.
struct Result {
    // Stays empty until the callback runs, which keeps "no answer" apart from a reported false.
    std::optional<bool> value;
    int calls = 0;
    IDataProvider::Callback Callback() {
        // Captures this object by address, so a Result must stay in place until the callback has
        // run or can no longer run.
        return [this](bool success) {
            value = success;
            ++calls;
        };
    }
};

// One run of the application against the local title: the login service and the data service
// as the start-up would create them, providers set up as their container sets them up.
class PlayFabProviderTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        NewRun();
    }

    // The application starts again: what was in flight is lost, every service is new.
    void NewRun() {
        ::PlayFab::LocalTitle::Restart();
        // The login service comes first because the data service receives it. Both are replaced,
        // so handlers added to the old services and providers made from them do not carry over to
        // the new run.
        login = std::make_shared<PlayFabLoginService>(PlayFabLoginService::Environment{nullptr, CustomIdLoginConfig(), {}});
        login->Initialize();
        dataService = std::make_shared<PlayFabDataService>(PlayFabDataService::Environment{.loginService = login});
        dataService->Initialize();
    }

    void LogIn(const std::string& customId = Player) {
        auto controller = std::dynamic_pointer_cast<CustomIdLoginController>(login->AnonymousLoginController());
        ASSERT_TRUE(controller);
        // Has to precede LogInAsync, as the controller reads the id when it builds its request.
        controller->customId = customId;
        login->LogInAsync(CustomIdLoginController::Key);
        Settle();
        ASSERT_TRUE(login->IsLoggedIn());
    }

    // Builds a provider but does not load it, for tests that call Initialize themselves.
    // Identifiers, format and formatter are set here because they must be in place before loading:
    // the first two decide which file is read.
    template <typename P>
    std::shared_ptr<P> Make(const std::string& dataIdentifier = "D", const std::string& profile = {}) {
        auto provider = std::make_shared<P>(DataTests::MakePlayFabProviderEnvironment(login, dataService));
        provider->SetDataIdentifier(dataIdentifier);
        provider->SetProfileIdentifier(profile);
        provider->SetSerializationFormat(Halvoran::Data::SerializationFormat::Json);
        provider->SetFormatterObject(std::make_shared<Halvoran::Data::DictionaryContainerFormatter>());
        return provider;
    }

    static std::optional<bool> Initialize(const std::shared_ptr<IDataProvider>& provider) {
        Result result;
        provider->Initialize(result.Callback());
        Settle();
        // Accepts zero calls as well, so that a missing answer reaches the test as an empty
        // optional; a second call is a failure here.
        EXPECT_LE(result.calls, 1);
        return result.value;
    }

    // A provider of that kind in this run, logged in and initialized; the outcome in ok.
    template <typename P>
    std::shared_ptr<P> Open(std::optional<bool>& ok, const std::string& dataIdentifier = "D",
                            const std::string& profile = {}) {
        auto provider = Make<P>(dataIdentifier, profile);
        ok = Initialize(provider);
        return provider;
    }

    static std::optional<bool> Save(const std::shared_ptr<IDataProvider>& provider, const DataMap& map) {
        // Works because Make installs a dictionary formatter. The map set here is the complete
        // content to store, not an addition to it.
        auto formatter = std::dynamic_pointer_cast<Halvoran::Data::IDictionaryProviderFormatter>(provider->FormatterObject());
        formatter->SetAllData(map);
        Result result;
        provider->SaveAll(result.Callback());
        Settle();
        EXPECT_LE(result.calls, 1);
        return result.value;
    }

    static DataMap Loaded(const std::shared_ptr<IDataProvider>& provider) {
        // No Settle follows, so the data must have arrived during Initialize; LoadAll only brings
        // it into the formatter.
        provider->LoadAll();
        auto formatter = std::dynamic_pointer_cast<Halvoran::Data::IDictionaryProviderFormatter>(provider->FormatterObject());
        return formatter->GetAllData();
    }

    // The player's user data on the title, as a login sees it (the session stays the player's).
    static std::map<std::string, std::string> StoredUserData(const std::string& customId = Player) {
        std::map<std::string, std::string> values;
        ::PlayFab::ClientModels::LoginWithCustomIDRequest request;
        // CreateAccount is left unset, unlike in Login, and no error callback is passed, so a
        // login that fails ends in an empty map.
        request.CustomId = customId;
        request.InfoRequestParameters.emplace().GetUserData = true;
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(
            request,
            [&values](const ::PlayFab::ClientModels::LoginResult& result) {
                // The payload is dereferenced on the strength of the GetUserData request made
                // above.
                for (const auto& [key, record] : *result.InfoResultPayload->UserData) values[key] = record.Value;
            },
            {});
        // Needed before returning, because the callback fills the local map by reference.
        Settle();
        return values;
    }

    // Writes the player's user data straight through the client API (as another device would).
    static void StoreUserData(std::map<std::string, std::string> data, std::vector<std::string> remove = {}) {
        bool stored = false;
        ::PlayFab::ClientModels::UpdateUserDataRequest request;
        // The request names no player, so the write goes to the one in session: call LogIn first.
        request.Data = std::move(data);
        request.KeysToRemove = std::move(remove);
        ::PlayFab::PlayFabClientAPI::UpdateUserData(
            std::move(request),
            [&stored](const ::PlayFab::ClientModels::UpdateUserDataResult&) { stored = true; }, {});
        Settle();
        ASSERT_TRUE(stored);
    }

    // Both are replaced by NewRun, so use them through these members instead of keeping a copy
    // across a restart.
    std::shared_ptr<PlayFabLoginService> login;
    std::shared_ptr<PlayFabDataService> dataService;
};

}  // namespace PlayFabDataTests
