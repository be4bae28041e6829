#include "backend/login/PlayFabLoginService.h"

#include <utility>

#include "framework/logging/Log.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace Halvoran::PlayFab {

using namespace ::PlayFab;

ClientModels::GetPlayerCombinedInfoRequestParams PlayFabLoginService::InfoRequest() {
    ClientModels::GetPlayerCombinedInfoRequestParams info;
    info.GetUserData = true;
    return info;
}

void PlayFabLoginService::LogInWithCustomId(std::string customId, LoginCallback callback) {
    ClientModels::LoginWithCustomIDRequest request;
    request.CustomId = std::move(customId);
    request.CreateAccount = true;
    request.InfoRequestParameters = InfoRequest();
    LogIn(std::move(request), std::move(callback));
}

void PlayFabLoginService::LogInWithAndroidDeviceId(std::string androidDeviceId, LoginCallback callback) {
    ClientModels::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = std::move(androidDeviceId);
    request.CreateAccount = true;
    request.InfoRequestParameters = InfoRequest();
    LogIn(std::move(request), std::move(callback));
}

template <typename Request>
void PlayFabLoginService::LogIn(Request request, LoginCallback callback) {
    ++loginsInProgress_;
    auto onSuccess = lifetime_.Guard([this, callback](const ClientModels::LoginResult& playFabResult) {
        auto result = std::make_shared<LoginResult>();
        result->SetIsSuccessful(true);
        result->SetPlayFabLoginResult(std::make_shared<const ClientModels::LoginResult>(playFabResult));
        Complete(std::move(result), callback);
    });
    auto onError = lifetime_.Guard([this, callback](const PlayFabError& error) {
        auto result = std::make_shared<LoginResult>();
        result->SetPlayFabLoginError(error);
        Complete(std::move(result), callback);
    });
    if constexpr (std::is_same_v<Request, ClientModels::LoginWithCustomIDRequest>)
        PlayFabClientAPI::LoginWithCustomID(std::move(request), std::move(onSuccess), std::move(onError));
    else
        PlayFabClientAPI::LoginWithAndroidDeviceID(std::move(request), std::move(onSuccess), std::move(onError));
}

void PlayFabLoginService::Complete(std::shared_ptr<LoginResult> result, const LoginCallback& callback) {
    --loginsInProgress_;
    const bool success = result->IsSuccessful();
    if (success) {
        Log::InfoFormat("PlayFab login succeeded for player '{0}'.", result->PlayFabLoginResult()->PlayFabId);
    } else {
        Log::WarningFormat("PlayFab login failed: '{0}'", result->PlayFabLoginError()->GenerateErrorReport());
    }
    lastLoginResult_ = result;
    isLoggedIn_ = success;
    // The handlers and the callback get the result itself, not the member, which a handler may
    // replace by logging in again.
    const LoginResultPtr outcome = std::move(result);
    (success ? loginSucceeded_ : loginFailed_).Invoke(outcome);
    if (callback) callback(outcome);
}

std::optional<ClientModels::EntityKey> PlayFabLoginService::EntityKey() const {
    if (!isLoggedIn_) return std::nullopt;
    const auto playFabResult = PlayFabLoginResultOf(lastLoginResult_.get());
    if (!playFabResult || !playFabResult->EntityToken || !playFabResult->EntityToken->Entity) return std::nullopt;
    return playFabResult->EntityToken->Entity;
}

}  // namespace Halvoran::PlayFab
