/*
 * Joins the framework's service to the static Play Games client. Start-up and LogIn both activate
 * the client and then hand it the same guarded handler, which turns the returned status into one
 * of the two events. The queries ask the client at each call and keep no copy of the player's data
 * here.
 */
#include "signin/android/AndroidGameServicesService.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "framework/logging/Log.h"
#include "signin/configuration/GameServicesConfigNode.h"
#include "platform/gameservices/PlayGamesPlatform.h"

namespace Halvoran::GameServices::Android {

namespace {

constexpr const char* ServiceName = "AndroidGameServicesService";

using GooglePlayGames::PlayGamesPlatform;

}  // namespace

void AndroidGameServicesService::OnInitialize() {
    const auto node = environment_.configNode();
    // A missing node counts as the automatic sign-in, the same as the field's default.
    const bool manual = node && node->manualAuthentication;
    try {
        PlayGamesPlatform::SetDebugLogEnabled(true);
        PlayGamesPlatform::Activate();
        if (manual)
            PlayGamesPlatform::ManuallyAuthenticate(SignInHandler());
        else
            PlayGamesPlatform::Authenticate(SignInHandler());
    } catch (const std::exception&) {
        // An exception derived from std::exception ends here as a log line, so a failing client
        // does not stop the service's initialization.
        Log::InfoFormat("{0} {1}.", ServiceName, "Login Error");
    }
}

void AndroidGameServicesService::OnDeinitialize() {}

void AndroidGameServicesService::LogIn() {
    Log::InfoFormat("{0} {1}.", ServiceName, "LogIn");
    try {
        PlayGamesPlatform::Activate();
        PlayGamesPlatform::ManuallyAuthenticate(SignInHandler());
    } catch (const std::exception&) {
        Log::InfoFormat("{0} {1}.", ServiceName, "Login Error");
    }
}

std::function<void(GooglePlayGames::SignInStatus)> AndroidGameServicesService::SignInHandler() {
    // The client may answer after a framework restart has replaced this service.
    return lifetime_.Guard([this](GooglePlayGames::SignInStatus status) { OnGameServiceLogin(status); });
}

void AndroidGameServicesService::OnGameServiceLogin(GooglePlayGames::SignInStatus status) {
    Log::InfoFormat("{0} {1}: {2}.", ServiceName, "OnGameServiceLogin",
                    std::string(GooglePlayGames::SignInStatusName(status)));
    // Any status other than Success raises the failure event; the status itself reaches only the
    // log line above.
    if (status == GooglePlayGames::SignInStatus::Success)
        logInSuccessful_.Invoke();
    else
        logInFailed_.Invoke();
}

bool AndroidGameServicesService::IsLoggedIn() const {
    // Activation is tested first, so the client is not asked about authentication before Activate
    // has run.
    return PlayGamesPlatform::IsActivated() && PlayGamesPlatform::IsAuthenticated();
}

std::string AndroidGameServicesService::DisplayName() const {
    // The fixed name stands in only until activation; after that the client's own answer is passed
    // on unchanged.
    return PlayGamesPlatform::IsActivated() ? PlayGamesPlatform::GetUserDisplayName() : std::string(NoName);
}

std::string AndroidGameServicesService::PlayerID() const {
    return PlayGamesPlatform::IsActivated() ? PlayGamesPlatform::GetUserId() : std::string(NoId);
}

void AndroidGameServicesService::RequestServerSideAccess(bool forceRefreshToken, ServerAuthCodeCallback callback) {
    Log::InfoFormat("{0} {1}.", ServiceName, "RequestServerSideAccess");
    if (!IsLoggedIn()) {
        // A signed-out player is answered inside this call, before it returns.
        if (callback) callback(std::string());
        return;
    }
    PlayGamesPlatform::RequestServerSideAccess(
        forceRefreshToken, [callback = std::move(callback)](const std::string& code) {
            // Calling an empty std::function throws, so a caller that passes no callback is tested
            // for here too.
            if (callback) callback(code);
        });
}

}  // namespace Halvoran::GameServices::Android
