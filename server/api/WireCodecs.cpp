/*
 * Turns the PlayFab request and result models into JSON and back, and wraps them in the envelope
 * that carries either data or an error. The to_json and from_json pairs lean on two small helpers,
 * Read and Write, which settle what a missing, null or unset member means. Outgoing data ends in
 * EncodeSuccess or EncodeError; an incoming body goes through DecodeWrapper, which yields the data
 * tree for the from_json functions or a PlayFabError. Cloud function results are spliced in and
 * cut out as raw text instead. Model readers report bad input by throwing, while the answer
 * decoders turn it into PlayFabError values.
 */
#include "server/api/WireCodecs.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace nlohmann {
// Teaches the JSON library to store a DateTime as a string, so models can hold one directly, in an
// optional or in a container. The specialization has to come before the first model that converts
// a DateTime, or the library would look for another conversion there.
template <>
struct adl_serializer<Halvoran::DateTime> {
    template <typename BasicJson>
    static void to_json(BasicJson& out, const Halvoran::DateTime& value) {
        out = PlayFab::Wire::FormatDateTime(value);
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& in, Halvoran::DateTime& value) {
        // get_ref borrows the string without copying it and throws a type error when the member is
        // not a string. ParseDateTime throws a json exception too, so a handler for
        // json::exception catches both failures.
        value = PlayFab::Wire::ParseDateTime(in.template get_ref<const std::string&>());
    }
};
}  // namespace nlohmann

namespace {

using json = nlohmann::ordered_json;

// Reads a member that may be missing. A missing or null member leaves the field as it was, so a
// freshly made model keeps its default; a member of the wrong type still throws. The library's
// find gives end() on a value that is not an object, so such a value reads as if it had no
// members.
template <typename T>
void Read(const json& in, const char* name, T& field) {
    if (const auto found = in.find(name); found != in.end() && !found->is_null()) found->get_to(field);
}

// Overload ranking picks this more specialized form for optional fields. It does not reset the
// optional when the member is missing or null: reading into a reused model can leave an earlier
// value in place.
template <typename T>
void Read(const json& in, const char* name, std::optional<T>& field) {
    if (const auto found = in.find(name); found != in.end() && !found->is_null()) field = found->get<T>();
}

// An unset optional adds no key at all, not a null, which matches how Read treats absence. Since
// nothing is touched in that case, the caller must already have made out an object, or a model
// with only unset fields would go out as null.
template <typename T>
void Write(json& out, const char* name, const std::optional<T>& field) {
    if (field) out[name] = *field;
}

}  // namespace

namespace PlayFab::ClientModels {

// The models inside the requests and results; found by argument-dependent lookup, so not in an
// unnamed namespace.

void to_json(json& out, const UserDataPermission& value) {
    // Any value other than Public is written as "Private", so an unexpected enum value falls to
    // the narrower permission.
    out = value == UserDataPermission::Public ? "Public" : "Private";
}
// Stricter than the plain models: the spelling must match exactly, so "public" throws. This is
// reached only when the member is present and not null, because Read filters out the other cases
// first.
void from_json(const json& in, UserDataPermission& value) {
    const auto& text = in.get_ref<const std::string&>();
    if (text == "Public") {
        value = UserDataPermission::Public;
    } else if (text == "Private") {
        value = UserDataPermission::Private;
    } else {
        // Uses the library's own exception type and its id for other errors, so that callers
        // catching json::exception need no separate case for a bad permission.
        throw json::other_error::create(501, "unknown user data permission '" + text + "'", &in);
    }
}

void to_json(json& out, const EntityTokenResponse& value) {
    // Assigning an empty object discards whatever out held and fixes the type before Write adds
    // members. The ordered JSON type keeps members in the order they are added, so here Entity,
    // when set, comes before EntityToken.
    out = json::object();
    Write(out, "Entity", value.Entity);
    out["EntityToken"] = value.EntityToken;
    Write(out, "TokenExpiration", value.TokenExpiration);
}
void from_json(const json& in, EntityTokenResponse& value) {
    Read(in, "Entity", value.Entity);
    Read(in, "EntityToken", value.EntityToken);
    Read(in, "TokenExpiration", value.TokenExpiration);
}

void to_json(json& out, const UserDataRecord& value) {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object. An
    // element of another shape would silently turn the whole list into an array, so keep each
    // entry a name and a value.
    out = {{"Value", value.Value}, {"LastUpdated", value.LastUpdated}, {"Permission", value.Permission}};
}
void from_json(const json& in, UserDataRecord& value) {
    Read(in, "Value", value.Value);
    Read(in, "LastUpdated", value.LastUpdated);
    Read(in, "Permission", value.Permission);
}

void to_json(json& out, const PlayerProfileViewConstraints& value) {
    out = {{"ShowAvatarUrl", value.ShowAvatarUrl},     {"ShowCreated", value.ShowCreated},
           {"ShowDisplayName", value.ShowDisplayName}, {"ShowLastLogin", value.ShowLastLogin},
           {"ShowLocations", value.ShowLocations},     {"ShowTags", value.ShowTags}};
}
void from_json(const json& in, PlayerProfileViewConstraints& value) {
    Read(in, "ShowAvatarUrl", value.ShowAvatarUrl);
    Read(in, "ShowCreated", value.ShowCreated);
    Read(in, "ShowDisplayName", value.ShowDisplayName);
    Read(in, "ShowLastLogin", value.ShowLastLogin);
    Read(in, "ShowLocations", value.ShowLocations);
    Read(in, "ShowTags", value.ShowTags);
}

void to_json(json& out, const LocationModel& value) {
    out = {{"City", value.City}, {"ContinentCode", value.ContinentCode}, {"CountryCode", value.CountryCode}};
    // Coordinates are optional so that an unknown position differs from a real 0: an unset
    // Latitude writes no key, while a set 0 writes "Latitude":0 and is read back as set.
    Write(out, "Latitude", value.Latitude);
    Write(out, "Longitude", value.Longitude);
}
void from_json(const json& in, LocationModel& value) {
    Read(in, "City", value.City);
    Read(in, "ContinentCode", value.ContinentCode);
    Read(in, "CountryCode", value.CountryCode);
    Read(in, "Latitude", value.Latitude);
    Read(in, "Longitude", value.Longitude);
}

void to_json(json& out, const TagModel& value) { out = {{"TagValue", value.TagValue}}; }
void from_json(const json& in, TagModel& value) { Read(in, "TagValue", value.TagValue); }

void to_json(json& out, const PlayerProfileModel& value) {
    out = {{"PlayerId", value.PlayerId},   {"TitleId", value.TitleId},     {"DisplayName", value.DisplayName},
           {"AvatarUrl", value.AvatarUrl}, {"Locations", value.Locations}, {"Tags", value.Tags}};
    // Optional members are added after the braced list, because that assignment replaces the whole
    // of out. Moving a Write above it would lose the member.
    Write(out, "Created", value.Created);
    Write(out, "LastLogin", value.LastLogin);
}
void from_json(const json& in, PlayerProfileModel& value) {
    Read(in, "PlayerId", value.PlayerId);
    Read(in, "TitleId", value.TitleId);
    Read(in, "DisplayName", value.DisplayName);
    Read(in, "AvatarUrl", value.AvatarUrl);
    Read(in, "Locations", value.Locations);
    Read(in, "Created", value.Created);
    Read(in, "LastLogin", value.LastLogin);
    Read(in, "Tags", value.Tags);
}

void to_json(json& out, const VirtualCurrencyRechargeTime& value) {
    out = {{"RechargeMax", value.RechargeMax},
           {"RechargeTime", value.RechargeTime},
           {"SecondsToRecharge", value.SecondsToRecharge}};
}
void from_json(const json& in, VirtualCurrencyRechargeTime& value) {
    Read(in, "RechargeMax", value.RechargeMax);
    Read(in, "RechargeTime", value.RechargeTime);
    Read(in, "SecondsToRecharge", value.SecondsToRecharge);
}

void to_json(json& out, const UserAndroidDeviceInfo& value) { out = {{"AndroidDeviceId", value.AndroidDeviceId}}; }
void from_json(const json& in, UserAndroidDeviceInfo& value) { Read(in, "AndroidDeviceId", value.AndroidDeviceId); }
void to_json(json& out, const UserCustomIdInfo& value) { out = {{"CustomId", value.CustomId}}; }
void from_json(const json& in, UserCustomIdInfo& value) { Read(in, "CustomId", value.CustomId); }
void to_json(json& out, const UserGoogleInfo& value) { out = {{"GoogleId", value.GoogleId}}; }
void from_json(const json& in, UserGoogleInfo& value) { Read(in, "GoogleId", value.GoogleId); }
void to_json(json& out, const UserGooglePlayGamesInfo& value) {
    out = {{"GooglePlayGamesPlayerId", value.GooglePlayGamesPlayerId}};
}
void from_json(const json& in, UserGooglePlayGamesInfo& value) {
    Read(in, "GooglePlayGamesPlayerId", value.GooglePlayGamesPlayerId);
}

void to_json(json& out, const UserTitleInfo& value) {
    out = {{"DisplayName", value.DisplayName}};
    Write(out, "Created", value.Created);
    Write(out, "LastLogin", value.LastLogin);
}
void from_json(const json& in, UserTitleInfo& value) {
    Read(in, "DisplayName", value.DisplayName);
    Read(in, "Created", value.Created);
    Read(in, "LastLogin", value.LastLogin);
}

void to_json(json& out, const UserAccountInfo& value) {
    // The id is written even when empty, while each linked account part appears only when set. A
    // reader can therefore take the absence of, say, GoogleInfo as no such part, without looking
    // inside it.
    out = {{"PlayFabId", value.PlayFabId}};
    Write(out, "Created", value.Created);
    Write(out, "TitleInfo", value.TitleInfo);
    Write(out, "AndroidDeviceInfo", value.AndroidDeviceInfo);
    Write(out, "CustomIdInfo", value.CustomIdInfo);
    Write(out, "GoogleInfo", value.GoogleInfo);
    Write(out, "GooglePlayGamesInfo", value.GooglePlayGamesInfo);
}
void from_json(const json& in, UserAccountInfo& value) {
    Read(in, "PlayFabId", value.PlayFabId);
    Read(in, "Created", value.Created);
    Read(in, "TitleInfo", value.TitleInfo);
    Read(in, "AndroidDeviceInfo", value.AndroidDeviceInfo);
    Read(in, "CustomIdInfo", value.CustomIdInfo);
    Read(in, "GoogleInfo", value.GoogleInfo);
    Read(in, "GooglePlayGamesInfo", value.GooglePlayGamesInfo);
}

void to_json(json& out, const GetPlayerCombinedInfoResultPayload& value) {
    // Only the version is written unconditionally. A section that is set but has no entries still
    // goes out, and Read then sets the optional, so a section left unset stays distinct from one
    // that was filled and found empty.
    out = {{"UserDataVersion", value.UserDataVersion}};
    Write(out, "AccountInfo", value.AccountInfo);
    Write(out, "PlayerProfile", value.PlayerProfile);
    Write(out, "TitleData", value.TitleData);
    Write(out, "UserData", value.UserData);
    Write(out, "UserVirtualCurrency", value.UserVirtualCurrency);
    Write(out, "UserVirtualCurrencyRechargeTimes", value.UserVirtualCurrencyRechargeTimes);
}
void from_json(const json& in, GetPlayerCombinedInfoResultPayload& value) {
    // Read leaves the version alone when it is missing, as it does the optional sections, so a
    // payload of {} decodes without an error and leaves the model unchanged.
    Read(in, "UserDataVersion", value.UserDataVersion);
    Read(in, "AccountInfo", value.AccountInfo);
    Read(in, "PlayerProfile", value.PlayerProfile);
    Read(in, "TitleData", value.TitleData);
    Read(in, "UserData", value.UserData);
    Read(in, "UserVirtualCurrency", value.UserVirtualCurrency);
    Read(in, "UserVirtualCurrencyRechargeTimes", value.UserVirtualCurrencyRechargeTimes);
}

void to_json(json& out, const Variable& value) { out = {{"Name", value.Name}, {"Value", value.Value}}; }
void from_json(const json& in, Variable& value) {
    Read(in, "Name", value.Name);
    Read(in, "Value", value.Value);
}

void to_json(json& out, const TreatmentAssignment& value) {
    out = {{"Variables", value.Variables}, {"Variants", value.Variants}};
}
void from_json(const json& in, TreatmentAssignment& value) {
    Read(in, "Variables", value.Variables);
    Read(in, "Variants", value.Variants);
}

// The fields every login request shares.
template <typename Request>
void WriteLogin(json& out, const Request& value) {
    // Adds to the object the caller has already built, so the login's own fields must be assigned
    // first. The template accepts any request type that has these three fields, with
    // InfoRequestParameters being an optional.
    out["CreateAccount"] = value.CreateAccount;
    Write(out, "InfoRequestParameters", value.InfoRequestParameters);
    out["TitleId"] = value.TitleId;
}
template <typename Request>
void ReadLogin(const json& in, Request& value) {
    // Nothing here is required: a login without TitleId decodes, and the field keeps the value it
    // had. Whoever handles the request has to judge whether that is acceptable.
    Read(in, "CreateAccount", value.CreateAccount);
    Read(in, "InfoRequestParameters", value.InfoRequestParameters);
    Read(in, "TitleId", value.TitleId);
}

void to_json(json& out, const EntityKey& value) { out = {{"Id", value.Id}, {"Type", value.Type}}; }
// Tolerates a missing Id or Type, unlike the reader of the DataModels key of the same shape, which
// throws for either.
void from_json(const json& in, EntityKey& value) {
    Read(in, "Id", value.Id);
    Read(in, "Type", value.Type);
}

void to_json(json& out, const GetPlayerCombinedInfoRequestParams& value) {
    out = {{"GetPlayerProfile", value.GetPlayerProfile},
           {"GetTitleData", value.GetTitleData},
           {"TitleDataKeys", value.TitleDataKeys},
           {"GetUserAccountInfo", value.GetUserAccountInfo},
           {"GetUserData", value.GetUserData},
           {"UserDataKeys", value.UserDataKeys},
           {"GetUserVirtualCurrency", value.GetUserVirtualCurrency}};
    // Written last though it is read second. Readers look members up by name, so the order of the
    // keys affects only the text.
    Write(out, "ProfileConstraints", value.ProfileConstraints);
}
void from_json(const json& in, GetPlayerCombinedInfoRequestParams& value) {
    Read(in, "GetPlayerProfile", value.GetPlayerProfile);
    Read(in, "ProfileConstraints", value.ProfileConstraints);
    Read(in, "GetTitleData", value.GetTitleData);
    Read(in, "TitleDataKeys", value.TitleDataKeys);
    Read(in, "GetUserAccountInfo", value.GetUserAccountInfo);
    Read(in, "GetUserData", value.GetUserData);
    Read(in, "UserDataKeys", value.UserDataKeys);
    Read(in, "GetUserVirtualCurrency", value.GetUserVirtualCurrency);
}

void to_json(json& out, const LoginResult& value) {
    out = {
        {"PlayFabId", value.PlayFabId}, {"SessionTicket", value.SessionTicket}, {"NewlyCreated", value.NewlyCreated}};
    Write(out, "LastLoginTime", value.LastLoginTime);
    Write(out, "EntityToken", value.EntityToken);
    Write(out, "InfoResultPayload", value.InfoResultPayload);
    Write(out, "TreatmentAssignment", value.TreatmentAssignment);
}
// Every member is read leniently, even PlayFabId and SessionTicket. A successful decode therefore
// does not prove that a session ticket came with the answer; it may still hold its initial value.
void from_json(const json& in, LoginResult& value) {
    Read(in, "PlayFabId", value.PlayFabId);
    Read(in, "SessionTicket", value.SessionTicket);
    Read(in, "NewlyCreated", value.NewlyCreated);
    Read(in, "LastLoginTime", value.LastLoginTime);
    Read(in, "EntityToken", value.EntityToken);
    Read(in, "InfoResultPayload", value.InfoResultPayload);
    Read(in, "TreatmentAssignment", value.TreatmentAssignment);
}

void to_json(json& out, const LoginWithCustomIDRequest& value) {
    out = {{"CustomId", value.CustomId}};
    // Must follow the assignment above, which would otherwise wipe the shared login fields. The
    // other login requests use the same order.
    WriteLogin(out, value);
}
void from_json(const json& in, LoginWithCustomIDRequest& value) {
    Read(in, "CustomId", value.CustomId);
    ReadLogin(in, value);
}

void to_json(json& out, const LoginWithAndroidDeviceIDRequest& value) {
    out = {{"AndroidDeviceId", value.AndroidDeviceId}, {"AndroidDevice", value.AndroidDevice}, {"OS", value.OS}};
    WriteLogin(out, value);
}
void from_json(const json& in, LoginWithAndroidDeviceIDRequest& value) {
    Read(in, "AndroidDeviceId", value.AndroidDeviceId);
    Read(in, "AndroidDevice", value.AndroidDevice);
    Read(in, "OS", value.OS);
    ReadLogin(in, value);
}

void to_json(json& out, const LoginWithGooglePlayGamesServicesRequest& value) {
    out = {{"ServerAuthCode", value.ServerAuthCode}};
    WriteLogin(out, value);
}
void from_json(const json& in, LoginWithGooglePlayGamesServicesRequest& value) {
    Read(in, "ServerAuthCode", value.ServerAuthCode);
    ReadLogin(in, value);
}

void to_json(json& out, const LoginWithGoogleAccountRequest& value) {
    out = {{"ServerAuthCode", value.ServerAuthCode}};
    WriteLogin(out, value);
}
void from_json(const json& in, LoginWithGoogleAccountRequest& value) {
    Read(in, "ServerAuthCode", value.ServerAuthCode);
    ReadLogin(in, value);
}

void to_json(json& out, const LinkAndroidDeviceIDRequest& value) {
    out = {{"AndroidDeviceId", value.AndroidDeviceId},
           {"AndroidDevice", value.AndroidDevice},
           {"OS", value.OS},
           {"ForceLink", value.ForceLink}};
}
void from_json(const json& in, LinkAndroidDeviceIDRequest& value) {
    Read(in, "AndroidDeviceId", value.AndroidDeviceId);
    Read(in, "AndroidDevice", value.AndroidDevice);
    Read(in, "OS", value.OS);
    Read(in, "ForceLink", value.ForceLink);
}

void to_json(json& out, const UnlinkAndroidDeviceIDRequest& value) {
    out = json::object();
    // An empty id means that no device is named, so the key is left out. The reader then leaves
    // the field alone, and an empty id survives the round trip as an empty one.
    if (!value.AndroidDeviceId.empty()) out["AndroidDeviceId"] = value.AndroidDeviceId;
}
void from_json(const json& in, UnlinkAndroidDeviceIDRequest& value) {
    Read(in, "AndroidDeviceId", value.AndroidDeviceId);
}

void to_json(json& out, const LinkGoogleAccountRequest& value) {
    out = {{"ServerAuthCode", value.ServerAuthCode}, {"ForceLink", value.ForceLink}};
}
void from_json(const json& in, LinkGoogleAccountRequest& value) {
    Read(in, "ServerAuthCode", value.ServerAuthCode);
    Read(in, "ForceLink", value.ForceLink);
}

void to_json(json& out, const LinkGooglePlayGamesServicesAccountRequest& value) {
    out = {{"ServerAuthCode", value.ServerAuthCode}, {"ForceLink", value.ForceLink}};
}
void from_json(const json& in, LinkGooglePlayGamesServicesAccountRequest& value) {
    Read(in, "ServerAuthCode", value.ServerAuthCode);
    Read(in, "ForceLink", value.ForceLink);
}

// Models without fields are written as an explicit empty object, since out would otherwise be left
// a null value and go out as null. Their readers ignore the input altogether, so extra members, or
// even a value that is not an object, cause no error.
void to_json(json& out, const UnlinkGoogleAccountRequest&) { out = json::object(); }
void from_json(const json&, UnlinkGoogleAccountRequest&) {}
void to_json(json& out, const UnlinkGooglePlayGamesServicesAccountRequest&) { out = json::object(); }
void from_json(const json&, UnlinkGooglePlayGamesServicesAccountRequest&) {}
void to_json(json& out, const LinkAndroidDeviceIDResult&) { out = json::object(); }
void from_json(const json&, LinkAndroidDeviceIDResult&) {}
void to_json(json& out, const UnlinkAndroidDeviceIDResult&) { out = json::object(); }
void from_json(const json&, UnlinkAndroidDeviceIDResult&) {}
void to_json(json& out, const LinkGoogleAccountResult&) { out = json::object(); }
void from_json(const json&, LinkGoogleAccountResult&) {}
void to_json(json& out, const UnlinkGoogleAccountResult&) { out = json::object(); }
void from_json(const json&, UnlinkGoogleAccountResult&) {}
void to_json(json& out, const LinkGooglePlayGamesServicesAccountResult&) { out = json::object(); }
void from_json(const json&, LinkGooglePlayGamesServicesAccountResult&) {}
void to_json(json& out, const UnlinkGooglePlayGamesServicesAccountResult&) { out = json::object(); }
void from_json(const json&, UnlinkGooglePlayGamesServicesAccountResult&) {}
void to_json(json& out, const AddUserVirtualCurrencyRequest& value) {
    out = {{"VirtualCurrency", value.VirtualCurrency}, {"Amount", value.Amount}};
}
void from_json(const json& in, AddUserVirtualCurrencyRequest& value) {
    // Currency changes use at() where most models use Read: a missing member throws out_of_range
    // and a null one throws a type error. A default currency or amount is thus never taken for
    // what the caller sent.
    in.at("VirtualCurrency").get_to(value.VirtualCurrency);
    in.at("Amount").get_to(value.Amount);
}
void to_json(json& out, const SubtractUserVirtualCurrencyRequest& value) {
    out = {{"VirtualCurrency", value.VirtualCurrency}, {"Amount", value.Amount}};
}
void from_json(const json& in, SubtractUserVirtualCurrencyRequest& value) {
    in.at("VirtualCurrency").get_to(value.VirtualCurrency);
    in.at("Amount").get_to(value.Amount);
}
void to_json(json& out, const ModifyUserVirtualCurrencyResult& value) {
    out = {{"PlayFabId", value.PlayFabId},
           {"VirtualCurrency", value.VirtualCurrency},
           {"BalanceChange", value.BalanceChange},
           {"Balance", value.Balance}};
}
// The currency and the new balance are required, because a result without them could pass for a
// balance of the field's initial value. The player id and the change may be absent.
void from_json(const json& in, ModifyUserVirtualCurrencyResult& value) {
    Read(in, "PlayFabId", value.PlayFabId);
    in.at("VirtualCurrency").get_to(value.VirtualCurrency);
    Read(in, "BalanceChange", value.BalanceChange);
    in.at("Balance").get_to(value.Balance);
}

void to_json(json& out, const UpdateUserTitleDisplayNameRequest& value) { out = {{"DisplayName", value.DisplayName}}; }
// The request must carry the name, while the result below tolerates its absence. An empty string
// is accepted here, because only presence and type are checked.
void from_json(const json& in, UpdateUserTitleDisplayNameRequest& value) { in.at("DisplayName").get_to(value.DisplayName); }
void to_json(json& out, const UpdateUserTitleDisplayNameResult& value) { out = {{"DisplayName", value.DisplayName}}; }
void from_json(const json& in, UpdateUserTitleDisplayNameResult& value) { Read(in, "DisplayName", value.DisplayName); }
void to_json(json& out, const UpdateAvatarUrlRequest& value) { out = {{"ImageUrl", value.ImageUrl}}; }
void from_json(const json& in, UpdateAvatarUrlRequest& value) { in.at("ImageUrl").get_to(value.ImageUrl); }
void to_json(json& out, const UpdateAvatarUrlResult&) { out = json::object(); }
void from_json(const json&, UpdateAvatarUrlResult&) {}

void to_json(json& out, const ValidateGooglePlayPurchaseRequest& value) {
    out = {{"ReceiptJson", value.ReceiptJson},
           {"Signature", value.Signature},
           {"ProductId", value.ProductId},
           {"PurchaseToken", value.PurchaseToken}};
}
// All four members must be present as strings of the model's type. ReceiptJson travels as a value
// in its own right and is not parsed here, so its text comes through unchanged for a later check
// against Signature.
void from_json(const json& in, ValidateGooglePlayPurchaseRequest& value) {
    in.at("ReceiptJson").get_to(value.ReceiptJson);
    in.at("Signature").get_to(value.Signature);
    in.at("ProductId").get_to(value.ProductId);
    in.at("PurchaseToken").get_to(value.PurchaseToken);
}
void to_json(json& out, const ValidateGooglePlayPurchaseResult& value) {
    out = {{"Success", value.Success},     {"Reason", value.Reason},
           {"ProductId", value.ProductId}, {"ItemId", value.ItemId},
           {"PurchaseToken", value.PurchaseToken}, {"OrderId", value.OrderId},
           {"Items", value.Items}};
}
void from_json(const json& in, ValidateGooglePlayPurchaseResult& value) {
    // Success is the one required member, since the outcome must not be guessed from a default.
    // The others may be missing, so a caller has to test Success before relying on the item or
    // order fields.
    in.at("Success").get_to(value.Success);
    Read(in, "Reason", value.Reason);
    Read(in, "ProductId", value.ProductId);
    Read(in, "ItemId", value.ItemId);
    Read(in, "PurchaseToken", value.PurchaseToken);
    Read(in, "OrderId", value.OrderId);
    Read(in, "Items", value.Items);
}

void to_json(json& out, const CatalogItemConsumableInfo& value) {
    // Needed for an unset count, where Write adds nothing: the result must be {} and not null. In
    // a catalog item, "Consumable":{} reads back as a set optional without a count, whereas null
    // would read back as no consumable part at all.
    out = json::object();
    Write(out, "UsageCount", value.UsageCount);
}
void from_json(const json& in, CatalogItemConsumableInfo& value) { Read(in, "UsageCount", value.UsageCount); }
void to_json(json& out, const CatalogItemBundleInfo& value) {
    out = {{"BundledVirtualCurrencies", value.BundledVirtualCurrencies}};
}
void from_json(const json& in, CatalogItemBundleInfo& value) {
    Read(in, "BundledVirtualCurrencies", value.BundledVirtualCurrencies);
}

void to_json(json& out, const CatalogItem& value) {
    out = {{"ItemId", value.ItemId},
           {"CatalogVersion", value.CatalogVersion},
           {"DisplayName", value.DisplayName},
           {"VirtualCurrencyPrices", value.VirtualCurrencyPrices},
           {"Tags", value.Tags},
           {"CustomData", value.CustomData}};
    Write(out, "Consumable", value.Consumable);
    Write(out, "Bundle", value.Bundle);
}
void from_json(const json& in, CatalogItem& value) {
    // ItemId is the only member an item cannot do without. One item lacking it throws, and that
    // fails the reading of the whole list it stands in.
    in.at("ItemId").get_to(value.ItemId);
    Read(in, "CatalogVersion", value.CatalogVersion);
    Read(in, "DisplayName", value.DisplayName);
    Read(in, "VirtualCurrencyPrices", value.VirtualCurrencyPrices);
    Read(in, "Tags", value.Tags);
    Read(in, "CustomData", value.CustomData);
    Read(in, "Consumable", value.Consumable);
    Read(in, "Bundle", value.Bundle);
}

void to_json(json& out, const ItemInstance& value) {
    out = {{"ItemId", value.ItemId},
           {"ItemInstanceId", value.ItemInstanceId},
           {"CatalogVersion", value.CatalogVersion},
           {"DisplayName", value.DisplayName}};
    Write(out, "PurchaseDate", value.PurchaseDate);
    Write(out, "RemainingUses", value.RemainingUses);
    // Assigned one by one after the optional members, so the unit price fields stay at the end of
    // the object whether or not the date and the uses are present.
    out["UnitCurrency"] = value.UnitCurrency;
    out["UnitPrice"] = value.UnitPrice;
}
void from_json(const json& in, ItemInstance& value) {
    // The two ids are required, as they tell which catalog item this is and which copy of it the
    // player holds. RemainingUses stays unset when absent, which differs from a count of 0.
    in.at("ItemId").get_to(value.ItemId);
    in.at("ItemInstanceId").get_to(value.ItemInstanceId);
    Read(in, "CatalogVersion", value.CatalogVersion);
    Read(in, "DisplayName", value.DisplayName);
    Read(in, "PurchaseDate", value.PurchaseDate);
    Read(in, "RemainingUses", value.RemainingUses);
    Read(in, "UnitCurrency", value.UnitCurrency);
    Read(in, "UnitPrice", value.UnitPrice);
}

void to_json(json& out, const GetCatalogItemsRequest& value) {
    out = json::object();
    // An empty version is not sent, so the receiver can tell "no version named" by the missing
    // key. PurchaseItemRequest follows the same rule.
    if (!value.CatalogVersion.empty()) out["CatalogVersion"] = value.CatalogVersion;
}
void from_json(const json& in, GetCatalogItemsRequest& value) { Read(in, "CatalogVersion", value.CatalogVersion); }
void to_json(json& out, const GetCatalogItemsResult& value) { out = {{"Catalog", value.Catalog}}; }
void from_json(const json& in, GetCatalogItemsResult& value) { Read(in, "Catalog", value.Catalog); }

void to_json(json& out, const GetUserInventoryRequest&) { out = json::object(); }
void from_json(const json&, GetUserInventoryRequest&) {}
void to_json(json& out, const GetUserInventoryResult& value) {
    out = {{"Inventory", value.Inventory}, {"VirtualCurrency", value.VirtualCurrency}};
}
void from_json(const json& in, GetUserInventoryResult& value) {
    Read(in, "Inventory", value.Inventory);
    Read(in, "VirtualCurrency", value.VirtualCurrency);
}

void to_json(json& out, const PurchaseItemRequest& value) {
    out = {{"ItemId", value.ItemId}, {"VirtualCurrency", value.VirtualCurrency}, {"Price", value.Price}};
    if (!value.CatalogVersion.empty()) out["CatalogVersion"] = value.CatalogVersion;
}
void from_json(const json& in, PurchaseItemRequest& value) {
    // Item, currency and price must all be stated, so an omitted price throws and cannot be read
    // as a default one. The catalog version may be missing, because the writer drops it when
    // empty.
    in.at("ItemId").get_to(value.ItemId);
    in.at("VirtualCurrency").get_to(value.VirtualCurrency);
    in.at("Price").get_to(value.Price);
    Read(in, "CatalogVersion", value.CatalogVersion);
}
void to_json(json& out, const PurchaseItemResult& value) { out = {{"Items", value.Items}}; }
void from_json(const json& in, PurchaseItemResult& value) { Read(in, "Items", value.Items); }

void to_json(json& out, const ConsumeItemRequest& value) {
    out = {{"ItemInstanceId", value.ItemInstanceId}, {"ConsumeCount", value.ConsumeCount}};
}
void from_json(const json& in, ConsumeItemRequest& value) {
    // Both members are required, so a request that forgets ConsumeCount is refused and not read
    // with a default count. Its range is not checked here: 0 or a negative number passes through.
    in.at("ItemInstanceId").get_to(value.ItemInstanceId);
    in.at("ConsumeCount").get_to(value.ConsumeCount);
}
void to_json(json& out, const ConsumeItemResult& value) {
    out = {{"ItemInstanceId", value.ItemInstanceId}, {"RemainingUses", value.RemainingUses}};
}
void from_json(const json& in, ConsumeItemResult& value) {
    in.at("ItemInstanceId").get_to(value.ItemInstanceId);
    Read(in, "RemainingUses", value.RemainingUses);
}

void to_json(json& out, const GetTimeRequest&) { out = json::object(); }
void from_json(const json&, GetTimeRequest&) {}

void to_json(json& out, const GetTimeResult& value) { out = {{"Time", value.Time}}; }
// A time answer is useless without its time, so a missing or null member throws, as does text that
// ParseDateTime cannot read.
void from_json(const json& in, GetTimeResult& value) { in.at("Time").get_to(value.Time); }

void to_json(json& out, const UpdateUserDataRequest& value) {
    out = {{"Data", value.Data}, {"KeysToRemove", value.KeysToRemove}};
    // Left out when unset, so the receiver can tell an update that names no permission from one
    // that asks for Private. Data and KeysToRemove are written even when empty.
    Write(out, "Permission", value.Permission);
}
void from_json(const json& in, UpdateUserDataRequest& value) {
    Read(in, "Data", value.Data);
    Read(in, "KeysToRemove", value.KeysToRemove);
    Read(in, "Permission", value.Permission);
}

void to_json(json& out, const UpdateUserDataResult& value) { out = {{"DataVersion", value.DataVersion}}; }
void from_json(const json& in, UpdateUserDataResult& value) { Read(in, "DataVersion", value.DataVersion); }

}  // namespace PlayFab::ClientModels

namespace PlayFab::DataModels {

void to_json(json& out, const EntityKey& value) { out = {{"Id", value.Id}, {"Type", value.Type}}; }
// Both halves are required, because an entity is identified only by Id and Type together. A key
// with just one of them throws out_of_range.
void from_json(const json& in, EntityKey& value) {
    in.at("Id").get_to(value.Id);
    in.at("Type").get_to(value.Type);
}

void to_json(json& out, const GetFileMetadata& value) {
    out = {{"Checksum", value.Checksum},
           {"DownloadUrl", value.DownloadUrl},
           {"FileName", value.FileName},
           {"LastModified", value.LastModified},
           {"Size", value.Size}};
}
void from_json(const json& in, GetFileMetadata& value) {
    Read(in, "Checksum", value.Checksum);
    Read(in, "DownloadUrl", value.DownloadUrl);
    Read(in, "FileName", value.FileName);
    Read(in, "LastModified", value.LastModified);
    Read(in, "Size", value.Size);
}

namespace {

// The requests that name an entity and its files.
template <typename Request>
void WriteFiles(json& out, const Request& value) {
    // Called directly by name and not found by the JSON library, which is why it may live in an
    // unnamed namespace, unlike the to_json functions. It assigns the whole of out, so a request
    // with more fields would have to add them afterwards.
    out = {{"Entity", value.Entity}, {"FileNames", value.FileNames}};
}
template <typename Request>
void ReadFiles(const json& in, Request& value) {
    // The entity must be named, but a missing FileNames is not an error and leaves the list as it
    // was, which for a new request is its initial value.
    in.at("Entity").get_to(value.Entity);
    Read(in, "FileNames", value.FileNames);
}

}  // namespace

void to_json(json& out, const GetFilesRequest& value) { out = {{"Entity", value.Entity}}; }
void from_json(const json& in, GetFilesRequest& value) { in.at("Entity").get_to(value.Entity); }

void to_json(json& out, const GetFilesResponse& value) {
    out = {{"Entity", value.Entity}, {"Metadata", value.Metadata}};
}
void from_json(const json& in, GetFilesResponse& value) {
    Read(in, "Entity", value.Entity);
    Read(in, "Metadata", value.Metadata);
}

void to_json(json& out, const InitiateFileUploadsRequest& value) { WriteFiles(out, value); }
void from_json(const json& in, InitiateFileUploadsRequest& value) { ReadFiles(in, value); }

void to_json(json& out, const InitiateFileUploadsResponse& value) {
    // The details are written by hand, member by member. Starting from an empty array means that a
    // response without uploads carries [] and the key is still there.
    out = {{"Entity", value.Entity}, {"UploadDetails", json::array()}};
    for (const auto& detail : value.UploadDetails)
        out["UploadDetails"].push_back({{"FileName", detail.FileName}, {"UploadUrl", detail.UploadUrl}});
}
void from_json(const json& in, InitiateFileUploadsResponse& value) {
    Read(in, "Entity", value.Entity);
    // Cleared first because the loop below appends: without this, decoding into a reused response
    // would mix old upload details with new ones.
    value.UploadDetails.clear();
    // A missing, null or otherwise non-array member gives an empty list and no exception. Within
    // the array, an entry lacking a name or URL is still added, with that field at its initial
    // value.
    if (const auto found = in.find("UploadDetails"); found != in.end() && found->is_array()) {
        for (const auto& detail : *found) {
            InitiateFileUploadMetadata metadata;
            Read(detail, "FileName", metadata.FileName);
            Read(detail, "UploadUrl", metadata.UploadUrl);
            value.UploadDetails.push_back(std::move(metadata));
        }
    }
}

void to_json(json& out, const AbortFileUploadsRequest& value) { WriteFiles(out, value); }
void from_json(const json& in, AbortFileUploadsRequest& value) { ReadFiles(in, value); }
void to_json(json& out, const AbortFileUploadsResponse& value) { out = {{"Entity", value.Entity}}; }
void from_json(const json& in, AbortFileUploadsResponse& value) { Read(in, "Entity", value.Entity); }

void to_json(json& out, const FinalizeFileUploadsRequest& value) { WriteFiles(out, value); }
void from_json(const json& in, FinalizeFileUploadsRequest& value) { ReadFiles(in, value); }
void to_json(json& out, const FinalizeFileUploadsResponse& value) {
    out = {{"Entity", value.Entity}, {"Metadata", value.Metadata}};
}
void from_json(const json& in, FinalizeFileUploadsResponse& value) {
    Read(in, "Entity", value.Entity);
    Read(in, "Metadata", value.Metadata);
}

void to_json(json& out, const DeleteFilesRequest& value) { WriteFiles(out, value); }
void from_json(const json& in, DeleteFilesRequest& value) { ReadFiles(in, value); }
void to_json(json& out, const DeleteFilesResponse& value) { out = {{"Entity", value.Entity}}; }
void from_json(const json& in, DeleteFilesResponse& value) { Read(in, "Entity", value.Entity); }

}  // namespace PlayFab::DataModels

namespace PlayFab::CloudScriptModels {

void to_json(json& out, const ExecuteFunctionRequest& value) {
    out = {{"FunctionName", value.FunctionName}};
    // FunctionParameter holds JSON text, so it is parsed to be nested as a value: the text {"a":1}
    // goes out as an object, not as a quoted string. Text that is not valid JSON throws a parse
    // error. Empty text means no parameter and writes no key.
    if (!value.FunctionParameter.empty()) out["FunctionParameter"] = json::parse(value.FunctionParameter);
}
void from_json(const json& in, ExecuteFunctionRequest& value) {
    in.at("FunctionName").get_to(value.FunctionName);
    // Makes an absent parameter read as empty even in a reused request. An explicit null is
    // different: the find below does not filter it, so it is stored as the text null.
    value.FunctionParameter.clear();
    // The wire's JSON keeps keys in the order they came, so the caller's order reaches the function.
    if (const auto found = in.find("FunctionParameter"); found != in.end()) value.FunctionParameter = found->dump();
}

}  // namespace PlayFab::CloudScriptModels

namespace PlayFab::Wire {

namespace {

// Shared by the encoder, the parser callback and the text search, which must agree on the name:
// the callback drops exactly the member that the search later cuts out of the body.
constexpr std::string_view FunctionResultKey = "FunctionResult";
// The JSON parser skips this mark at the start of a body, so MemberText has to skip it too, or it
// would find no object in an answer the parser has accepted.
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Pastes dataJson in unchecked, so it must be one complete JSON value. For {} the result is
// {"code":200,"status":"OK","data":{}}. DecodeWrapper looks for just this code and the data
// member.
std::string WrapSuccess(std::string_view dataJson) {
    std::string text = "{\"code\":200,\"status\":\"OK\",\"data\":";
    text += dataJson;
    text += '}';
    return text;
}

// The wrapper of an answer read with the parser's callback (none: every value), as DecodeAnswer
// reads it.
std::variant<json, PlayFabError> DecodeWrapper(int httpStatus, std::string_view body, const std::string& endpoint,
                                               const json::parser_callback_t& callback) {
    // Prepared up front and returned for the answers that are neither clear data nor a clear
    // error. It carries the transport's own status, since the body gave none that could be trusted
    // to be there; only the message is filled in later.
    PlayFabError broken;
    broken.HttpCode = httpStatus;
    broken.HttpStatus = httpStatus >= 200 && httpStatus <= 299 ? "OK" : "Error";
    broken.Error = PlayFabErrorCode::Unknown;
    broken.ApiEndpoint = endpoint;
    // With the last argument false, bad JSON gives a discarded value instead of an exception,
    // which is why the check that follows is needed before anything is read.
    json answer = json::parse(body, callback, false);
    if (answer.is_discarded() || !answer.is_object()) {
        broken.ErrorMessage = "The title's answer is not a JSON object.";
        return broken;
    }
    // The body is valid JSON by now, but its members may have unexpected types, and the
    // conversions below throw in that case. The handler turns those exceptions into an ordinary
    // error value.
    try {
        // The presence of errorCode decides that the call failed, whatever the HTTP status or the
        // code member says. It is tested before data, so an answer carrying both counts as a
        // failure.
        if (const auto errorCode = answer.find("errorCode"); errorCode != answer.end()) {
            PlayFabError error;
            // The enum has a fixed 32-bit base, so a number outside its list can be held without
            // loss. Such an error keeps its number and only its name becomes "Unknown".
            error.Error = static_cast<PlayFabErrorCode>(errorCode->get<std::int32_t>());
            // The default applies only when the key is missing. With HTTP status 503 and no code
            // member the error gets 503, but a code of null throws and ends as a malformed answer.
            error.HttpCode = answer.value("code", httpStatus);
            error.HttpStatus = answer.value("status", std::string());
            error.ErrorMessage = answer.value("errorMessage", std::string());
            // Details of a shape other than an object are ignored, so the main error still gets
            // through. An object whose entries are not lists of strings throws, and the whole
            // answer then counts as malformed.
            if (const auto details = answer.find("errorDetails"); details != answer.end() && details->is_object())
                details->get_to(error.ErrorDetails);
            // Taken from the caller, because EncodeError does not put the endpoint on the wire.
            error.ApiEndpoint = endpoint;
            return error;
        }
        // Success needs both the code 200 inside the body and a data member; the HTTP status is
        // not consulted. A data of null counts as present. Moving the member out avoids copying
        // what may be a large tree, and answer is not used again.
        if (answer.value("code", 0) == 200 && answer.contains("data")) return std::move(answer.at("data"));
    } catch (const json::exception&) {
        // A code or status of the wrong type ends here too, even in an answer that has no
        // errorCode.
        broken.ErrorMessage = "The title's error answer is malformed.";
        return broken;
    }
    broken.ErrorMessage = "The title's answer carries neither data nor an error.";
    return broken;
}

// --- Reading a member's text out of an answer the parser has accepted ------------------------
// The text is valid JSON, so these only find where things end; they check nothing.

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    // Equals text.size() when only space remains, so callers must check the bound before they
    // index.
    return at;
}

// From the opening quote to just after the closing one.
std::size_t EndOfString(std::string_view text, std::size_t at) {
    // The first step passes the opening quote. A backslash skips the character after it, so an
    // escaped quote does not end the string: for the six characters "a\"b" the scan jumps from 2
    // over 3 to 4, meets the closing quote at 5 and returns 6.
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    // Reached only when no closing quote is found, which accepted JSON rules out; it keeps the
    // returned position within the text.
    return text.size();
}

// Gives the position just after the value that starts at this position, which must already be past
// any leading space. Strings, plain values (numbers, true, false, null) and bracketed values each
// end in their own way.
std::size_t EndOfValue(std::string_view text, std::size_t at) {
    if (at >= text.size()) return at;
    if (text[at] == '"') return EndOfString(text, at);
    if (text[at] != '{' && text[at] != '[') {
        // A plain value has no closing mark of its own, so it ends at the first comma, closing
        // bracket or space. That character is not consumed: for 12,3 the result is 2, the place of
        // the comma.
        while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' && text[at] != ' ' &&
               text[at] != '\t' && text[at] != '\n' && text[at] != '\r')
            ++at;
        return at;
    }
    // One counter serves both kinds of bracket, since accepted JSON pairs them correctly. For
    // {"a":[1,2]} the depth goes 1, 2, 1, 0, and the result is 11, the length of the text.
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        // Strings are jumped over whole, so that brackets inside them do not change the depth.
        // Without this, {"a":"}"} would seem to end inside the string.
        if (c == '"') {
            at = EndOfString(text, at);
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        // The depth is lowered only for a closing bracket, because the && stops before the
        // decrement for any other character.
        if ((c == '}' || c == ']') && --depth == 0) return at + 1;
        ++at;
    }
    return at;
}

// The text of the value of the object's member of that name (the last one, as the parser keeps
// the last of repeated keys); empty when the text is no object or has no such member.
std::string_view MemberText(std::string_view object, std::string_view name) {
    std::size_t at = object.starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
    at = SkipSpace(object, at);
    // Also handles empty text, which lets calls be nested: looking for a member inside one that
    // was not found simply gives empty again.
    if (at >= object.size() || object[at] != '{') return {};
    std::string_view found;
    at = SkipSpace(object, at + 1);
    // An empty object shows its closing brace here instead of a quote, so the loop does not run
    // and the result stays empty.
    while (at < object.size() && object[at] == '"') {
        const std::size_t keyEnd = EndOfString(object, at);
        // Includes both quotes: json::parse needs them to read an escaped key as a string, and the
        // plain comparison strips them.
        const std::string_view key = object.substr(at, keyEnd - at);
        // A key written with escapes is compared as the parser reads it.
        const bool named = key.find('\\') == std::string_view::npos
                               ? key.substr(1, key.size() - 2) == name
                               : json::parse(key).get_ref<const std::string&>() == name;
        // The inner skip finds the colon, the +1 steps past it and the outer skip finds the value.
        // In "data" : 5 the key ends at 6, the colon is at 7 and the value starts at 9.
        const std::size_t valueStart = SkipSpace(object, SkipSpace(object, keyEnd) + 1);
        const std::size_t valueEnd = EndOfValue(object, valueStart);
        // A later member of the same name overwrites an earlier one, so the loop does not stop at
        // the first match.
        if (named) found = object.substr(valueStart, valueEnd - valueStart);
        at = SkipSpace(object, valueEnd);
        if (at >= object.size() || object[at] != ',') break;
        at = SkipSpace(object, at + 1);
    }
    // A view into the caller's text, not a copy: it is valid only while that text is alive and
    // unchanged.
    return found;
}

}  // namespace

std::string FormatDateTime(const Halvoran::DateTime& value) {
    // With a four-digit year the longer form takes 28 characters and the terminating zero, so 40
    // leaves room to spare. The fields are written as they stand, without converting a time zone,
    // so value has to be in UTC for the final Z to be true.
    char text[40];
    // Milliseconds as the service writes them; a time finer than that keeps all seven digits of
    // its ticks, so nothing is lost on the way.
    const auto subSecond = static_cast<int>(value.Ticks() % 10'000'000);
    // There are 10,000,000 ticks in a second and 10,000 in a millisecond. A remainder of 1,230,000
    // is whole milliseconds and gives .123Z, while 1,234,567 is not and gives .1234567Z. A full
    // second gives .000Z.
    if (subSecond % 10'000 == 0) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", value.Year(), value.Month(),
                      value.Day(), value.Hour(), value.Minute(), value.Second(), subSecond / 10'000);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07dZ", value.Year(), value.Month(),
                      value.Day(), value.Hour(), value.Minute(), value.Second(), subSecond);
    }
    return text;
}

// Reads what FormatDateTime writes, and also fractions of other lengths from one to seven digits,
// or none. The final Z is required, so a text with a zone offset is rejected. Failures are thrown
// as a json exception, so from_json callers see them like any other bad member.
Halvoran::DateTime ParseDateTime(std::string_view text) {
    // Declared to return a DateTime, though it only throws, so that each failing branch can be
    // written as a return.
    auto fail = [&]() -> Halvoran::DateTime {
        throw json::other_error::create(501, "not a date-time: '" + std::string(text) + "'", nullptr);
    };
    // Reads a field of fixed width. from_chars stops at the first character that does not fit, so
    // comparing the end position rejects a short number such as "1:" where two digits are due. The
    // bounds are tested first because a string_view need not end in a zero.
    auto number = [&](std::size_t at, std::size_t digits, int& out) {
        if (at + digits > text.size()) return false;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + digits, out);
        return error == std::errc() && end == text.data() + at + digits;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test has to come first, as it makes the fixed positions below valid to index.
    // Twenty characters are the shortest form: 19 for date and time, then the Z.
    if (text.size() < 20 || !number(0, 4, year) || text[4] != '-' || !number(5, 2, month) || text[7] != '-' ||
        !number(8, 2, day) || text[10] != 'T' || !number(11, 2, hour) || text[13] != ':' || !number(14, 2, minute) ||
        text[16] != ':' || !number(17, 2, second) || text.back() != 'Z')
        return fail();
    std::int64_t fractionTicks = 0;
    // What lies between the seconds and the final Z. For a text of 24 characters this is 4
    // characters, such as .123; for one of 20 it is empty and the fraction stays 0.
    const std::string_view rest = text.substr(19, text.size() - 20);
    if (!rest.empty()) {
        // A dot and one to seven digits make 2 to 8 characters. A dot alone is refused, and so is
        // an eighth digit, which would be finer than one tick.
        if (rest[0] != '.' || rest.size() < 2 || rest.size() > 8) return fail();
        // The first digit is worth a tenth of a second, and each later one a tenth of the one
        // before. For .123 this adds 1,000,000, 200,000 and 30,000 to make 1,230,000 ticks; a
        // seventh digit counts single ticks.
        std::int64_t scale = 1'000'000;
        for (const char digit : rest.substr(1)) {
            if (digit < '0' || digit > '9') return fail();
            fractionTicks += (digit - '0') * scale;
            scale /= 10;
        }
    }
    // The checks so far cover the layout only, so a month of 13 gets this far. Whatever standard
    // exception the date class throws is replaced by the same json error as for bad layout.
    try {
        return Halvoran::DateTime(year, month, day, hour, minute, second, Halvoran::DateTimeKind::Utc)
            .AddTicks(fractionTicks);
    } catch (const std::exception&) {
        return fail();
    }
}

// dump throws a json type error when a string in the data is not valid UTF-8, so encoding can fail
// as well.
std::string EncodeSuccess(const json& data) { return WrapSuccess(data.dump()); }

std::string EncodeError(const PlayFabError& error) {
    // DecodeWrapper recognizes a failure by errorCode, so that member must not be dropped. The
    // name under "error" is for other readers of the answer; the decoder takes only the number.
    json wrapper = {{"code", error.HttpCode},
                    {"status", error.HttpStatus},
                    {"error", error.ErrorName()},
                    {"errorCode", static_cast<std::int32_t>(error.Error)},
                    {"errorMessage", error.ErrorMessage}};
    // Left out when empty; the decoder then leaves the details of its new error empty, so both
    // forms mean the same.
    if (!error.ErrorDetails.empty()) wrapper["errorDetails"] = error.ErrorDetails;
    return wrapper.dump();
}

std::variant<json, PlayFabError> DecodeAnswer(int httpStatus, std::string_view body, const std::string& endpoint) {
    // A null callback means that the parser keeps every value in the tree.
    return DecodeWrapper(httpStatus, body, endpoint, nullptr);
}

PlayFabError UnreadableAnswer(const std::string& endpoint) {
    // The values follow the order in which PlayFabError declares its fields, so reordering the
    // struct would break this line. The status is 200 because the envelope arrived intact and only
    // its data did not fit the model.
    return {200, "OK", PlayFabErrorCode::Unknown, "The title's answer could not be read.", {}, endpoint};
}

// The function's result is already JSON text, so it is pasted in as it stands. Parsing and writing
// it again could change its spacing or the way its numbers are spelled. It must be one valid JSON
// value, since nothing here checks it.
template <>
std::string EncodeResult(const CloudScriptModels::ExecuteFunctionResult& result) {
    const json data = {{"FunctionName", result.FunctionName},
                       {"ExecutionTimeMilliseconds", result.ExecutionTimeMilliseconds}};
    // An empty text means that the function gave no result, so the member is left out. A result of
    // null has the text null, is not empty, and is sent.
    if (result.FunctionResult.empty()) return EncodeSuccess(data);
    // The data object's closing brace makes way for the result as its last member.
    std::string text = data.dump();
    // The comma added next is right because data has two members at this point. With a result of
    // 7, {"FunctionName":"f","ExecutionTimeMilliseconds":5} ends as
    // {"FunctionName":"f","ExecutionTimeMilliseconds":5,"FunctionResult":7}.
    text.pop_back();
    text += ",\"";
    text += FunctionResultKey;
    text += "\":";
    text += result.FunctionResult;
    text += '}';
    return WrapSuccess(text);
}

// Reads the body twice: DecodeWrapper validates it and sorts data from error, then MemberText cuts
// the function's result out of the same text. That order matters, as MemberText relies on the text
// being valid. The result is copied into a string, so it does not depend on body afterwards.
template <>
std::variant<CloudScriptModels::ExecuteFunctionResult, PlayFabError> DecodeResult(int httpStatus, std::string_view body,
                                                                                  const std::string& endpoint) {
    // The parser checks the result's value but leaves it out of the tree: its text is taken from
    // the answer below. Keys of depth 1 are the wrapper's, of depth 2 the data's.
    std::string wrapperKey;
    // Holds wrapperKey by reference, since the parser reports keys one at a time and a key of
    // depth 2 does not say which wrapper member it belongs to.
    const json::parser_callback_t leaveOutTheResult = [&wrapperKey](int depth, json::parse_event_t event,
                                                                    json& parsed) {
        if (event != json::parse_event_t::key) return true;
        const auto& key = parsed.get_ref<const std::string&>();
        // Remembered until the next wrapper key, so a FunctionResult inside another member, such
        // as errorDetails, is kept. Only the one directly under data is dropped.
        if (depth == 1) wrapperKey = key;
        return !(depth == 2 && wrapperKey == "data" && key == FunctionResultKey);
    };
    auto answer = DecodeWrapper(httpStatus, body, endpoint, leaveOutTheResult);
    // Errors pass through as they are; std::get below is valid only because this branch has
    // already returned for them.
    if (auto* error = std::get_if<PlayFabError>(&answer)) return std::move(*error);
    const json& data = std::get<json>(answer);
    CloudScriptModels::ExecuteFunctionResult result;
    // The envelope was fine, but a member of data may still have the wrong type. That is reported
    // as an error value, so the caller does not have to handle an exception as well.
    try {
        Read(data, "FunctionName", result.FunctionName);
        Read(data, "ExecutionTimeMilliseconds", result.ExecutionTimeMilliseconds);
    } catch (const std::exception&) {
        return UnreadableAnswer(endpoint);
    }
    // A function may return null: that is a value ("null"), not an absent one (empty).
    result.FunctionResult = std::string(MemberText(MemberText(body, "data"), FunctionResultKey));
    return result;
}

}  // namespace PlayFab::Wire
