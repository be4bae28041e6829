#include "platform/playfab/PlayFabClientAPI.h"

#include <utility>

#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabSettings.h"
#include "platform/playfab/wire/WireClient.h"

namespace PlayFab {

namespace {

using Wire::SessionHeader;
using Wire::WireClient;

// The client calls' path is their name under "/Client/", and they carry the client session of the
// request's own context.
template <typename Result, typename Request>
void ClientCall(std::string_view call, const Request& request, ResultCallback<Result> onSuccess,
                ErrorCallback onError) {
    WireClient::Call<Result>(call, "/Client/" + std::string(call), SessionHeader::Client, request,
                             request.AuthenticationContext, std::move(onSuccess), std::move(onError));
}

template <typename Request>
void ClientLogin(std::string_view call, const Request& request, ResultCallback<ClientModels::LoginResult> onSuccess,
                 ErrorCallback onError) {
    WireClient::Login(call, "/Client/" + std::string(call), request, std::move(onSuccess), std::move(onError));
}

}  // namespace

// Every call goes over the wire (see platform/playfab/wire): to the embedded title, or to a title
// server when the settings name one.
void PlayFabClientAPI::LoginWithCustomID(ClientModels::LoginWithCustomIDRequest request,
                                         ResultCallback<ClientModels::LoginResult> onSuccess, ErrorCallback onError) {
    ClientLogin("LoginWithCustomID", request, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::LoginWithAndroidDeviceID(ClientModels::LoginWithAndroidDeviceIDRequest request,
                                                ResultCallback<ClientModels::LoginResult> onSuccess,
                                                ErrorCallback onError) {
    ClientLogin("LoginWithAndroidDeviceID", request, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::LoginWithGooglePlayGamesServices(ClientModels::LoginWithGooglePlayGamesServicesRequest request,
                                                        ResultCallback<ClientModels::LoginResult> onSuccess,
                                                        ErrorCallback onError) {
    ClientLogin("LoginWithGooglePlayGamesServices", request, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::LoginWithGoogleAccount(ClientModels::LoginWithGoogleAccountRequest request,
                                              ResultCallback<ClientModels::LoginResult> onSuccess,
                                              ErrorCallback onError) {
    ClientLogin("LoginWithGoogleAccount", request, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::LinkAndroidDeviceID(ClientModels::LinkAndroidDeviceIDRequest request,
                                           ResultCallback<ClientModels::LinkAndroidDeviceIDResult> onSuccess,
                                           ErrorCallback onError) {
    ClientCall<ClientModels::LinkAndroidDeviceIDResult>("LinkAndroidDeviceID", request, std::move(onSuccess),
                                                        std::move(onError));
}

void PlayFabClientAPI::LinkGoogleAccount(ClientModels::LinkGoogleAccountRequest request,
                                         ResultCallback<ClientModels::LinkGoogleAccountResult> onSuccess,
                                         ErrorCallback onError) {
    ClientCall<ClientModels::LinkGoogleAccountResult>("LinkGoogleAccount", request, std::move(onSuccess),
                                                      std::move(onError));
}

void PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(
    ClientModels::LinkGooglePlayGamesServicesAccountRequest request,
    ResultCallback<ClientModels::LinkGooglePlayGamesServicesAccountResult> onSuccess, ErrorCallback onError) {
    ClientCall<ClientModels::LinkGooglePlayGamesServicesAccountResult>(
        "LinkGooglePlayGamesServicesAccount", request, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::UnlinkAndroidDeviceID(ClientModels::UnlinkAndroidDeviceIDRequest request,
                                             ResultCallback<ClientModels::UnlinkAndroidDeviceIDResult> onSuccess,
                                             ErrorCallback onError) {
    ClientCall<ClientModels::UnlinkAndroidDeviceIDResult>("UnlinkAndroidDeviceID", request, std::move(onSuccess),
                                                          std::move(onError));
}

void PlayFabClientAPI::UnlinkGoogleAccount(ClientModels::UnlinkGoogleAccountRequest request,
                                           ResultCallback<ClientModels::UnlinkGoogleAccountResult> onSuccess,
                                           ErrorCallback onError) {
    ClientCall<ClientModels::UnlinkGoogleAccountResult>("UnlinkGoogleAccount", request, std::move(onSuccess),
                                                        std::move(onError));
}

void PlayFabClientAPI::UnlinkGooglePlayGamesServicesAccount(
    ClientModels::UnlinkGooglePlayGamesServicesAccountRequest request,
    ResultCallback<ClientModels::UnlinkGooglePlayGamesServicesAccountResult> onSuccess, ErrorCallback onError) {
    ClientCall<ClientModels::UnlinkGooglePlayGamesServicesAccountResult>(
        "UnlinkGooglePlayGamesServicesAccount", request, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::GetTime(ClientModels::GetTimeRequest request,
                               ResultCallback<ClientModels::GetTimeResult> onSuccess, ErrorCallback onError) {
    ClientCall<ClientModels::GetTimeResult>("GetTime", request, std::move(onSuccess), std::move(onError));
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

void PlayFabClientAPI::AddUserVirtualCurrency(ClientModels::AddUserVirtualCurrencyRequest request,
                                              ResultCallback<ClientModels::ModifyUserVirtualCurrencyResult> onSuccess,
                                              ErrorCallback onError) {
    ClientCall<ClientModels::ModifyUserVirtualCurrencyResult>("AddUserVirtualCurrency", request, std::move(onSuccess),
                                                              std::move(onError));
}

void PlayFabClientAPI::SubtractUserVirtualCurrency(
    ClientModels::SubtractUserVirtualCurrencyRequest request,
    ResultCallback<ClientModels::ModifyUserVirtualCurrencyResult> onSuccess, ErrorCallback onError) {
    ClientCall<ClientModels::ModifyUserVirtualCurrencyResult>("SubtractUserVirtualCurrency", request,
                                                              std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::UpdateUserData(ClientModels::UpdateUserDataRequest request,
                                      ResultCallback<ClientModels::UpdateUserDataResult> onSuccess,
                                      ErrorCallback onError) {
    ClientCall<ClientModels::UpdateUserDataResult>("UpdateUserData", request, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::UpdateUserTitleDisplayName(
    ClientModels::UpdateUserTitleDisplayNameRequest request,
    ResultCallback<ClientModels::UpdateUserTitleDisplayNameResult> onSuccess, ErrorCallback onError) {
    ClientCall<ClientModels::UpdateUserTitleDisplayNameResult>("UpdateUserTitleDisplayName", request,
                                                               std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::UpdateAvatarUrl(ClientModels::UpdateAvatarUrlRequest request,
                                       ResultCallback<ClientModels::UpdateAvatarUrlResult> onSuccess,
                                       ErrorCallback onError) {
    ClientCall<ClientModels::UpdateAvatarUrlResult>("UpdateAvatarUrl", request, std::move(onSuccess),
                                                    std::move(onError));
}

void PlayFabClientAPI::ValidateGooglePlayPurchase(
    ClientModels::ValidateGooglePlayPurchaseRequest request,
    ResultCallback<ClientModels::ValidateGooglePlayPurchaseResult> onSuccess, ErrorCallback onError) {
    ClientCall<ClientModels::ValidateGooglePlayPurchaseResult>("ValidateGooglePlayPurchase", request,
                                                               std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::GetCatalogItems(ClientModels::GetCatalogItemsRequest request,
                                       ResultCallback<ClientModels::GetCatalogItemsResult> onSuccess,
                                       ErrorCallback onError) {
    ClientCall<ClientModels::GetCatalogItemsResult>("GetCatalogItems", request, std::move(onSuccess),
                                                    std::move(onError));
}

void PlayFabClientAPI::GetUserInventory(ClientModels::GetUserInventoryRequest request,
                                        ResultCallback<ClientModels::GetUserInventoryResult> onSuccess,
                                        ErrorCallback onError) {
    ClientCall<ClientModels::GetUserInventoryResult>("GetUserInventory", request, std::move(onSuccess),
                                                     std::move(onError));
}

void PlayFabClientAPI::PurchaseItem(ClientModels::PurchaseItemRequest request,
                                    ResultCallback<ClientModels::PurchaseItemResult> onSuccess, ErrorCallback onError) {
    ClientCall<ClientModels::PurchaseItemResult>("PurchaseItem", request, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::ConsumeItem(ClientModels::ConsumeItemRequest request,
                                   ResultCallback<ClientModels::ConsumeItemResult> onSuccess, ErrorCallback onError) {
    ClientCall<ClientModels::ConsumeItemResult>("ConsumeItem", request, std::move(onSuccess), std::move(onError));
}

}  // namespace PlayFab
