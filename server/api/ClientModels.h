#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/time/DateTime.h"

// The caller's credentials are the client's own (platform/playfab): a request carries them for
// the client's transport, which turns them into the session header; the title never reads them.
namespace PlayFab {
class PlayFabAuthenticationContext;
}  // namespace PlayFab

// Requests and results of the client API (the calls a player's device makes).
namespace PlayFab::ClientModels {

// The kinds of identity an account can log in with, by the service's numbers.
enum class LoginIdentityProvider : std::int32_t {
    Unknown = 0,
    PlayFab = 1,
    Custom = 2,
    GameCenter = 3,
    GooglePlay = 4,
    Steam = 5,
    XBoxLive = 6,
    PSN = 7,
    Kongregate = 8,
    Facebook = 9,
    IOSDevice = 10,
    AndroidDevice = 11,
    Twitch = 12,
    WindowsHello = 13,
    GameServer = 14,
    CustomServer = 15,
    NintendoSwitch = 16,
    FacebookInstantGames = 17,
    OpenIdConnect = 18,
    Apple = 19,
    NintendoSwitchAccount = 20,
    GooglePlayGames = 21,
};

// The provider's name as the service spells it ("AndroidDevice"); "Unknown" outside the list.
constexpr std::string_view LoginIdentityProviderName(LoginIdentityProvider provider) {
    switch (provider) {
        case LoginIdentityProvider::Unknown: return "Unknown";
        case LoginIdentityProvider::PlayFab: return "PlayFab";
        case LoginIdentityProvider::Custom: return "Custom";
        case LoginIdentityProvider::GameCenter: return "GameCenter";
        case LoginIdentityProvider::GooglePlay: return "GooglePlay";
        case LoginIdentityProvider::Steam: return "Steam";
        case LoginIdentityProvider::XBoxLive: return "XBoxLive";
        case LoginIdentityProvider::PSN: return "PSN";
        case LoginIdentityProvider::Kongregate: return "Kongregate";
        case LoginIdentityProvider::Facebook: return "Facebook";
        case LoginIdentityProvider::IOSDevice: return "IOSDevice";
        case LoginIdentityProvider::AndroidDevice: return "AndroidDevice";
        case LoginIdentityProvider::Twitch: return "Twitch";
        case LoginIdentityProvider::WindowsHello: return "WindowsHello";
        case LoginIdentityProvider::GameServer: return "GameServer";
        case LoginIdentityProvider::CustomServer: return "CustomServer";
        case LoginIdentityProvider::NintendoSwitch: return "NintendoSwitch";
        case LoginIdentityProvider::FacebookInstantGames: return "FacebookInstantGames";
        case LoginIdentityProvider::OpenIdConnect: return "OpenIdConnect";
        case LoginIdentityProvider::Apple: return "Apple";
        case LoginIdentityProvider::NintendoSwitchAccount: return "NintendoSwitchAccount";
        case LoginIdentityProvider::GooglePlayGames: return "GooglePlayGames";
    }
    return "Unknown";
}

// An entity of the title: the player's account is Type "title_player_account".
struct EntityKey {
    std::string Id;
    std::string Type;
    friend bool operator==(const EntityKey&, const EntityKey&) = default;
};

struct EntityTokenResponse {
    std::optional<EntityKey> Entity;
    std::string EntityToken;
    std::optional<Halvoran::DateTime> TokenExpiration;
};

enum class UserDataPermission { Private, Public };

struct UserDataRecord {
    std::string Value;
    Halvoran::DateTime LastUpdated;
    UserDataPermission Permission = UserDataPermission::Private;
};

// Which fields of the player's profile a login returns.
struct PlayerProfileViewConstraints {
    bool ShowAvatarUrl = false;
    bool ShowCreated = false;
    bool ShowDisplayName = false;
    bool ShowLastLogin = false;
    bool ShowLocations = false;
    bool ShowTags = false;
};

// What a login asks to receive with its result.
struct GetPlayerCombinedInfoRequestParams {
    bool GetPlayerProfile = false;
    // The profile's fields; without constraints only the player id.
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    bool GetTitleData = false;
    // Only these keys of the title data; all keys when empty.
    std::vector<std::string> TitleDataKeys;
    bool GetUserAccountInfo = false;
    bool GetUserData = false;
    // Only these keys; all keys when empty.
    std::vector<std::string> UserDataKeys;
    bool GetUserVirtualCurrency = false;
};

struct LocationModel {
    std::string City;
    std::string ContinentCode;
    std::string CountryCode;
    std::optional<double> Latitude;
    std::optional<double> Longitude;
};

struct TagModel {
    std::string TagValue;
};

// A player as others see him; the fields the constraints did not ask for stay empty.
struct PlayerProfileModel {
    std::string PlayerId;
    std::string TitleId;
    std::string DisplayName;
    std::string AvatarUrl;
    std::vector<LocationModel> Locations;
    std::optional<Halvoran::DateTime> Created;
    std::optional<Halvoran::DateTime> LastLogin;
    std::vector<TagModel> Tags;
};

struct VirtualCurrencyRechargeTime {
    std::int32_t RechargeMax = 0;
    Halvoran::DateTime RechargeTime;
    std::int32_t SecondsToRecharge = 0;
};

struct UserAndroidDeviceInfo {
    std::string AndroidDeviceId;
};

struct UserCustomIdInfo {
    std::string CustomId;
};

struct UserGoogleInfo {
    std::string GoogleId;
};

struct UserGooglePlayGamesInfo {
    std::string GooglePlayGamesPlayerId;
};

struct UserTitleInfo {
    std::string DisplayName;
    std::optional<Halvoran::DateTime> Created;
    std::optional<Halvoran::DateTime> LastLogin;
};

// The account and the identities linked to it; an identity that is not linked is absent.
struct UserAccountInfo {
    std::string PlayFabId;
    std::optional<Halvoran::DateTime> Created;
    std::optional<UserTitleInfo> TitleInfo;
    std::optional<UserAndroidDeviceInfo> AndroidDeviceInfo;
    std::optional<UserCustomIdInfo> CustomIdInfo;
    std::optional<UserGoogleInfo> GoogleInfo;
    std::optional<UserGooglePlayGamesInfo> GooglePlayGamesInfo;
};

// Each part is present only when the login asked for it.
struct GetPlayerCombinedInfoResultPayload {
    std::optional<UserAccountInfo> AccountInfo;
    std::optional<PlayerProfileModel> PlayerProfile;
    std::optional<std::map<std::string, std::string>> TitleData;
    std::optional<std::map<std::string, UserDataRecord>> UserData;
    std::uint32_t UserDataVersion = 0;
    std::optional<std::map<std::string, std::int32_t>> UserVirtualCurrency;
    std::optional<std::map<std::string, VirtualCurrencyRechargeTime>> UserVirtualCurrencyRechargeTimes;
};

struct Variable {
    std::string Name;
    std::string Value;
};

// The experiments' treatments the player is in; the same for a player on every login.
struct TreatmentAssignment {
    std::vector<Variable> Variables;
    std::vector<std::string> Variants;
};

struct LoginResult {
    // The context the login filled: the request's own, or the default one.
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
    std::optional<Halvoran::DateTime> LastLoginTime;
    std::optional<EntityTokenResponse> EntityToken;
    // Present only when the login asked for combined information.
    std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
    std::optional<ClientModels::TreatmentAssignment> TreatmentAssignment;
};

// Every login request: AuthenticationContext null logs the default context in; TitleId empty
// means the title of the client's settings.
struct LoginWithCustomIDRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string CustomId;
    bool CreateAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::string TitleId;
};

struct LoginWithAndroidDeviceIDRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string AndroidDeviceId;
    std::string AndroidDevice;
    std::string OS;
    bool CreateAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::string TitleId;
};

// ServerAuthCode is the one-time code the game services issued for the signed-in player.
struct LoginWithGooglePlayGamesServicesRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string ServerAuthCode;
    bool CreateAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::string TitleId;
};

struct LoginWithGoogleAccountRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string ServerAuthCode;
    bool CreateAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::string TitleId;
};

// Links: the identity joins the logged-in account. Held by another account it is refused,
// unless ForceLink moves it (which needs the same proof as a login).
struct LinkAndroidDeviceIDRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string AndroidDeviceId;
    std::string AndroidDevice;
    std::string OS;
    bool ForceLink = false;
};
struct LinkAndroidDeviceIDResult {};

// An empty AndroidDeviceId unlinks the device id the account has.
struct UnlinkAndroidDeviceIDRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string AndroidDeviceId;
};
struct UnlinkAndroidDeviceIDResult {};

struct LinkGoogleAccountRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string ServerAuthCode;
    bool ForceLink = false;
};
struct LinkGoogleAccountResult {};

struct UnlinkGoogleAccountRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
};
struct UnlinkGoogleAccountResult {};

struct LinkGooglePlayGamesServicesAccountRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string ServerAuthCode;
    bool ForceLink = false;
};
struct LinkGooglePlayGamesServicesAccountResult {};

struct UnlinkGooglePlayGamesServicesAccountRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
};
struct UnlinkGooglePlayGamesServicesAccountResult {};

struct GetTimeRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
};
struct GetTimeResult {
    // The title's clock, in UTC.
    Halvoran::DateTime Time;
};

// Sets the keys of Data and removes the keys of KeysToRemove, all in one change.
struct UpdateUserDataRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::map<std::string, std::string> Data;
    std::vector<std::string> KeysToRemove;
    std::optional<UserDataPermission> Permission;
};

struct UpdateUserDataResult {
    // Counts the changes of the player's user data.
    std::uint32_t DataVersion = 0;
};

// Changes one of the player's virtual currencies by a positive amount. The title refuses adding
// unless its switch allows it (a client must not mint currency) and subtracting beyond the balance.
struct AddUserVirtualCurrencyRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string VirtualCurrency;
    std::int32_t Amount = 0;
};
struct SubtractUserVirtualCurrencyRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string VirtualCurrency;
    std::int32_t Amount = 0;
};
struct ModifyUserVirtualCurrencyResult {
    std::string PlayFabId;
    std::string VirtualCurrency;
    std::int32_t BalanceChange = 0;
    // The balance after the change.
    std::int32_t Balance = 0;
};

// The name others see of the player; the title holds it to its length and characters.
struct UpdateUserTitleDisplayNameRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
    std::string DisplayName;
};

// The player's avatar: ImageUrl carries an avatar id of the title's, not a picture's address.
struct UpdateAvatarUrlRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string ImageUrl;
};
struct UpdateAvatarUrlResult {};

// A real-money purchase's receipt, as the store gave it to the device, for the title to check and
// grant once. The title answers a refused receipt too (Success false and a one-line Reason); a
// purchase token it granted before answers what it answered the first time.
struct ValidateGooglePlayPurchaseRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    // The store's receipt ("originalJson"), the exact bytes it signed.
    std::string ReceiptJson;
    // Base64, as the store gave it.
    std::string Signature;
    // The store's product id ("gp.bowling_gems_1").
    std::string ProductId;
    std::string PurchaseToken;
};
// How often an item can be consumed; an item without it is not consumable.
struct CatalogItemConsumableInfo {
    std::optional<std::uint32_t> UsageCount;
};

// What a bundle grants with it: virtual currencies by code.
struct CatalogItemBundleInfo {
    std::map<std::string, std::uint32_t> BundledVirtualCurrencies;
};

// One item of the title's catalogue. CustomData is a JSON object's text ("{}" at least).
struct CatalogItem {
    std::string ItemId;
    std::string CatalogVersion;
    // For an item sold for real money, the product id of the platform's store.
    std::string DisplayName;
    // By currency code; "RM" is the real-money price in cents, no wallet currency.
    std::map<std::string, std::uint32_t> VirtualCurrencyPrices;
    std::vector<std::string> Tags;
    std::string CustomData;
    std::optional<CatalogItemConsumableInfo> Consumable;
    std::optional<CatalogItemBundleInfo> Bundle;
};

// One item instance the player holds: a bought catalogue item awaiting its consumption.
struct ItemInstance {
    std::string ItemId;
    std::string ItemInstanceId;
    std::string CatalogVersion;
    std::string DisplayName;
    std::optional<Halvoran::DateTime> PurchaseDate;
    std::optional<std::int32_t> RemainingUses;
    // The currency and price the item was bought with ("RM" for a real-money purchase).
    std::string UnitCurrency;
    std::uint32_t UnitPrice = 0;
};

// CatalogVersion empty means the title's primary catalogue.
struct GetCatalogItemsRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string CatalogVersion;
};
struct GetCatalogItemsResult {
    std::vector<CatalogItem> Catalog;
};

struct GetUserInventoryRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
};
// The caller's own item instances and wallet.
struct GetUserInventoryResult {
    std::vector<ItemInstance> Inventory;
    std::map<std::string, std::int32_t> VirtualCurrency;
};

// Buys a catalogue item for virtual currency: Price must be the catalogue's price in that currency.
struct PurchaseItemRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string ItemId;
    std::string VirtualCurrency;
    std::int32_t Price = 0;
    std::string CatalogVersion;
};
// The instances granted (a bundle's currencies go straight to the wallet).
struct PurchaseItemResult {
    std::vector<ItemInstance> Items;
};

// Uses up ConsumeCount uses of one of the caller's item instances.
struct ConsumeItemRequest {
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string ItemInstanceId;
    std::int32_t ConsumeCount = 0;
};
struct ConsumeItemResult {
    std::string ItemInstanceId;
    std::int32_t RemainingUses = 0;
};

struct ValidateGooglePlayPurchaseResult {
    bool Success = false;
    std::string Reason;
    std::string ProductId;
    // The catalogue item granted ("gems_1").
    std::string ItemId;
    std::string PurchaseToken;
    std::string OrderId;
    // The item instances the purchase granted, the same on a repeat.
    std::vector<ItemInstance> Items;
};

}  // namespace PlayFab::ClientModels

namespace PlayFab {
using ClientModels::LoginIdentityProvider;
using ClientModels::LoginIdentityProviderName;
}  // namespace PlayFab
