#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/crosspromo/AdData.h"
#include "ads/crosspromo/IAdFilter.h"

namespace Halvoran::CrossPromo {

class AssetsDownloadManager;

// The ads of one placement of one ad unit, in the order the waterfall delivered them. Picks the
// ad to show in a rotation that skips ads whose files are missing or whose app may not be
// shown, and asks for the downloads a few ads ahead. The controller fills it once.
class AdQueue {
public:
    struct Environment {
        // The service's ad filter (CrossPromoService::CanShowAd).
        std::function<bool(const AdFilterArgs& args)> canShowAd;
        // The service's download manager.
        std::shared_ptr<AssetsDownloadManager> downloadManager;
    };

    AdQueue(std::string placementId, Environment environment);

    const std::string& PlacementId() const { return placementId_; }
    // Appends an ad; only while the controller builds the queue.
    void Add(std::shared_ptr<AdData> ad);
    const std::vector<std::shared_ptr<AdData>>& Queue() const { return queue_; }
    std::int32_t CurrentAdIndex() const { return currentAdIndex_; }
    const std::vector<std::int32_t>& NotReadyElements() const { return notReadyElements_; }
    bool IsAnyAdReady() const { return isAnyAdReady_; }

    // The prewarm: queues the files of the first adsDownloadedInAdvance ads that need them.
    void StartDownloadingAssets(std::int32_t adsDownloadedInAdvance);
    // Queues the files of the first ad (in list order) that needs any and may be shown.
    void QueueNextAdForDownload();
    // Moves the rotation to the next ad and queues the next download.
    void Advance();
    // The ad to show now, or null. An ad the rotation skipped earlier and that is ready now
    // comes first; otherwise the rotation stays on its ad until Advance.
    std::shared_ptr<AdData> GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent);
    // Whether GetNextReadyQueueElement gives an ad, with the same side effects.
    bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent);

private:
    bool IsAdReadyAtIndex(std::int32_t index, bool addToNotReady, bool requireHostContent, bool requireAssetContent);
    bool CanShow(const AdData& ad) const;
    bool IsNotReadyElement(std::int32_t index) const;

    std::string placementId_;
    Environment environment_;
    std::vector<std::shared_ptr<AdData>> queue_;
    std::int32_t currentAdIndex_ = 0;
    std::vector<std::int32_t> notReadyElements_;
    // Re-entrant: the filter and the download manager run while a scan holds it, and a cached
    // file's success comes back inside that call.
    mutable std::recursive_mutex queueLock_;
    bool isAnyAdReady_ = false;
};

}  // namespace Halvoran::CrossPromo
