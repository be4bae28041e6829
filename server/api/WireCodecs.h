#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <string_view>
#include <variant>

#include "base/time/DateTime.h"
#include "server/api/ClientModels.h"
#include "server/api/CloudScriptModels.h"
#include "server/api/DataModels.h"
#include "server/api/PlayFabError.h"

// The JSON of the calls' requests and results, in the service's REST shape: field names as the
// models spell them, absent optionals left out, date-times as ISO 8601 UTC text with
// milliseconds ("2026-03-01T12:00:00.000Z", see FormatDateTime). A request's AuthenticationContext never goes into
// the body: its ticket or token travels in the session header (see WireClient).
namespace PlayFab::ClientModels {
void to_json(nlohmann::ordered_json& json, const EntityKey& value);
void from_json(const nlohmann::ordered_json& json, EntityKey& value);
void to_json(nlohmann::ordered_json& json, const GetPlayerCombinedInfoRequestParams& value);
void from_json(const nlohmann::ordered_json& json, GetPlayerCombinedInfoRequestParams& value);
void to_json(nlohmann::ordered_json& json, const LoginResult& value);
void from_json(const nlohmann::ordered_json& json, LoginResult& value);
void to_json(nlohmann::ordered_json& json, const LoginWithCustomIDRequest& value);
void from_json(const nlohmann::ordered_json& json, LoginWithCustomIDRequest& value);
void to_json(nlohmann::ordered_json& json, const LoginWithAndroidDeviceIDRequest& value);
void from_json(const nlohmann::ordered_json& json, LoginWithAndroidDeviceIDRequest& value);
void to_json(nlohmann::ordered_json& json, const LoginWithGooglePlayGamesServicesRequest& value);
void from_json(const nlohmann::ordered_json& json, LoginWithGooglePlayGamesServicesRequest& value);
void to_json(nlohmann::ordered_json& json, const LoginWithGoogleAccountRequest& value);
void from_json(const nlohmann::ordered_json& json, LoginWithGoogleAccountRequest& value);
void to_json(nlohmann::ordered_json& json, const LinkAndroidDeviceIDRequest& value);
void from_json(const nlohmann::ordered_json& json, LinkAndroidDeviceIDRequest& value);
void to_json(nlohmann::ordered_json& json, const UnlinkAndroidDeviceIDRequest& value);
void from_json(const nlohmann::ordered_json& json, UnlinkAndroidDeviceIDRequest& value);
void to_json(nlohmann::ordered_json& json, const LinkGoogleAccountRequest& value);
void from_json(const nlohmann::ordered_json& json, LinkGoogleAccountRequest& value);
void to_json(nlohmann::ordered_json& json, const UnlinkGoogleAccountRequest& value);
void from_json(const nlohmann::ordered_json& json, UnlinkGoogleAccountRequest& value);
void to_json(nlohmann::ordered_json& json, const LinkGooglePlayGamesServicesAccountRequest& value);
void from_json(const nlohmann::ordered_json& json, LinkGooglePlayGamesServicesAccountRequest& value);
void to_json(nlohmann::ordered_json& json, const UnlinkGooglePlayGamesServicesAccountRequest& value);
void from_json(const nlohmann::ordered_json& json, UnlinkGooglePlayGamesServicesAccountRequest& value);
// The link and unlink results are empty objects.
void to_json(nlohmann::ordered_json& json, const LinkAndroidDeviceIDResult& value);
void from_json(const nlohmann::ordered_json& json, LinkAndroidDeviceIDResult& value);
void to_json(nlohmann::ordered_json& json, const UnlinkAndroidDeviceIDResult& value);
void from_json(const nlohmann::ordered_json& json, UnlinkAndroidDeviceIDResult& value);
void to_json(nlohmann::ordered_json& json, const LinkGoogleAccountResult& value);
void from_json(const nlohmann::ordered_json& json, LinkGoogleAccountResult& value);
void to_json(nlohmann::ordered_json& json, const UnlinkGoogleAccountResult& value);
void from_json(const nlohmann::ordered_json& json, UnlinkGoogleAccountResult& value);
void to_json(nlohmann::ordered_json& json, const LinkGooglePlayGamesServicesAccountResult& value);
void from_json(const nlohmann::ordered_json& json, LinkGooglePlayGamesServicesAccountResult& value);
void to_json(nlohmann::ordered_json& json, const UnlinkGooglePlayGamesServicesAccountResult& value);
void from_json(const nlohmann::ordered_json& json, UnlinkGooglePlayGamesServicesAccountResult& value);
void to_json(nlohmann::ordered_json& json, const AddUserVirtualCurrencyRequest& value);
void from_json(const nlohmann::ordered_json& json, AddUserVirtualCurrencyRequest& value);
void to_json(nlohmann::ordered_json& json, const SubtractUserVirtualCurrencyRequest& value);
void from_json(const nlohmann::ordered_json& json, SubtractUserVirtualCurrencyRequest& value);
void to_json(nlohmann::ordered_json& json, const ModifyUserVirtualCurrencyResult& value);
void from_json(const nlohmann::ordered_json& json, ModifyUserVirtualCurrencyResult& value);
void to_json(nlohmann::ordered_json& json, const GetTimeRequest& value);
void from_json(const nlohmann::ordered_json& json, GetTimeRequest& value);
void to_json(nlohmann::ordered_json& json, const GetTimeResult& value);
void from_json(const nlohmann::ordered_json& json, GetTimeResult& value);
void to_json(nlohmann::ordered_json& json, const UpdateUserDataRequest& value);
void from_json(const nlohmann::ordered_json& json, UpdateUserDataRequest& value);
void to_json(nlohmann::ordered_json& json, const UpdateUserDataResult& value);
void from_json(const nlohmann::ordered_json& json, UpdateUserDataResult& value);
void to_json(nlohmann::ordered_json& json, const UpdateUserTitleDisplayNameRequest& value);
void from_json(const nlohmann::ordered_json& json, UpdateUserTitleDisplayNameRequest& value);
void to_json(nlohmann::ordered_json& json, const UpdateUserTitleDisplayNameResult& value);
void from_json(const nlohmann::ordered_json& json, UpdateUserTitleDisplayNameResult& value);
void to_json(nlohmann::ordered_json& json, const UpdateAvatarUrlRequest& value);
void from_json(const nlohmann::ordered_json& json, UpdateAvatarUrlRequest& value);
// An empty object.
void to_json(nlohmann::ordered_json& json, const UpdateAvatarUrlResult& value);
void from_json(const nlohmann::ordered_json& json, UpdateAvatarUrlResult& value);
void to_json(nlohmann::ordered_json& json, const ValidateGooglePlayPurchaseRequest& value);
void from_json(const nlohmann::ordered_json& json, ValidateGooglePlayPurchaseRequest& value);
void to_json(nlohmann::ordered_json& json, const ValidateGooglePlayPurchaseResult& value);
void from_json(const nlohmann::ordered_json& json, ValidateGooglePlayPurchaseResult& value);
void to_json(nlohmann::ordered_json& json, const CatalogItem& value);
void from_json(const nlohmann::ordered_json& json, CatalogItem& value);
void to_json(nlohmann::ordered_json& json, const ItemInstance& value);
void from_json(const nlohmann::ordered_json& json, ItemInstance& value);
void to_json(nlohmann::ordered_json& json, const GetCatalogItemsRequest& value);
void from_json(const nlohmann::ordered_json& json, GetCatalogItemsRequest& value);
void to_json(nlohmann::ordered_json& json, const GetCatalogItemsResult& value);
void from_json(const nlohmann::ordered_json& json, GetCatalogItemsResult& value);
void to_json(nlohmann::ordered_json& json, const GetUserInventoryRequest& value);
void from_json(const nlohmann::ordered_json& json, GetUserInventoryRequest& value);
void to_json(nlohmann::ordered_json& json, const GetUserInventoryResult& value);
void from_json(const nlohmann::ordered_json& json, GetUserInventoryResult& value);
void to_json(nlohmann::ordered_json& json, const PurchaseItemRequest& value);
void from_json(const nlohmann::ordered_json& json, PurchaseItemRequest& value);
void to_json(nlohmann::ordered_json& json, const PurchaseItemResult& value);
void from_json(const nlohmann::ordered_json& json, PurchaseItemResult& value);
void to_json(nlohmann::ordered_json& json, const ConsumeItemRequest& value);
void from_json(const nlohmann::ordered_json& json, ConsumeItemRequest& value);
void to_json(nlohmann::ordered_json& json, const ConsumeItemResult& value);
void from_json(const nlohmann::ordered_json& json, ConsumeItemResult& value);
}  // namespace PlayFab::ClientModels

namespace PlayFab::DataModels {
void to_json(nlohmann::ordered_json& json, const EntityKey& value);
void from_json(const nlohmann::ordered_json& json, EntityKey& value);
void to_json(nlohmann::ordered_json& json, const GetFileMetadata& value);
void from_json(const nlohmann::ordered_json& json, GetFileMetadata& value);
void to_json(nlohmann::ordered_json& json, const GetFilesRequest& value);
void from_json(const nlohmann::ordered_json& json, GetFilesRequest& value);
void to_json(nlohmann::ordered_json& json, const GetFilesResponse& value);
void from_json(const nlohmann::ordered_json& json, GetFilesResponse& value);
void to_json(nlohmann::ordered_json& json, const InitiateFileUploadsRequest& value);
void from_json(const nlohmann::ordered_json& json, InitiateFileUploadsRequest& value);
void to_json(nlohmann::ordered_json& json, const InitiateFileUploadsResponse& value);
void from_json(const nlohmann::ordered_json& json, InitiateFileUploadsResponse& value);
void to_json(nlohmann::ordered_json& json, const AbortFileUploadsRequest& value);
void from_json(const nlohmann::ordered_json& json, AbortFileUploadsRequest& value);
void to_json(nlohmann::ordered_json& json, const AbortFileUploadsResponse& value);
void from_json(const nlohmann::ordered_json& json, AbortFileUploadsResponse& value);
void to_json(nlohmann::ordered_json& json, const FinalizeFileUploadsRequest& value);
void from_json(const nlohmann::ordered_json& json, FinalizeFileUploadsRequest& value);
void to_json(nlohmann::ordered_json& json, const FinalizeFileUploadsResponse& value);
void from_json(const nlohmann::ordered_json& json, FinalizeFileUploadsResponse& value);
void to_json(nlohmann::ordered_json& json, const DeleteFilesRequest& value);
void from_json(const nlohmann::ordered_json& json, DeleteFilesRequest& value);
void to_json(nlohmann::ordered_json& json, const DeleteFilesResponse& value);
void from_json(const nlohmann::ordered_json& json, DeleteFilesResponse& value);
}  // namespace PlayFab::DataModels

namespace PlayFab::CloudScriptModels {
// FunctionParameter is JSON text in the model and a JSON value on the wire; an empty text is an
// absent value. The result travels by EncodeResult and DecodeResult below.
void to_json(nlohmann::ordered_json& json, const ExecuteFunctionRequest& value);
void from_json(const nlohmann::ordered_json& json, ExecuteFunctionRequest& value);
}  // namespace PlayFab::CloudScriptModels

namespace PlayFab::Wire {

// "2026-03-01T12:00:00.000Z", with seven fraction digits when the time is finer than a
// millisecond; reading takes no fraction or up to seven digits. A text that is no such date-time throws
// nlohmann::ordered_json::other_error.
std::string FormatDateTime(const Halvoran::DateTime& value);
Halvoran::DateTime ParseDateTime(std::string_view text);

// The answer's wrappers: {"code":200,"status":"OK","data":{...}} and {"code","status","error",
// "errorCode","errorMessage","errorDetails"}.
std::string EncodeSuccess(const nlohmann::ordered_json& data);
std::string EncodeError(const PlayFabError& error);

// The data of a success wrapper, or the error an error wrapper carries. A body that is not one
// of the two wrappers is an error too (Unknown, with the HTTP status it came with), so a broken
// answer still answers the call. endpoint becomes the error's ApiEndpoint.
std::variant<nlohmann::ordered_json, PlayFabError> DecodeAnswer(int httpStatus, std::string_view body,
                                                                const std::string& endpoint);

// A success answer whose data is not the call's result (Unknown, with HTTP 200).
PlayFabError UnreadableAnswer(const std::string& endpoint);

// A call's result in the success wrapper (the title's side), and read back out of an answer (the
// client's side): the answer's error, or UnreadableAnswer when the data is no such result.
template <typename Result>
std::string EncodeResult(const Result& result) {
    return EncodeSuccess(nlohmann::ordered_json(result));
}
template <typename Result>
std::variant<Result, PlayFabError> DecodeResult(int httpStatus, std::string_view body, const std::string& endpoint) {
    auto answer = DecodeAnswer(httpStatus, body, endpoint);
    if (auto* error = std::get_if<PlayFabError>(&answer)) return std::move(*error);
    Result result;
    try {
        std::get<nlohmann::ordered_json>(answer).get_to(result);
    } catch (const std::exception&) {
        return UnreadableAnswer(endpoint);
    }
    return result;
}

// FunctionResult is the JSON text the title's function host wrote, and it crosses the wire as
// that text: the title puts it into the answer as it is, and the client, once the parser has
// checked the whole answer, cuts it out of the answer's text. Neither side reads it into a tree
// only to write it out again; the reader of the result parses it once.
template <>
std::string EncodeResult(const CloudScriptModels::ExecuteFunctionResult& result);
template <>
std::variant<CloudScriptModels::ExecuteFunctionResult, PlayFabError> DecodeResult(int httpStatus, std::string_view body,
                                                                                  const std::string& endpoint);

}  // namespace PlayFab::Wire
