/*
 * Chooses which ad of a placement to show and which ad's files to ask for next.
 * QueueNextAdForDownload hands missing files to the download manager, which writes the local paths
 * into the shared AdData, and GetNextReadyQueueElement sees those paths on its next scan. Both ask
 * the same filter, so a refused ad is neither shown nor fetched. The rotation index and the list
 * of passed-over ads hold positions in queue_, so ads may be appended but not removed or
 * reordered.
 */
#include "ads/crosspromo/AdQueue.h"

#include <algorithm>
#include <utility>

#include "ads/crosspromo/AssetsDownloadManager.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

AdQueue::AdQueue(std::string placementId, Environment environment)
    : placementId_(std::move(placementId)), environment_(std::move(environment)) {
    if (!environment_.canShowAd) throw ArgumentNullException("environment.canShowAd");
    if (!environment_.downloadManager) throw ArgumentNullException("environment.downloadManager");
}

void AdQueue::Add(std::shared_ptr<AdData> ad) {
    if (!ad) throw ArgumentNullException("ad");
    std::lock_guard lock(queueLock_);
    queue_.push_back(std::move(ad));
}

// The ad's single identifier goes in as bundle ID and as numeric ID, so the filter can match it in
// either form.
bool AdQueue::CanShow(const AdData& ad) const {
    AdFilterArgs args;
    args.bundleId = ad.internalIdentifier;
    args.numericId = ad.internalIdentifier;
    args.name = ad.name;
    return environment_.canShowAd(args);
}

bool AdQueue::IsNotReadyElement(std::int32_t index) const {
    return std::find(notReadyElements_.begin(), notReadyElements_.end(), index) != notReadyElements_.end();
}

// The index must lie within queue_; it is not checked here. An ad goes on the not-ready list only
// when missing files are the sole obstacle: a refused ad, or one without a required asset address,
// returns before that.
bool AdQueue::IsAdReadyAtIndex(std::int32_t index, bool addToNotReady, bool requireHostContent,
                               bool requireAssetContent) {
    const AdData& ad = *queue_[static_cast<std::size_t>(index)];
    if (requireHostContent && ad.remoteHostAssetUrl.empty()) return false;
    if (requireAssetContent && ad.remoteContentAssetUrl.empty()) return false;
    if (!CanShow(ad)) return false;
    if (ad.IsReady()) return true;
    if (addToNotReady) notReadyElements_.push_back(index);
    return false;
}

std::shared_ptr<AdData> AdQueue::GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent) {
    std::lock_guard lock(queueLock_);
    const auto count = static_cast<std::int32_t>(queue_.size());
    // Until some ad has passed once, this scan decides alone and records no passed-over ads. The
    // flag then stays set and later calls skip the scan.
    if (!isAnyAdReady_) {
        for (std::int32_t index = 0; index < count && !isAnyAdReady_; ++index)
            if (IsAdReadyAtIndex(index, false, requireHostContent, requireAssetContent)) isAnyAdReady_ = true;
        if (!isAnyAdReady_) return nullptr;
    }
    // Advance only increments, so the index can run past the end: with three ads it goes from 2 to
    // 3 and wraps to 0 here.
    if (currentAdIndex_ >= count) currentAdIndex_ = 0;

    // An ad the rotation had to pass over comes first once its files are there.
    for (auto entry = notReadyElements_.begin(); entry != notReadyElements_.end(); ++entry) {
        const std::int32_t index = *entry;
        if (IsAdReadyAtIndex(index, false, requireHostContent, requireAssetContent)) {
            notReadyElements_.erase(entry);
            return queue_[static_cast<std::size_t>(index)];
        }
    }
    if (count == 0) return nullptr;

    // With three ads and the index at 1, an ad 1 still missing its file is listed and the index
    // moves to 2. If nothing can be shown, the third move brings the index back to 1 and the
    // result is null. Testing the list first keeps an index from being added twice.
    for (std::int32_t steps = 0;
         IsNotReadyElement(currentAdIndex_) ||
         !IsAdReadyAtIndex(currentAdIndex_, true, requireHostContent, requireAssetContent);) {
        currentAdIndex_ = currentAdIndex_ + 1 >= count ? 0 : currentAdIndex_ + 1;
        if (++steps >= count) return nullptr;
    }
    return queue_[static_cast<std::size_t>(currentAdIndex_)];
}

bool AdQueue::IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) {
    return GetNextReadyQueueElement(requireHostContent, requireAssetContent) != nullptr;
}

void AdQueue::QueueNextAdForDownload() {
    std::lock_guard lock(queueLock_);
    auto& manager = *environment_.downloadManager;
    for (const auto& ad : queue_) {
        if (ad->IsReady() || !CanShow(*ad)) continue;
        // A file that failed for good would otherwise hold every later ad of the placement
        // back: its ad is passed over like a refused one.
        if ((!ad->ContentAssetReady() && manager.HasGivenUp(ad->remoteContentAssetUrl)) ||
            (!ad->HostAssetReady() && manager.HasGivenUp(ad->remoteHostAssetUrl)))
            continue;
        // A file still waiting for another placement's ad is asked for again, so that this ad
        // is among its waiters too; one this ad waits for already is not.
        const auto waitsInQueue = [&manager, &ad](const std::string& url) {
            if (!manager.IsQueued(url)) return false;
            const AssetRequest* request = manager.FindRequest(url);
            return request && std::find(request->elements.begin(), request->elements.end(), ad) != request->elements.end();
        };
        bool queued = false;
        if (!ad->ContentAssetReady() && !waitsInQueue(ad->remoteContentAssetUrl)) {
            manager.QueueAssetDownload(ad->remoteContentAssetUrl, true, ad, 2);
            queued = true;
        }
        if (!ad->HostAssetReady() && !waitsInQueue(ad->remoteHostAssetUrl)) {
            manager.QueueAssetDownload(ad->remoteHostAssetUrl, false, ad, 2);
            queued = true;
        }
        // Stops at the first ad that had something to ask for. An ad already waiting in the queue
        // for all its missing files lets the loop go on to the next.
        if (queued) return;
    }
}

void AdQueue::StartDownloadingAssets(std::int32_t adsDownloadedInAdvance) {
    Log::InfoFormat("[CP] Starting assets prewarm for placement {0}", placementId_);
    std::int32_t count = 0;
    {
        std::lock_guard lock(queueLock_);
        count = static_cast<std::int32_t>(queue_.size());
    }
    // With 2 in advance and five ads this gives two calls, with one ad a single call, and with
    // zero or less none.
    const std::int32_t times = std::min(adsDownloadedInAdvance, count);
    for (std::int32_t i = 0; i < times; ++i) QueueNextAdForDownload();
}

void AdQueue::Advance() {
    ++currentAdIndex_;
    QueueNextAdForDownload();
}

}  // namespace Halvoran::CrossPromo
