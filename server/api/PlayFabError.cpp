/*
 * Turns PlayFab errors into text: a code into its fixed name, and a whole error into a report of
 * several lines. The two work apart, as the report is built from the endpoint, message and field
 * details and does not include the code's name.
 */
#include "server/api/PlayFabError.h"

namespace PlayFab {

// The view returned points at a string literal, so it stays valid for the whole run and the caller
// frees nothing. The switch has no default, which lets a compiler with switch warnings point out
// an enumerator added without a name here.
std::string_view PlayFabErrorCodeName(PlayFabErrorCode code) {
    switch (code) {
        case PlayFabErrorCode::Success: return "Success";
        case PlayFabErrorCode::Unknown: return "Unknown";
        case PlayFabErrorCode::ConnectionError: return "ConnectionError";
        case PlayFabErrorCode::InvalidParams: return "InvalidParams";
        case PlayFabErrorCode::AccountNotFound: return "AccountNotFound";
        case PlayFabErrorCode::InvalidTitleId: return "InvalidTitleId";
        case PlayFabErrorCode::InsufficientFunds: return "InsufficientFunds";
        case PlayFabErrorCode::InvalidVirtualCurrency: return "InvalidVirtualCurrency";
        case PlayFabErrorCode::ItemNotFound: return "ItemNotFound";
        case PlayFabErrorCode::WrongVirtualCurrency: return "WrongVirtualCurrency";
        case PlayFabErrorCode::WrongPrice: return "WrongPrice";
        case PlayFabErrorCode::NoRemainingUses: return "NoRemainingUses";
        case PlayFabErrorCode::AccountAlreadyLinked: return "AccountAlreadyLinked";
        case PlayFabErrorCode::LinkedAccountAlreadyClaimed: return "LinkedAccountAlreadyClaimed";
        case PlayFabErrorCode::AccountNotLinked: return "AccountNotLinked";
        case PlayFabErrorCode::InvalidGoogleToken: return "InvalidGoogleToken";
        case PlayFabErrorCode::NotAuthenticated: return "NotAuthenticated";
        case PlayFabErrorCode::APINotEnabledForGameClientAccess: return "APINotEnabledForGameClientAccess";
        case PlayFabErrorCode::NotAuthorized: return "NotAuthorized";
        case PlayFabErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case PlayFabErrorCode::DownstreamServiceUnavailable: return "DownstreamServiceUnavailable";
        case PlayFabErrorCode::InvalidAPIEndpoint: return "InvalidAPIEndpoint";
        case PlayFabErrorCode::ConcurrentEditError: return "ConcurrentEditError";
        case PlayFabErrorCode::LinkedIdentifierAlreadyClaimed: return "LinkedIdentifierAlreadyClaimed";
        case PlayFabErrorCode::NotAuthorizedByTitle: return "NotAuthorizedByTitle";
        case PlayFabErrorCode::APIClientRequestRateLimitExceeded: return "APIClientRequestRateLimitExceeded";
        case PlayFabErrorCode::OverLimit: return "OverLimit";
        case PlayFabErrorCode::DataUpdateRateExceeded: return "DataUpdateRateExceeded";
        case PlayFabErrorCode::APIRequestsDisabledForTitle: return "APIRequestsDisabledForTitle";
        case PlayFabErrorCode::CloudScriptFunctionNotFound: return "CloudScriptFunctionNotFound";
        case PlayFabErrorCode::CloudScriptFunctionError: return "CloudScriptFunctionError";
        case PlayFabErrorCode::CloudScriptFunctionParameterTooLarge: return "CloudScriptFunctionParameterTooLarge";
        case PlayFabErrorCode::APIConcurrentRequestLimitExceeded: return "APIConcurrentRequestLimitExceeded";
        case PlayFabErrorCode::EntityFileOperationPending: return "EntityFileOperationPending";
        case PlayFabErrorCode::NoEntityFileOperationPending: return "NoEntityFileOperationPending";
        case PlayFabErrorCode::FileNotFound: return "FileNotFound";
        case PlayFabErrorCode::MatchmakingTicketAlreadyCompleted: return "MatchmakingTicketAlreadyCompleted";
    }
    // Reached by a number cast to the enum that matches no case. It reads the same as the Unknown
    // code, so the name alone can't tell the two apart.
    return "Unknown";
}

// With endpoint "/Client/Foo", message "Bad input" and the problems "too low" and "not whole" for
// Amount, the report is "/Client/Foo: Bad input", then on a new line "Amount: too low not whole".
// Without an endpoint the first line is the message alone, with no leading colon.
std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ApiEndpoint.empty() ? ErrorMessage : ApiEndpoint + ": " + ErrorMessage;
    for (const auto& [field, problems] : ErrorDetails) {
        // The line break comes before each field, so the report never ends in an added one. A
        // field without problems still gets its line.
        report += "\n" + field + ": ";
        // The space goes before every problem but the first, as the field's ": " already ends in
        // one.
        for (std::size_t i = 0; i < problems.size(); ++i) report += (i ? " " : "") + problems[i];
    }
    return report;
}

}  // namespace PlayFab
