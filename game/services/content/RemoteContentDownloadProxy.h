#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "game/services/content/RemoteContentService.h"

namespace Game {

// Downloads a set of keys with one progress: the mean of its downloads' fractions. Finished
// once every download has ended, whether it succeeded or failed.
class RemoteContentDownloadProxy {
public:
    explicit RemoteContentDownloadProxy(std::shared_ptr<RemoteContentService> remoteBundleService)
        : remoteBundleService_(std::move(remoteBundleService)) {}

    void Initialize(std::vector<std::string> requiredBundles);
    void StartDownloading(std::function<void(float)> onUpdateProgress, std::function<void()> onFinished);
    // Forgets the callbacks and the downloads; the downloads themselves go on.
    void Clear();
    bool IsDownloadingAssetsRequired() const;
    bool IsAssetsDownloadingInProgress() const;

private:
    void UpdateProgress();
    void CheckFinished();

    std::shared_ptr<RemoteContentService> remoteBundleService_;
    std::vector<std::string> bundlesToLoad_;
    std::vector<RemoteContentService::HandlerPtr> downloadHandlers_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
    std::function<void(float)> onUpdateProgressCallback_;
    std::function<void()> onFinishedCallback_;
};

}  // namespace Game
