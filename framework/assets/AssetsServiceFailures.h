#pragma once

#include <string>
#include <utility>

#include "framework/assets/AssetRequest.h"

// The failures that more than one part of AssetsService reports.
namespace Halvoran::Assets::Failures {

inline constexpr const char* AlreadyDownloadingError =
    "Another request is already downloading the resource variant. Check if any request is downloading the variant "
    "before starting the download. ";
inline constexpr const char* InterruptedBundleError =
    "Loading the asset bundle was interrupted because the framework is being deinitialized.";

// Ends the request as failed with the error and code.
inline void Fail(AssetRequest& request, std::string error, int statusCode) {
    request.SetError(std::move(error));
    request.SetStatusCode(statusCode);
    request.SetState(AssetRequestState::Idle);
    request.Finish(false);
}

}  // namespace Halvoran::Assets::Failures
