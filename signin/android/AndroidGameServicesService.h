#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/services/CoreService.h"
#include "signin/IAndroidGameServicesService.h"

namespace GooglePlayGames {
enum class SignInStatus;
}

namespace Halvoran::GameServices::Configuration {
class GameServicesConfigNode;
}

namespace Halvoran::GameServices::Android {

// Signs the player in to Google Play Games and gives out their id, name and server auth codes.
// Start-up begins a sign-in (automatic, or interactive when the node asks for manual
// authentication) and does not wait for it: its outcome may arrive before or after the first
// backend login.
class AndroidGameServicesService : public CoreService, public IAndroidGameServicesService {
public:
    static constexpr const char* NoName = "no_name";
    static constexpr const char* NoId = "no_id";

    // Where the service finds its node; the registration reads it from Core's configuration.
    struct Environment {
        // Asked for at start-up, after any remote patch; none: the node's defaults.
        std::function<std::shared_ptr<Configuration::GameServicesConfigNode>()> configNode;
    };

    explicit AndroidGameServicesService(Environment environment) : environment_(std::move(environment)) {}

    Event<>& LogInSuccessful() override { return logInSuccessful_; }
    Event<>& LogInFailed() override { return logInFailed_; }
    void LogIn() override;
    bool IsLoggedIn() const override;
    std::string DisplayName() const override;
    std::string PlayerID() const override;
    void RequestServerSideAccess(bool forceRefreshToken, ServerAuthCodeCallback callback) override;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    std::function<void(GooglePlayGames::SignInStatus)> SignInHandler();
    void OnGameServiceLogin(GooglePlayGames::SignInStatus status);

    Environment environment_;
    Event<> logInSuccessful_;
    Event<> logInFailed_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameServices::Android
