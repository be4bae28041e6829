#include "platform/playfab/PlayFabClientAPI.h"

#include <utility>

#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabSettings.h"
#include "platform/playfab/wire/WireClient.h"

namespace PlayFab {

namespace {

using Wire::SessionHeader;
using Wire::WireClient;

}  // namespace

// Every call goes over the wire (see platform/playfab/wire): to the embedded title, or to a title
// server when the settings name one.
void PlayFabClientAPI::LoginWithCustomID(ClientModels::LoginWithCustomIDRequest request,
                                         ResultCallback<ClientModels::LoginResult> onSuccess, ErrorCallback onError) {
    WireClient::Login("LoginWithCustomID", "/Client/LoginWithCustomID", request, std::move(onSuccess),
                      std::move(onError));
}

void PlayFabClientAPI::LoginWithAndroidDeviceID(ClientModels::LoginWithAndroidDeviceIDRequest request,
                                                ResultCallback<ClientModels::LoginResult> onSuccess,
                                                ErrorCallback onError) {
    WireClient::Login("LoginWithAndroidDeviceID", "/Client/LoginWithAndroidDeviceID", request, std::move(onSuccess),
                      std::move(onError));
}

void PlayFabClientAPI::LoginWithGooglePlayGamesServices(ClientModels::LoginWithGooglePlayGamesServicesRequest request,
                                                        ResultCallback<ClientModels::LoginResult> onSuccess,
                                                        ErrorCallback onError) {
    WireClient::Login("LoginWithGooglePlayGamesServices", "/Client/LoginWithGooglePlayGamesServices", request,
                      std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::LoginWithGoogleAccount(ClientModels::LoginWithGoogleAccountRequest request,
                                              ResultCallback<ClientModels::LoginResult> onSuccess,
                                              ErrorCallback onError) {
    WireClient::Login("LoginWithGoogleAccount", "/Client/LoginWithGoogleAccount", request, std::move(onSuccess),
                      std::move(onError));
}

void PlayFabClientAPI::LinkAndroidDeviceID(ClientModels::LinkAndroidDeviceIDRequest request,
                                           ResultCallback<ClientModels::LinkAndroidDeviceIDResult> onSuccess,
                                           ErrorCallback onError) {
    WireClient::Call<ClientModels::LinkAndroidDeviceIDResult>("LinkAndroidDeviceID", "/Client/LinkAndroidDeviceID",
                                                              SessionHeader::Client, request,
                                                              request.AuthenticationContext, std::move(onSuccess),
                                                              std::move(onError));
}

void PlayFabClientAPI::LinkGoogleAccount(ClientModels::LinkGoogleAccountRequest request,
                                         ResultCallback<ClientModels::LinkGoogleAccountResult> onSuccess,
                                         ErrorCallback onError) {
    WireClient::Call<ClientModels::LinkGoogleAccountResult>("LinkGoogleAccount", "/Client/LinkGoogleAccount",
                                                            SessionHeader::Client, request,
                                                            request.AuthenticationContext, std::move(onSuccess),
                                                            std::move(onError));
}

void PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(
    ClientModels::LinkGooglePlayGamesServicesAccountRequest request,
    ResultCallback<ClientModels::LinkGooglePlayGamesServicesAccountResult> onSuccess, ErrorCallback onError) {
    WireClient::Call<ClientModels::LinkGooglePlayGamesServicesAccountResult>(
        "LinkGooglePlayGamesServicesAccount", "/Client/LinkGooglePlayGamesServicesAccount", SessionHeader::Client,
        request, request.AuthenticationContext, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::UnlinkAndroidDeviceID(ClientModels::UnlinkAndroidDeviceIDRequest request,
                                             ResultCallback<ClientModels::UnlinkAndroidDeviceIDResult> onSuccess,
                                             ErrorCallback onError) {
    WireClient::Call<ClientModels::UnlinkAndroidDeviceIDResult>(
        "UnlinkAndroidDeviceID", "/Client/UnlinkAndroidDeviceID", SessionHeader::Client, request,
        request.AuthenticationContext, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::UnlinkGoogleAccount(ClientModels::UnlinkGoogleAccountRequest request,
                                           ResultCallback<ClientModels::UnlinkGoogleAccountResult> onSuccess,
                                           ErrorCallback onError) {
    WireClient::Call<ClientModels::UnlinkGoogleAccountResult>("UnlinkGoogleAccount", "/Client/UnlinkGoogleAccount",
                                                              SessionHeader::Client, request,
                                                              request.AuthenticationContext, std::move(onSuccess),
                                                              std::move(onError));
}

void PlayFabClientAPI::UnlinkGooglePlayGamesServicesAccount(
    ClientModels::UnlinkGooglePlayGamesServicesAccountRequest request,
    ResultCallback<ClientModels::UnlinkGooglePlayGamesServicesAccountResult> onSuccess, ErrorCallback onError) {
    WireClient::Call<ClientModels::UnlinkGooglePlayGamesServicesAccountResult>(
        "UnlinkGooglePlayGamesServicesAccount", "/Client/UnlinkGooglePlayGamesServicesAccount", SessionHeader::Client,
        request, request.AuthenticationContext, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::GetTime(ClientModels::GetTimeRequest request,
                               ResultCallback<ClientModels::GetTimeResult> onSuccess, ErrorCallback onError) {
    WireClient::Call<ClientModels::GetTimeResult>("GetTime", "/Client/GetTime", SessionHeader::Client, request,
                                                  request.AuthenticationContext, std::move(onSuccess),
                                                  std::move(onError));
}

bool PlayFabClientAPI::IsClientLoggedIn() {
    // A title server's sessions are known only to the server: the context's ticket is what the
    // client has of it.
    if (!PlayFabSettings::TitleServerUrl().empty()) return DefaultAuthenticationContext()->IsClientLoggedIn();
    return LocalTitle::IsLoggedIn();
}

std::shared_ptr<PlayFabAuthenticationContext> PlayFabClientAPI::DefaultAuthenticationContext() {
    return LocalTitle::DefaultContext();
}

void PlayFabClientAPI::ForgetAllCredentials() {
    LocalTitle::ForgetSession();
    Wire::WireClient::ForgetRemoteContexts();
}

void PlayFabClientAPI::UpdateUserData(ClientModels::UpdateUserDataRequest request,
                                      ResultCallback<ClientModels::UpdateUserDataResult> onSuccess,
                                      ErrorCallback onError) {
    WireClient::Call<ClientModels::UpdateUserDataResult>("UpdateUserData", "/Client/UpdateUserData",
                                                         SessionHeader::Client, request, request.AuthenticationContext,
                                                         std::move(onSuccess), std::move(onError));
}

}  // namespace PlayFab
