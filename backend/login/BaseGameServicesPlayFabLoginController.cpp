#include "backend/login/BaseGameServicesPlayFabLoginController.h"

#include <utility>

#include "framework/logging/Log.h"
#include "signin/IGameServicesService.h"
#include "signin/android/AndroidGameServicesService.h"

namespace Halvoran::PlayFab {

GameBackend::BackendLoginType BaseGameServicesPlayFabLoginController::ControllerBackendLoginType() const {
    return GameBackend::BackendLoginType::GameCenter;
}

std::string BaseGameServicesPlayFabLoginController::PlatformUserId() const {
    const auto services = GameServices();
    if (!services) return {};
    std::string id = services->PlayerID();
    return id == GameServices::Android::AndroidGameServicesService::NoId ? std::string() : id;
}

bool BaseGameServicesPlayFabLoginController::IsAvailableToUse() const {
    return LoginToAuthenticationService() || IsSignedIn();
}

std::string BaseGameServicesPlayFabLoginController::GetIsLinkedPropertyKey() const {
    return LinkedPropertyKeyPrefix + PlatformUserId();
}

void BaseGameServicesPlayFabLoginController::Login(AuthenticationContextPtr customAuthenticationContext,
                                                   LoginResultCallback resultCallback, ErrorCallback errorCallback) {
    if (IsSignedIn()) {
        LogInWithPlayFab(std::move(customAuthenticationContext), std::move(resultCallback), std::move(errorCallback));
        return;
    }
    const auto services = GameServices();
    if (!LoginToAuthenticationService() || !services) {
        const char* warning = LoginToAuthenticationService() ? SignInFailedWarning : NotSignedInLoginWarning;
        Log::Warning(warning);
        FailWith(errorCallback, warning);
        return;
    }
    // One attempt listens for the first outcome only, so each waiting login hears it once.
    struct SignInAttempt {
        ScopedSubscription succeeded;
        ScopedSubscription failed;
        bool answered = false;
    };
    auto attempt = std::make_shared<SignInAttempt>();
    auto onOutcome = [this, attempt, context = std::move(customAuthenticationContext),
                      resultCallback = std::move(resultCallback),
                      errorCallback = std::move(errorCallback)](bool signedIn) {
        if (attempt->answered) return;
        attempt->answered = true;
        // Ending the subscriptions may drop this handler's last owner: take what is needed first.
        auto ownContext = context;
        auto onResult = resultCallback;
        auto onError = errorCallback;
        attempt->succeeded.Reset();
        attempt->failed.Reset();
        if (signedIn) {
            LogInWithPlayFab(std::move(ownContext), std::move(onResult), std::move(onError));
        } else {
            Log::Warning(SignInFailedWarning);
            FailWith(onError, SignInFailedWarning);
        }
    };
    attempt->succeeded = services->LogInSuccessful().Subscribe(Lifetime().Guard([onOutcome] { onOutcome(true); }));
    attempt->failed = services->LogInFailed().Subscribe(Lifetime().Guard([onOutcome] { onOutcome(false); }));
    services->LogIn();
}

void BaseGameServicesPlayFabLoginController::Link(bool force, LinkResultCallback resultCallback,
                                                  ErrorCallback errorCallback) {
    if (!IsSignedIn()) {
        Log::Warning(NotSignedInLinkWarning);
        FailWith(errorCallback, NotSignedInLinkWarning);
        return;
    }
    LinkWithPlayFab(force, std::move(resultCallback), std::move(errorCallback));
}

void BaseGameServicesPlayFabLoginController::Unlink(LinkResultCallback resultCallback, ErrorCallback errorCallback) {
    if (!IsSignedIn()) {
        Log::Warning(NotSignedInUnlinkWarning);
        FailWith(errorCallback, NotSignedInUnlinkWarning);
        return;
    }
    UnlinkWithPlayFab(std::move(resultCallback), std::move(errorCallback));
}

std::shared_ptr<GameServices::IGameServicesService> BaseGameServicesPlayFabLoginController::GameServices() const {
    return gameServicesEnvironment_.gameServices ? gameServicesEnvironment_.gameServices() : nullptr;
}

void BaseGameServicesPlayFabLoginController::FailWith(const ErrorCallback& errorCallback, const std::string& message) {
    if (!errorCallback) return;
    ::PlayFab::PlayFabError error;
    error.Error = ::PlayFab::PlayFabErrorCode::Unknown;
    error.ErrorMessage = message;
    errorCallback(error);
}

bool BaseGameServicesPlayFabLoginController::IsSignedIn() const {
    const auto services = GameServices();
    return services && services->IsLoggedIn();
}

}  // namespace Halvoran::PlayFab
