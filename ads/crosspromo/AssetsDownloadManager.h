#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/crosspromo/AdData.h"
#include "ads/crosspromo/AssetDownloadQueue.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::CrossPromo {

// One file address and the ads that wait for it. Nothing is ever removed from the manager's
// table during a run, so a file fetched once is handed at once to every later ad that names it.
struct AssetRequest {
    std::string remoteUrl;
    // Set when the download has succeeded.
    std::string localUrl;
    // The content asset (video) of its ads rather than the host page.
    bool isContent = false;
    bool isBeingDownloaded = false;
    // May name an ad more than once.
    std::vector<std::shared_ptr<AdData>> elements;
    // Downloads started for this address in this run.
    std::int32_t attempts = 0;
    // The last download failed; the next request for the address fetches it again, while
    // attempts remain.
    bool failed = false;
};

// Fetches the files of the cross-promotion ads: each address once, at most
// MaximumActiveDownloads at a time, the smallest priority first, and writes the local path into
// every ad that waits for the file. Owned by the cross-promotion service, shared by all queues.
//
// The lock is re-entrant: a file already in the cache succeeds inside QueueAssetDownload. Main
// thread; the download function's callbacks must come on the main thread too.
class AssetsDownloadManager {
public:
    using DownloadSucceeded = std::function<void(const std::string& localPath)>;
    using DownloadFailed = std::function<void(const std::string& error)>;
    // Starts the download of one address and calls exactly one of the two, later or within the
    // call (a cached file).
    using DownloadFunction =
        std::function<void(const std::string& remoteUrl, DownloadSucceeded succeeded, DownloadFailed failed)>;

    struct Environment {
        DownloadFunction download;
        // Calls back after that many seconds of real time, on the main thread (the frame host's
        // real-time delay): the bound of each download.
        std::function<void(double seconds, std::function<void()> callback)> invokeAfterRealtime;
    };

    // A failed download is tried again at the next request for its address, up to this many
    // downloads of the address in one run.
    static constexpr std::int32_t MaximumDownloadAttempts = 3;
    static constexpr std::int32_t DefaultMaximumActiveDownloads = 3;
    // A download without an answer after this long counts as failed, so that a server that
    // never finishes cannot hold a slot for good. A later answer is ignored.
    static constexpr double DownloadTimeoutSeconds = 30.0;

    explicit AssetsDownloadManager(Environment environment);

    // Adds the ad to the address's waiters, starting a request for a new address (or one that
    // failed or was stopped), and starts the next download when a slot is free. Asking again
    // for a waiting address moves it ahead: its priority becomes the smaller half.
    void QueueAssetDownload(const std::string& remoteUrl, bool isContent, const std::shared_ptr<AdData>& element,
                            std::int32_t priority);
    // True when a request for exactly this address waits in the queue (not downloading, done
    // or failed).
    bool IsQueued(const std::string& assetUrl) const;
    // Empties the waiting queue; running downloads go on and their results are applied. A
    // dropped address is fetched at its next request.
    void StopAllDownloads();

    std::int32_t MaximumActiveDownloads() const { return maximumActiveDownloads_; }
    void SetMaximumActiveDownloads(std::int32_t value) { maximumActiveDownloads_ = value; }
    std::int32_t ActiveDownloads() const { return activeDownloads_; }

    // True when the address has failed MaximumDownloadAttempts times in this run: its ads stay
    // without the file, and the queues stop asking for it.
    bool HasGivenUp(const std::string& remoteUrl) const;

    // The request for the address, or null; for diagnostics and tests.
    const AssetRequest* FindRequest(const std::string& remoteUrl) const;
    std::size_t RequestCount() const;
    // Every address asked for in this run, by address; what the driver reports.
    const std::map<std::string, AssetRequest>& Requests() const { return requests_; }

private:
    void ProcessNextQueueElement();
    void OnDownloadSucceeded(const std::string& remoteUrl, const std::string& localPath);
    void OnDownloadFailed(const std::string& remoteUrl, const std::string& error);
    static void WritePath(const AssetRequest& request, AdData& element);

    Environment environment_;
    mutable std::recursive_mutex requestLock_;
    std::map<std::string, AssetRequest> requests_;
    AssetDownloadQueue queue_;
    std::int32_t activeDownloads_ = 0;
    std::int32_t maximumActiveDownloads_ = DefaultMaximumActiveDownloads;
    // Download answers that arrive after the manager is gone are dropped.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::CrossPromo
