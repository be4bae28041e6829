#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/login/ILoginResult.h"
#include "backend/login/LoginResult.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/serialization/json/GeneralObject.h"
#include "framework/services/CoreService.h"
#include "platform/playfab/ClientModels.h"

namespace Halvoran::PlayFab {

// The framework's PlayFab login: logs the player in, keeps the last outcome and tells the rest
// of the program. Every login asks for the player's user data with its result, because the
// cloud data providers read the player's stored data from there.
//
// LastLoginResult is set first, then IsLoggedIn, then LoginSucceeded or LoginFailed is raised,
// then the caller's callback runs. Main thread only.
class PlayFabLoginService : public CoreService {
public:
    using LoginResultPtr = std::shared_ptr<GameBackend::ILoginResult>;
    using LoginEvent = Event<const LoginResultPtr&>;
    using LoginCallback = std::function<void(const LoginResultPtr& result)>;

    PlayFabLoginService() = default;
    ~PlayFabLoginService() override = default;

    bool IsLoggedIn() const { return isLoggedIn_; }
    // The outcome of the last login attempt; null before the first one ended.
    const LoginResultPtr& LastLoginResult() const { return lastLoginResult_; }
    LoginEvent& LoginSucceeded() { return loginSucceeded_; }
    LoginEvent& LoginFailed() { return loginFailed_; }
    // Logins started and not yet answered.
    int LoginsInProgress() const { return loginsInProgress_; }

    // Logs in with the identity, creating the player's account when the identity is new. An
    // empty identity fails like any refused login (through the events and the callback).
    void LogInWithCustomId(std::string customId, LoginCallback callback = {});
    void LogInWithAndroidDeviceId(std::string androidDeviceId, LoginCallback callback = {});

    // The player's entity from the last successful login; none otherwise.
    std::optional<::PlayFab::ClientModels::EntityKey> EntityKey() const;

    // The account-merge function's answer, read by shape into a dictionary; null when the text
    // holds no JSON object (the reader's error is logged).
    static std::shared_ptr<Serialization::Json::GeneralObject> ProcessAzureFailResponseCoreDeserialize(
        std::string_view answer);
    // True when the answer's "success" converts to true. Otherwise logs "Error on player device
    // get Merge result " and the answer's "tkErrorCode" as text, and gives false; a missing
    // answer gives false too.
    static bool ProcessAzureFailCheck(const Serialization::Json::GeneralObject* answer);

protected:
    // The service needs nothing prepared: logins are started by whoever needs them.
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    static ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams InfoRequest();
    // Handlers that outlive the service drop their answer.
    template <typename Request>
    void LogIn(Request request, LoginCallback callback);
    void Complete(std::shared_ptr<LoginResult> result, const LoginCallback& callback);

    bool isLoggedIn_ = false;
    LoginResultPtr lastLoginResult_;
    LoginEvent loginSucceeded_;
    LoginEvent loginFailed_;
    int loginsInProgress_ = 0;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::PlayFab
