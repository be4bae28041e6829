/*
 * Treats the downloads of several bundles as one job, with one progress value and one finish
 * callback. Initialize sets the keys, StartDownloading gets a handler for each and subscribes to
 * it, and the handlers' events then drive UpdateProgress and CheckFinished. Clear lets go of the
 * handlers without stopping their downloads.
 */
#include "game/services/content/RemoteContentDownloadProxy.h"

#include <algorithm>

namespace Game {

void RemoteContentDownloadProxy::Initialize(std::vector<std::string> requiredBundles) {
    bundlesToLoad_ = std::move(requiredBundles);
}

void RemoteContentDownloadProxy::StartDownloading(std::function<void(float)> onUpdateProgress,
                                                  std::function<void()> onFinished) {
    // Drops the previous run first, so its handlers neither count in the new average nor reach the
    // new callbacks.
    Clear();
    onUpdateProgressCallback_ = std::move(onUpdateProgress);
    onFinishedCallback_ = std::move(onFinished);
    if (!remoteBundleService_) return;
    for (const std::string& key : bundlesToLoad_) {
        auto handler = remoteBundleService_->DownloadAsset(key);
        downloadHandlers_.push_back(handler);
        subscriptions_.push_back(handler->DownloadProgressChanged().Subscribe([this](float) { UpdateProgress(); }));
        subscriptions_.push_back(
            handler->DownloadCompleted().Subscribe([this](RemoteContentDownloadHandler&) { CheckFinished(); }));
        subscriptions_.push_back(
            handler->DownloadFailed().Subscribe([this](RemoteContentDownloadHandler&) { CheckFinished(); }));
    }
}

void RemoteContentDownloadProxy::Clear() {
    onUpdateProgressCallback_ = nullptr;
    onFinishedCallback_ = nullptr;
    subscriptions_.clear();
    downloadHandlers_.clear();
}

bool RemoteContentDownloadProxy::IsDownloadingAssetsRequired() const {
    return remoteBundleService_ && std::any_of(bundlesToLoad_.begin(), bundlesToLoad_.end(), [&](const std::string& key) {
               return !remoteBundleService_->IsAssetDownloaded(key);
           });
}

bool RemoteContentDownloadProxy::IsAssetsDownloadingInProgress() const {
    return remoteBundleService_ && std::any_of(bundlesToLoad_.begin(), bundlesToLoad_.end(), [&](const std::string& key) {
               return remoteBundleService_->IsAssetDownloadInProgress(key);
           });
}

void RemoteContentDownloadProxy::UpdateProgress() {
    if (!onUpdateProgressCallback_ || downloadHandlers_.empty()) return;
    // A plain average that ignores bundle sizes: 1.0, 0.5 and 0.0 report 0.5. A failed bundle
    // counts as 1.0.
    float sum = 0.0f;
    for (const auto& handler : downloadHandlers_) sum += handler->PercentageComplete();
    onUpdateProgressCallback_(sum / static_cast<float>(downloadHandlers_.size()));
}

void RemoteContentDownloadProxy::CheckFinished() {
    // Failed handlers are finished too, so the callback means that nothing is running any more;
    // IsDownloadingAssetsRequired tells whether a bundle is still missing.
    if (!std::all_of(downloadHandlers_.begin(), downloadHandlers_.end(),
                     [](const auto& handler) { return handler->IsFinished(); }))
        return;
    // Called through a copy, since the callback may call Clear or StartDownloading, which replace
    // the member while it runs.
    if (auto finished = onFinishedCallback_) finished();
}

}  // namespace Game
