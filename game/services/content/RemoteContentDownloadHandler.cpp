/*
 * Runs a download as a routine that polls once per frame and ends in Complete, or is cut short by
 * StopDownload. Both leave the handler finished at fraction 1, after a failure too, so the events
 * and not the fraction tell how it went.
 */
#include "game/services/content/RemoteContentDownloadHandler.h"

namespace Game {

RemoteContentDownloadHandler::~RemoteContentDownloadHandler() {
    if (downloadHandle_ && downloadHandle_->IsValid()) downloadHandle_->Release();
}

void RemoteContentDownloadHandler::StartDownload() {
    percentageComplete_ = 0.0f;
    isFinished_ = false;
    if (downloadRoutine_ && frameHost_) frameHost_->StopRoutine(downloadRoutine_);
    downloadRoutine_ = {};
    if (frameHost_) downloadRoutine_ = frameHost_->StartRoutine(Download(shared_from_this()));
}

Halvoran::Routine RemoteContentDownloadHandler::Download([[maybe_unused]] std::shared_ptr<RemoteContentDownloadHandler> self) {
    downloadHandle_ = ::Engine::DownloadableBundles::DownloadDependencies(key_);
    for (;;) {
        // Checked before the fraction is read, so an operation that has already ended raises no
        // progress event. The closing 1.0 is not announced as progress either.
        if (downloadHandle_->Status() != ::Engine::BundleOperationStatus::Running) {
            Complete();
            co_return;
        }
        percentageComplete_ = downloadHandle_->DownloadedFraction();
        downloadProgressChanged_.Invoke(percentageComplete_);
        co_await Halvoran::NextFrame{};
    }
}

// Runs inside the routine, which ends right after: it is forgotten rather than stopped.
void RemoteContentDownloadHandler::Complete() {
    const bool succeeded = downloadHandle_->Status() == ::Engine::BundleOperationStatus::Succeeded;
    // Cleared before the events, so that StopDownload, called below or by a listener, does not
    // stop the routine this code runs in.
    downloadRoutine_ = {};
    percentageComplete_ = 1.0f;
    // Set before the events, because RemoteContentDownloadProxy reads IsFinished from inside them.
    isFinished_ = true;
    if (succeeded)
        downloadCompleted_.Invoke(*this);
    else
        downloadFailed_.Invoke(*this);
    StopDownload();
}

void RemoteContentDownloadHandler::StopDownload() {
    if (downloadRoutine_ && frameHost_) frameHost_->StopRoutine(downloadRoutine_);
    downloadRoutine_ = {};
    if (downloadHandle_ && downloadHandle_->IsValid()) downloadHandle_->Release();
    percentageComplete_ = 1.0f;
    isFinished_ = true;
}

}  // namespace Game
