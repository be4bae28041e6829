#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>

#include "base/time/DateTime.h"
#include "platform/playfab/ClientModels.h"
#include "platform/playfab/CloudScriptModels.h"
#include "platform/playfab/DataModels.h"
#include "platform/playfab/PlayFabError.h"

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
void to_json(nlohmann::ordered_json& json, const GetTimeRequest& value);
void from_json(const nlohmann::ordered_json& json, GetTimeRequest& value);
void to_json(nlohmann::ordered_json& json, const GetTimeResult& value);
void from_json(const nlohmann::ordered_json& json, GetTimeResult& value);
void to_json(nlohmann::ordered_json& json, const UpdateUserDataRequest& value);
void from_json(const nlohmann::ordered_json& json, UpdateUserDataRequest& value);
void to_json(nlohmann::ordered_json& json, const UpdateUserDataResult& value);
void from_json(const nlohmann::ordered_json& json, UpdateUserDataResult& value);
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
// FunctionParameter and FunctionResult are JSON text in the models and JSON values on the wire;
// an empty text is an absent value.
void to_json(nlohmann::ordered_json& json, const ExecuteFunctionRequest& value);
void from_json(const nlohmann::ordered_json& json, ExecuteFunctionRequest& value);
void to_json(nlohmann::ordered_json& json, const ExecuteFunctionResult& value);
void from_json(const nlohmann::ordered_json& json, ExecuteFunctionResult& value);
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

}  // namespace PlayFab::Wire
