#include "platform/playfab/PlayFabClientAPI.h"

#include <utility>

#include "platform/playfab/LocalTitle.h"

namespace PlayFab {

void PlayFabClientAPI::LoginWithCustomID(ClientModels::LoginWithCustomIDRequest request,
                                         ResultCallback<ClientModels::LoginResult> onSuccess, ErrorCallback onError) {
    LocalTitle::Call<ClientModels::LoginResult>(
        "LoginWithCustomID", "/Client/LoginWithCustomID",
        [request = std::move(request)] {
            return LocalTitle::Login(LocalTitle::IdentityKind::CustomId, request.CustomId, request.CreateAccount,
                                     request.InfoRequestParameters);
        },
        std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::LoginWithAndroidDeviceID(ClientModels::LoginWithAndroidDeviceIDRequest request,
                                                ResultCallback<ClientModels::LoginResult> onSuccess,
                                                ErrorCallback onError) {
    LocalTitle::Call<ClientModels::LoginResult>(
        "LoginWithAndroidDeviceID", "/Client/LoginWithAndroidDeviceID",
        [request = std::move(request)] {
            return LocalTitle::Login(LocalTitle::IdentityKind::AndroidDeviceId, request.AndroidDeviceId,
                                     request.CreateAccount, request.InfoRequestParameters);
        },
        std::move(onSuccess), std::move(onError));
}

bool PlayFabClientAPI::IsClientLoggedIn() { return LocalTitle::IsLoggedIn(); }

void PlayFabClientAPI::ForgetAllCredentials() { LocalTitle::ForgetSession(); }

void PlayFabClientAPI::UpdateUserData(ClientModels::UpdateUserDataRequest request,
                                      ResultCallback<ClientModels::UpdateUserDataResult> onSuccess,
                                      ErrorCallback onError) {
    LocalTitle::Call<ClientModels::UpdateUserDataResult>(
        "UpdateUserData", "/Client/UpdateUserData",
        [request = std::move(request)] { return LocalTitle::UpdateUserData(request); }, std::move(onSuccess),
        std::move(onError));
}

}  // namespace PlayFab
