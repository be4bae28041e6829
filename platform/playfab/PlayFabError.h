#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFab {

// The error codes the stand-in answers with. Game code tests only for the ones it names
// (EntityFileOperationPending); the others only need to be told apart.
enum class PlayFabErrorCode : std::int32_t {
    Success = 0,
    Unknown = 1,
    ConnectionError = 2,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    NotAuthenticated = 1074,
    NotAuthorized = 1089,
    ServiceUnavailable = 1123,
    EntityFileOperationPending = 1350,
    NoEntityFileOperationPending = 1351,
    FileNotFound = 1352,
};

// The code's name, as the service spells it ("EntityFileOperationPending"); "Unknown" for a
// value outside the list.
std::string_view PlayFabErrorCodeName(PlayFabErrorCode code);

// The failure of one call: what the error callbacks receive.
struct PlayFabError {
    int HttpCode = 400;
    std::string HttpStatus = "BadRequest";
    PlayFabErrorCode Error = PlayFabErrorCode::Unknown;
    std::string ErrorMessage;
    // Field name -> what is wrong with it.
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    // The call that failed ("/Client/UpdateUserData").
    std::string ApiEndpoint;

    std::string ErrorName() const { return std::string(PlayFabErrorCodeName(Error)); }
    // One text for logs: "<endpoint>: <message>", then one line per detail field.
    std::string GenerateErrorReport() const;
};

}  // namespace PlayFab
