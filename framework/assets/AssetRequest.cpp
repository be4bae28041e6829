#include "framework/assets/AssetRequest.h"

#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/logging/Log.h"

namespace Halvoran::Assets {

void AssetRequest::Finish(bool success) {
    if (success) {
        isSuccessful_ = true;
        Log::Info("Asset request has been completed.");
    } else {
        isSuccessful_ = false;
        if (error_.empty()) {
            error_ = "Unknown texture request error.";
            statusCode_ = AssetsRequestStatusCode::UnknownError;
            Log::Error("Asset request finished with an unknown error.");
        } else {
            Log::ErrorFormat("Asset request finished with an error: \"{0}\".", error_);
        }
    }
    SetProgress(1.0f);
    isDone_ = true;
    state_ = AssetRequestState::Idle;
}

void AssetRequest::CancelDownload() {
    justCancelled_ = false;
    if (state_ != AssetRequestState::Downloading) {
        Log::Warning("Cannot cancel request which is currently not downloading file.");
        return;
    }
    if (fileDownloadRequest_) fileDownloadRequest_->CancelDownload();
    isSuccessful_ = false;
    error_ = "Client closed the request.";
    statusCode_ = AssetsRequestStatusCode::ClientClosedRequest;
    SetProgress(1.0f);
    isDone_ = true;
    state_ = AssetRequestState::Idle;
    justCancelled_ = true;
}

}  // namespace Halvoran::Assets
