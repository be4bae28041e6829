#include "platform/playfab/PlayFabError.h"

namespace PlayFab {

std::string_view PlayFabErrorCodeName(PlayFabErrorCode code) {
    switch (code) {
        case PlayFabErrorCode::Success: return "Success";
        case PlayFabErrorCode::Unknown: return "Unknown";
        case PlayFabErrorCode::ConnectionError: return "ConnectionError";
        case PlayFabErrorCode::InvalidParams: return "InvalidParams";
        case PlayFabErrorCode::AccountNotFound: return "AccountNotFound";
        case PlayFabErrorCode::NotAuthenticated: return "NotAuthenticated";
        case PlayFabErrorCode::NotAuthorized: return "NotAuthorized";
        case PlayFabErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case PlayFabErrorCode::EntityFileOperationPending: return "EntityFileOperationPending";
        case PlayFabErrorCode::NoEntityFileOperationPending: return "NoEntityFileOperationPending";
        case PlayFabErrorCode::FileNotFound: return "FileNotFound";
    }
    return "Unknown";
}

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ApiEndpoint.empty() ? ErrorMessage : ApiEndpoint + ": " + ErrorMessage;
    for (const auto& [field, problems] : ErrorDetails) {
        report += "\n" + field + ": ";
        for (std::size_t i = 0; i < problems.size(); ++i) report += (i ? " " : "") + problems[i];
    }
    return report;
}

}  // namespace PlayFab
