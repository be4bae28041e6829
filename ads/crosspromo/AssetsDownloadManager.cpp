/*
 * Shares one download of a remote file among the ads that want it and limits how many downloads
 * run at a time. QueueAssetDownload files the ad under the address's request and puts a new
 * address in the priority queue; ProcessNextQueueElement takes an address out when a slot is free
 * and starts the download. The answer, from the download function or the timeout, ends in
 * OnDownloadSucceeded or OnDownloadFailed, which update the request, free the slot and try the
 * next address. Requests, queue and slot count change under requestLock_.
 */
#include "ads/crosspromo/AssetsDownloadManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

AssetsDownloadManager::AssetsDownloadManager(Environment environment) : environment_(std::move(environment)) {
    if (!environment_.download) throw ArgumentNullException("environment.download");
    if (!environment_.invokeAfterRealtime) throw ArgumentNullException("environment.invokeAfterRealtime");
}

void AssetsDownloadManager::WritePath(const AssetRequest& request, AdData& element) {
    (request.isContent ? element.localContentAssetUrl : element.localHostAssetUrl) = request.localUrl;
}

void AssetsDownloadManager::QueueAssetDownload(const std::string& remoteUrl, bool isContent,
                                               const std::shared_ptr<AdData>& element, std::int32_t priority) {
    {
        std::lock_guard lock(requestLock_);
        const auto found = requests_.find(remoteUrl);
        if (found != requests_.end()) {
            AssetRequest& request = found->second;
            if (element) request.elements.push_back(element);
            // The file has arrived already: the ad gets its path at once and the file is not
            // fetched again.
            if (!request.localUrl.empty()) {
                if (element) (isContent ? element->localContentAssetUrl : element->localHostAssetUrl) = request.localUrl;
            } else if (!request.isBeingDownloaded && queue_.Contains(remoteUrl)) {
                // The smallest priority leaves the queue first, so a repeated request moves the
                // file forward: asked for with 2 each time, it goes from 2 to 1 to 0.5.
                const float current = queue_.PriorityOf(remoteUrl).value_or(static_cast<float>(priority));
                queue_.UpdatePriority(remoteUrl, std::min(current * 0.5f, static_cast<float>(priority) * 0.5f));
            } else if (!request.isBeingDownloaded && request.attempts < MaximumDownloadAttempts) {
                // Failed earlier, or dropped from the queue by StopAllDownloads: fetch it again
                // rather than leave its ads without the file for the rest of the run.
                request.failed = false;
                // The attempts so far are kept, so retries count towards the same limit.
                queue_.Enqueue(remoteUrl, static_cast<float>(priority));
            }
        } else {
            AssetRequest request;
            request.remoteUrl = remoteUrl;
            request.isContent = isContent;
            if (element) request.elements.push_back(element);
            requests_.emplace(remoteUrl, std::move(request));
            queue_.Enqueue(remoteUrl, static_cast<float>(priority));
        }
    }
    ProcessNextQueueElement();
}

bool AssetsDownloadManager::IsQueued(const std::string& assetUrl) const {
    std::lock_guard lock(requestLock_);
    return queue_.Contains(assetUrl);
}

// Both conditions are needed: attempts goes up when a download starts, so during the last allowed
// one it is at the limit already while failed is still false.
bool AssetsDownloadManager::HasGivenUp(const std::string& remoteUrl) const {
    std::lock_guard lock(requestLock_);
    const auto found = requests_.find(remoteUrl);
    return found != requests_.end() && found->second.failed && found->second.attempts >= MaximumDownloadAttempts;
}

void AssetsDownloadManager::StopAllDownloads() {
    std::lock_guard lock(requestLock_);
    // Running downloads go on and can still report. The requests stay too, so a later
    // QueueAssetDownload can queue a dropped address again.
    queue_.Clear();
}

const AssetRequest* AssetsDownloadManager::FindRequest(const std::string& remoteUrl) const {
    std::lock_guard lock(requestLock_);
    const auto found = requests_.find(remoteUrl);
    return found == requests_.end() ? nullptr : &found->second;
}

std::size_t AssetsDownloadManager::RequestCount() const {
    std::lock_guard lock(requestLock_);
    return requests_.size();
}

void AssetsDownloadManager::ProcessNextQueueElement() {
    std::string remoteUrl;
    {
        std::lock_guard lock(requestLock_);
        // Starts at most one download per call. Taking the slot under the same lock as this check
        // keeps two callers from both claiming the last one.
        if (activeDownloads_ >= maximumActiveDownloads_ || queue_.Empty()) return;
        ++activeDownloads_;
        remoteUrl = *queue_.Dequeue();
        AssetRequest& request = requests_.at(remoteUrl);
        request.isBeingDownloaded = true;
        ++request.attempts;
    }
    // One answer per download, whatever the download function does.
    auto answered = std::make_shared<bool>(false);
    auto succeeded = lifetime_.Guard([this, remoteUrl, answered](const std::string& localPath) {
        // exchange returns the old value: the first answer sees false and goes on, later ones see
        // true and stop. A second answer would otherwise lower activeDownloads_ twice for one
        // download.
        if (std::exchange(*answered, true)) return;
        OnDownloadSucceeded(remoteUrl, localPath);
    });
    auto failed = lifetime_.Guard([this, remoteUrl, answered](const std::string& error) {
        if (std::exchange(*answered, true)) return;
        OnDownloadFailed(remoteUrl, error);
    });
    // Runs after the locked block because the download may answer inside this call, and the answer
    // takes the lock itself and may start the next download.
    try {
        environment_.download(remoteUrl, succeeded, failed);
    } catch (const std::exception& error) {
        failed(std::string(error.what()));
    }
    // A download that answered within the call needs no timer. The timer is not cancelled later:
    // if it fires after an answer, the flag turns it into a no-op.
    if (!*answered)
        environment_.invokeAfterRealtime(DownloadTimeoutSeconds, [failed]() mutable {
            failed(Text::FormatWith("No answer within {0} seconds.", DownloadTimeoutSeconds));
        });
}

void AssetsDownloadManager::OnDownloadSucceeded(const std::string& remoteUrl, const std::string& localPath) {
    Log::InfoFormat("[CP] Received asset {0} {1}", remoteUrl, localPath);
    {
        std::lock_guard lock(requestLock_);
        const auto found = requests_.find(remoteUrl);
        if (found != requests_.end()) {
            AssetRequest& request = found->second;
            request.localUrl = localPath;
            request.isBeingDownloaded = false;
            request.failed = false;
            for (const auto& element : request.elements)
                if (element) WritePath(request, *element);
        } else {
            Log::WarningFormat("[CP] Could not find matching request for url {0}", remoteUrl);
        }
        --activeDownloads_;
    }
    ProcessNextQueueElement();
}

void AssetsDownloadManager::OnDownloadFailed(const std::string& remoteUrl, const std::string& error) {
    {
        std::lock_guard lock(requestLock_);
        --activeDownloads_;
        Log::ErrorFormat("[CP] Could not download asset {0}", remoteUrl);
        const auto found = requests_.find(remoteUrl);
        if (found != requests_.end()) {
            AssetRequest& request = found->second;
            request.isBeingDownloaded = false;
            // The address is not queued again here; the next QueueAssetDownload for it retries
            // while attempts remain.
            request.failed = true;
            if (request.attempts >= MaximumDownloadAttempts)
                Log::WarningFormat("[CP] Giving up asset {0} after {1} attempts: {2}", remoteUrl, request.attempts,
                                   error);
        }
    }
    ProcessNextQueueElement();
}

}  // namespace Halvoran::CrossPromo
