#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "backend/login/PlayFabLoginConfigNode.h"
#include "backend/login/PlayFabLoginController.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::GameServices {
class IGameServicesService;
}

namespace Halvoran::PlayFab {

// A login controller for the platform's game services: login, link and unlink need the player
// signed in to them, and a login may sign in first when loginToAuthenticationService allows
// it. The platform class says how PlayFab is asked.
class BaseGameServicesPlayFabLoginController : public PlayFabLoginController {
public:
    static constexpr const char* LinkedPropertyKeyPrefix = "playFabIsLinked_gameServices_";
    static constexpr const char* SignInFailedWarning = "Failed to login. Game Services login failed.";
    static constexpr const char* NotSignedInLoginWarning =
        "Game Services is not logged in and login controller's 'loginToAuthenticationService' is disabled.";
    static constexpr const char* NotSignedInLinkWarning = "Failed to link account. Game Services not logged in.";
    static constexpr const char* NotSignedInUnlinkWarning = "Failed to unlink account. Game Services not logged in.";

    // Where the controller finds the game services and its settings; the login service that makes
    // the controller hands over its own.
    struct GameServicesEnvironment {
        // Asked when used: the game services may start after the login service. Gives none while
        // there are none.
        std::function<std::shared_ptr<GameServices::IGameServicesService>()> gameServices;
        // Node "playFabAuth"; none: no settings of the node apply.
        std::shared_ptr<Configuration::PlayFabLoginConfigNode> configNode;
    };

    using PlayFabLoginController::PlayFabLoginController;
    // The requests of the base stay callable beside the PlayFab step overridden here.
    using PlayFabLoginController::Login;

    void SetGameServicesEnvironment(GameServicesEnvironment environment) {
        gameServicesEnvironment_ = std::move(environment);
    }

    // GameCenter on every platform: the merge reason names the game-services identity so.
    GameBackend::BackendLoginType ControllerBackendLoginType() const override;
    // The game services' player id; empty when they have none ("no_id").
    std::string PlatformUserId() const override;
    bool IsAvailableToUse() const override;
    void Login(AuthenticationContextPtr customAuthenticationContext, LoginResultCallback resultCallback,
               ErrorCallback errorCallback) final;
    void Link(bool force, LinkResultCallback resultCallback, ErrorCallback errorCallback) final;
    void Unlink(LinkResultCallback resultCallback, ErrorCallback errorCallback) final;
    std::string GetIsLinkedPropertyKey() const override;

protected:
    virtual void LogInWithPlayFab(AuthenticationContextPtr customAuthenticationContext, LoginResultCallback resultCallback,
                                  ErrorCallback errorCallback) = 0;
    virtual void LinkWithPlayFab(bool force, LinkResultCallback resultCallback, ErrorCallback errorCallback) = 0;
    virtual void UnlinkWithPlayFab(LinkResultCallback resultCallback, ErrorCallback errorCallback) = 0;

    // Null when there is no game-services service.
    std::shared_ptr<GameServices::IGameServicesService> GameServices() const;
    // Null when the environment has no node.
    const std::shared_ptr<Configuration::PlayFabLoginConfigNode>& LoginConfigNode() const {
        return gameServicesEnvironment_.configNode;
    }
    // The error callback (when given) receives a PlayFab error of code Unknown with the text.
    static void FailWith(const ErrorCallback& errorCallback, const std::string& message);
    // Callbacks handed to PlayFab and the game services end quietly once the controller is gone.
    const LifetimeGuard& Lifetime() const { return gameServicesLifetime_; }

private:
    bool IsSignedIn() const;

    GameServicesEnvironment gameServicesEnvironment_;
    LifetimeGuard gameServicesLifetime_;
};

}  // namespace Halvoran::PlayFab
