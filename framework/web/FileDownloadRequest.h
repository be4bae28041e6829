#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "base/time/WaitClock.h"
#include "framework/utility/TargetDirectory.h"
#include "framework/web/CoreWebClient.h"

namespace Halvoran::Web {

// Downloads one URL into a file on a pool thread, with progress, an idle watchdog and the
// numeric outcome of FileDownloaderStatusCode. Started once; Completed turns true once,
// together with the final StatusCode, and the events fire once per outcome: Succeded or
// Failed, then Executed. Events are raised on the main thread through the dispatcher when
// DispatchEventsInMainThread is set, otherwise on the thread that reports the change.
//
// Always own a download through std::shared_ptr: the pool thread keeps it alive until it has
// reported. Set it up before StartDownload and subscribe to its events before as well.
class FileDownloadRequest : public std::enable_shared_from_this<FileDownloadRequest> {
public:
    // The watchdog looks at the download this often, and ends it as timed out once more looks in
    // a row than fit into the client's timeout found no new bytes.
    static constexpr int WatchdogIntervalMilliseconds = 500;

    static bool DispatchEventsToMainThreadByDefault();
    static void SetDispatchEventsToMainThreadByDefault(bool value);

    // The destination is an absolute path. A timeout above 0 (milliseconds) replaces the
    // client's 60,000.
    FileDownloadRequest(std::string fileUrl, std::string destinationPath, int timeout = 0);
    // The destination is resolved under the target directory (FileUtility::GetGlobalPathToFile).
    // Under any directory but Global the path must stay inside it (no "..", not absolute), and
    // streaming assets cannot be written: both are ArgumentExceptions.
    FileDownloadRequest(std::string fileUrl, std::string destinationPath, Utility::TargetDirectory targetDirectory,
                        int timeout = 0);
    // The destination is the URL's file name (sanitized, see SafePaths) under the directory.
    FileDownloadRequest(std::string fileUrl, Utility::TargetDirectory targetDirectory, int timeout = 0);

    const std::string& FileUrl() const { return fileUrl_; }
    const std::string& DestinationPath() const { return destinationPath_; }
    CoreWebClient& Client() { return client_; }
    const CoreWebClient& Client() const { return client_; }
    // The clock the watchdog waits on: the steady clock unless a test hands in one of its own.
    // Set before StartDownload.
    void SetWatchdogClock(std::shared_ptr<WaitClock> clock) { watchdogClock_ = std::move(clock); }

    Event<float>& DownloadProgressChangedTo() { return downloadProgressChangedTo_; }
    Event<>& DownloadProgressChanged() { return downloadProgressChanged_; }
    Event<>& Succeded() { return succeded_; }
    Event<>& Failed() { return failed_; }
    Event<>& Executed() { return executed_; }

    bool OverwriteIfExists = false;
    bool DispatchEventsInMainThread = DispatchEventsToMainThreadByDefault();

    // 0 to 1.
    float DownloadProgress() const { return downloadProgress_.load(); }
    bool Completed() const { return completed_.load(std::memory_order_acquire); }
    // Read once Completed.
    const std::string& Error() const { return error_; }
    int StatusCode() const { return statusCode_.load(); }
    bool IsStarted() const { return started_; }
    // A header of the download's response; none before it arrived.
    std::optional<std::string> GetResponseHeader(std::string_view name) const {
        return client_.GetLastResponseHeader(name);
    }

    // Starts the download. An existing destination without OverwriteIfExists fails at once
    // with FileAlreadyExist, without touching the network. A second start, and a download not
    // owned by std::shared_ptr, are InvalidOperationExceptions.
    void StartDownload();
    // Cancels a running download; it then fails with WebRequestCanceled.
    void CancelDownload();

private:
    friend class FileDownloadProcessor;

    void OnProgress(int percentage);
    void OnClientCompleted(const DownloadCompletion& completion);
    void CancelAsTimedOut();
    void FailRequest(std::string errorMessage, int statusCode);
    void Succeed();
    // True for the one caller that may report the outcome.
    bool TakeOutcome();
    void Raise(std::function<void()> call);

    std::string fileUrl_;
    std::string destinationPath_;
    CoreWebClient client_;
    std::shared_ptr<WaitClock> watchdogClock_ = WaitClock::Steady();
    Event<float> downloadProgressChangedTo_;
    Event<> downloadProgressChanged_;
    Event<> succeded_;
    Event<> failed_;
    Event<> executed_;
    std::atomic<float> downloadProgress_{0.0f};
    std::atomic<bool> completed_{false};
    std::atomic<bool> outcomeTaken_{false};
    std::atomic<bool> timedOut_{false};
    std::string error_;
    std::atomic<int> statusCode_{0};
    bool started_ = false;
};

// Carries FileDownloadRequests on the web pool threads: starts the client's download and
// watches it until it ends.
class FileDownloadProcessor {
public:
    // A null download is an ArgumentException.
    static void CreateRequest(std::shared_ptr<FileDownloadRequest> request);

private:
    static void Process(const std::shared_ptr<FileDownloadRequest>& request);
};

}  // namespace Halvoran::Web
