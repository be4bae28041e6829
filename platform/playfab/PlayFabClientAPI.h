#pragma once

#include <functional>
#include <memory>

#include "platform/playfab/PlayFabAuthenticationContext.h"
#include "server/api/ClientModels.h"
#include "server/api/PlayFabError.h"

namespace PlayFab {

using ErrorCallback = std::function<void(const PlayFabError& error)>;
template <typename Result>
using ResultCallback = std::function<void(const Result& result)>;

// The client API: the calls a player's device makes. Every answer arrives later on the main
// thread (see LocalTitle), through exactly one of the two callbacks; either may be empty.
//
// Every request carries an optional AuthenticationContext: none means the client's default
// context. A login fills the context it was given, so a login in a separate context has a
// session of its own and the default one stays logged in; the other calls run as the player
// of their context and answer NotAuthenticated when it is not logged in.
class PlayFabClientAPI {
public:
    // Logs in with an identity of the game's choosing; with CreateAccount an unknown identity
    // gets a new account (NewlyCreated), without it the answer is AccountNotFound.
    static void LoginWithCustomID(ClientModels::LoginWithCustomIDRequest request,
                                  ResultCallback<ClientModels::LoginResult> onSuccess, ErrorCallback onError);
    static void LoginWithAndroidDeviceID(ClientModels::LoginWithAndroidDeviceIDRequest request,
                                         ResultCallback<ClientModels::LoginResult> onSuccess, ErrorCallback onError);
    // The two Google logins prove their identity with a server auth code of the game services:
    // a forged, used or expired code, or one of another kind of identity, is refused
    // (InvalidGoogleToken), as is a TitleId other than this title's (InvalidTitleId).
    static void LoginWithGooglePlayGamesServices(ClientModels::LoginWithGooglePlayGamesServicesRequest request,
                                                 ResultCallback<ClientModels::LoginResult> onSuccess,
                                                 ErrorCallback onError);
    static void LoginWithGoogleAccount(ClientModels::LoginWithGoogleAccountRequest request,
                                       ResultCallback<ClientModels::LoginResult> onSuccess, ErrorCallback onError);

    // Links an identity to the context's account. One held by another account is refused with
    // LinkedAccountAlreadyClaimed (Google identities) or LinkedIdentifierAlreadyClaimed (device
    // ids), unless ForceLink moves it; one the account already has with another value of that
    // kind answers AccountAlreadyLinked.
    static void LinkAndroidDeviceID(ClientModels::LinkAndroidDeviceIDRequest request,
                                    ResultCallback<ClientModels::LinkAndroidDeviceIDResult> onSuccess,
                                    ErrorCallback onError);
    static void LinkGoogleAccount(ClientModels::LinkGoogleAccountRequest request,
                                  ResultCallback<ClientModels::LinkGoogleAccountResult> onSuccess,
                                  ErrorCallback onError);
    static void LinkGooglePlayGamesServicesAccount(
        ClientModels::LinkGooglePlayGamesServicesAccountRequest request,
        ResultCallback<ClientModels::LinkGooglePlayGamesServicesAccountResult> onSuccess, ErrorCallback onError);
    // Unlinks the identity from the context's own account; AccountNotLinked when it has none,
    // NotAuthorized when it is the account's last identity (nothing would log in to it again).
    static void UnlinkAndroidDeviceID(ClientModels::UnlinkAndroidDeviceIDRequest request,
                                      ResultCallback<ClientModels::UnlinkAndroidDeviceIDResult> onSuccess,
                                      ErrorCallback onError);
    static void UnlinkGoogleAccount(ClientModels::UnlinkGoogleAccountRequest request,
                                    ResultCallback<ClientModels::UnlinkGoogleAccountResult> onSuccess,
                                    ErrorCallback onError);
    static void UnlinkGooglePlayGamesServicesAccount(
        ClientModels::UnlinkGooglePlayGamesServicesAccountRequest request,
        ResultCallback<ClientModels::UnlinkGooglePlayGamesServicesAccountResult> onSuccess, ErrorCallback onError);

    // The title's clock.
    static void GetTime(ClientModels::GetTimeRequest request, ResultCallback<ClientModels::GetTimeResult> onSuccess,
                        ErrorCallback onError);

    // Whether the default context is logged in.
    static bool IsClientLoggedIn();
    // The context of the calls that name none.
    static std::shared_ptr<PlayFabAuthenticationContext> DefaultAuthenticationContext();
    // Forgets the credentials of every context, the default one and the separate ones: their
    // sessions end.
    static void ForgetAllCredentials();

    // Changes one of the player's virtual currencies on the title. Adding is refused
    // (APINotEnabledForGameClientAccess) unless the title allows clients to add; subtracting
    // beyond the balance is refused (InsufficientFunds). The answer carries the new balance.
    static void AddUserVirtualCurrency(ClientModels::AddUserVirtualCurrencyRequest request,
                                       ResultCallback<ClientModels::ModifyUserVirtualCurrencyResult> onSuccess,
                                       ErrorCallback onError);
    static void SubtractUserVirtualCurrency(ClientModels::SubtractUserVirtualCurrencyRequest request,
                                            ResultCallback<ClientModels::ModifyUserVirtualCurrencyResult> onSuccess,
                                            ErrorCallback onError);

    // Changes the logged-in player's user data.
    static void UpdateUserData(ClientModels::UpdateUserDataRequest request,
                               ResultCallback<ClientModels::UpdateUserDataResult> onSuccess, ErrorCallback onError);

    // The name and avatar others see. The title refuses (InvalidParams) a name outside its
    // length or with control characters, and an ImageUrl that is none of its avatar ids.
    static void UpdateUserTitleDisplayName(ClientModels::UpdateUserTitleDisplayNameRequest request,
                                           ResultCallback<ClientModels::UpdateUserTitleDisplayNameResult> onSuccess,
                                           ErrorCallback onError);
    static void UpdateAvatarUrl(ClientModels::UpdateAvatarUrlRequest request,
                                ResultCallback<ClientModels::UpdateAvatarUrlResult> onSuccess, ErrorCallback onError);

    // Hands a real-money purchase's receipt to the title, which checks the store's signature and
    // grants the purchase once. A receipt the title refuses answers onSuccess with Success false
    // and its Reason; onError means the title was not reached or the context is not logged in,
    // and the purchase is still to be validated.
    static void ValidateGooglePlayPurchase(ClientModels::ValidateGooglePlayPurchaseRequest request,
                                           ResultCallback<ClientModels::ValidateGooglePlayPurchaseResult> onSuccess,
                                           ErrorCallback onError);

    // The title's catalogue: every item with its prices, tags, custom data and bundle.
    static void GetCatalogItems(ClientModels::GetCatalogItemsRequest request,
                                ResultCallback<ClientModels::GetCatalogItemsResult> onSuccess, ErrorCallback onError);
    // The context's own item instances and wallet; changes nothing.
    static void GetUserInventory(ClientModels::GetUserInventoryRequest request,
                                 ResultCallback<ClientModels::GetUserInventoryResult> onSuccess,
                                 ErrorCallback onError);
    // Buys a catalogue item for virtual currency in one step: a price other than the catalogue's
    // is refused (WrongPrice), as is an unknown item or currency (ItemNotFound, InvalidVirtualCurrency)
    // and a price over the balance (InsufficientFunds).
    static void PurchaseItem(ClientModels::PurchaseItemRequest request,
                             ResultCallback<ClientModels::PurchaseItemResult> onSuccess, ErrorCallback onError);
    // Uses up one of the context's own item instances; another's instance, or one without the uses
    // asked for, is refused (NoRemainingUses, ItemNotFound).
    static void ConsumeItem(ClientModels::ConsumeItemRequest request,
                            ResultCallback<ClientModels::ConsumeItemResult> onSuccess, ErrorCallback onError);
};

}  // namespace PlayFab
