#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFab {

// The error codes the stand-in answers with, by the service's numbers. Game code tests for the
// ones it names (EntityFileOperationPending, the link conflicts, the maintenance codes, the
// retry set); the others only need to be told apart.
enum class PlayFabErrorCode : std::int32_t {
    Success = 0,
    Unknown = 1,
    ConnectionError = 2,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidTitleId = 1004,
    ItemNotFound = 1047,
    WrongVirtualCurrency = 1052,
    WrongPrice = 1053,
    InsufficientFunds = 1059,
    InvalidVirtualCurrency = 1060,
    NoRemainingUses = 1062,
    AccountAlreadyLinked = 1011,
    LinkedAccountAlreadyClaimed = 1012,
    AccountNotLinked = 1014,
    InvalidGoogleToken = 1071,
    NotAuthenticated = 1074,
    APINotEnabledForGameClientAccess = 1082,
    NotAuthorized = 1089,
    ServiceUnavailable = 1123,
    DownstreamServiceUnavailable = 1127,
    InvalidAPIEndpoint = 1131,
    ConcurrentEditError = 1133,
    LinkedIdentifierAlreadyClaimed = 1184,
    NotAuthorizedByTitle = 1191,
    APIClientRequestRateLimitExceeded = 1199,
    OverLimit = 1214,
    DataUpdateRateExceeded = 1287,
    APIRequestsDisabledForTitle = 1295,
    CloudScriptFunctionNotFound = 1337,
    CloudScriptFunctionError = 1338,
    CloudScriptFunctionParameterTooLarge = 1339,
    APIConcurrentRequestLimitExceeded = 1342,
    EntityFileOperationPending = 1350,
    NoEntityFileOperationPending = 1351,
    FileNotFound = 1352,
    MatchmakingTicketAlreadyCompleted = 2029,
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
