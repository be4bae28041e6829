#include "framework/web/FileDownloadRequest.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <system_error>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/utility/FileUtility.h"
#include "framework/web/EventDispatch.h"
#include "framework/web/FileDownloaderStatusCode.h"
#include "framework/web/SafePaths.h"
#include "framework/web/WebThreadPool.h"

namespace Halvoran::Web {
namespace {

std::atomic<bool> dispatchEventsToMainThreadByDefault{false};

std::string ResolveDestination(const std::string& path, Utility::TargetDirectory targetDirectory) {
    if (targetDirectory == Utility::TargetDirectory::StreamingAssets)
        throw ArgumentException("Files cannot be downloaded into streaming assets.", "targetDirectory");
    if (targetDirectory != Utility::TargetDirectory::Global && !SafePaths::IsConfinedRelativePath(path))
        throw ArgumentException("The destination path \"" + path + "\" must stay inside its target directory.",
                                "destinationPath");
    return Utility::FileUtility::GetGlobalPathToFile(path, targetDirectory);
}

// What the watchdog and the client's handlers share.
struct Watch {
    explicit Watch(std::shared_ptr<WaitClock> watchClock)
        : clock(std::move(watchClock)), lastBytes(clock->Now().time_since_epoch().count()) {}

    void BytesArrived() { lastBytes.store(clock->Now().time_since_epoch().count()); }
    WaitClock::TimePoint LastBytes() const { return WaitClock::TimePoint(WaitClock::Duration(lastBytes.load())); }

    const std::shared_ptr<WaitClock> clock;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // When bytes last arrived (the start counts as such), on the watchdog's clock.
    std::atomic<WaitClock::Duration::rep> lastBytes;
};

}  // namespace

bool FileDownloadRequest::DispatchEventsToMainThreadByDefault() { return dispatchEventsToMainThreadByDefault.load(); }

void FileDownloadRequest::SetDispatchEventsToMainThreadByDefault(bool value) {
    dispatchEventsToMainThreadByDefault.store(value);
}

FileDownloadRequest::FileDownloadRequest(std::string fileUrl, std::string destinationPath, int timeout)
    : fileUrl_(std::move(fileUrl)), destinationPath_(std::move(destinationPath)) {
    client_.SetTimeout(timeout);
}

FileDownloadRequest::FileDownloadRequest(std::string fileUrl, std::string destinationPath,
                                         Utility::TargetDirectory targetDirectory, int timeout)
    : FileDownloadRequest(std::move(fileUrl), ResolveDestination(destinationPath, targetDirectory), timeout) {}

FileDownloadRequest::FileDownloadRequest(std::string fileUrl, Utility::TargetDirectory targetDirectory, int timeout)
    : FileDownloadRequest(fileUrl, ResolveDestination(SafePaths::FileNameFromUrl(fileUrl), targetDirectory), timeout) {}

void FileDownloadRequest::StartDownload() {
    auto self = weak_from_this().lock();
    if (!self) throw InvalidOperationException("A FileDownloadRequest must be owned by std::shared_ptr to be started.");
    if (started_) throw InvalidOperationException("The download has already been started.");
    started_ = true;

    std::error_code error;
    if (!OverwriteIfExists && std::filesystem::exists(destinationPath_, error)) {
        FailRequest(
            Text::FormatWith("Destination target file ({0}) exists. Set OverwriteIfExists to true, if you want to "
                             "enable file overwrites.",
                             destinationPath_),
            FileDownloaderStatusCode::FileAlreadyExist);
        return;
    }
    const auto parent = std::filesystem::path(destinationPath_).parent_path();
    if (!parent.empty() && !std::filesystem::exists(parent, error)) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            FailRequest("Could not create the folder '" + parent.string() + "': " + error.message(),
                        FileDownloaderStatusCode::FileSaveFailed);
            return;
        }
    }
    FileDownloadProcessor::CreateRequest(std::move(self));
}

void FileDownloadRequest::CancelDownload() { client_.CancelAsync(); }

void FileDownloadRequest::Raise(std::function<void()> call) { RaiseEvent(DispatchEventsInMainThread, std::move(call)); }

void FileDownloadRequest::OnProgress(int percentage) {
    if (outcomeTaken_.load()) return;
    const float progress = static_cast<float>(percentage) / 100.0f;
    downloadProgress_.store(progress);
    auto self = shared_from_this();
    Raise([self, progress] {
        self->downloadProgressChanged_.Invoke();
        self->downloadProgressChangedTo_.Invoke(progress);
    });
}

void FileDownloadRequest::OnClientCompleted(const DownloadCompletion& completion) {
    // After a time-out the download no longer listens to its client.
    if (timedOut_.load()) return;
    if (!completion.cancelled && completion.error.empty())
        Succeed();
    else if (completion.cancelled && completion.error.empty())
        FailRequest("Request has been cancelled.", FileDownloaderStatusCode::WebRequestCanceled);
    else
        FailRequest(completion.error, completion.statusCode);
}

void FileDownloadRequest::CancelAsTimedOut() {
    timedOut_.store(true);
    client_.CancelAsync();
    FailRequest(*FileDownloaderStatusCode::GetMessage(FileDownloaderStatusCode::Timeout),
                FileDownloaderStatusCode::Timeout);
}

bool FileDownloadRequest::TakeOutcome() { return !outcomeTaken_.exchange(true); }

void FileDownloadRequest::FailRequest(std::string errorMessage, int statusCode) {
    if (!TakeOutcome()) return;
    error_ = std::move(errorMessage);
    statusCode_.store(statusCode == FileDownloaderStatusCode::Success ? FileDownloaderStatusCode::UnknownError
                                                                      : statusCode);
    completed_.store(true, std::memory_order_release);
    auto self = shared_from_this();
    Raise([self] { self->failed_.Invoke(); });
    Raise([self] { self->executed_.Invoke(); });
}

void FileDownloadRequest::Succeed() {
    if (!TakeOutcome()) return;
    statusCode_.store(FileDownloaderStatusCode::Success);
    completed_.store(true, std::memory_order_release);
    auto self = shared_from_this();
    Raise([self] { self->succeded_.Invoke(); });
    Raise([self] { self->executed_.Invoke(); });
}

void FileDownloadProcessor::CreateRequest(std::shared_ptr<FileDownloadRequest> request) {
    if (!request) throw ArgumentException("Given data has to be object type of FileDownloadRequest.", "request");
    WebThreadPool::Shared().Queue([request = std::move(request)] { Process(request); });
}

void FileDownloadProcessor::Process(const std::shared_ptr<FileDownloadRequest>& request) {
    auto watch = std::make_shared<Watch>(request->watchdogClock_);
    const int limit = request->client_.Timeout() / FileDownloadRequest::WatchdogIntervalMilliseconds;
    const auto interval = std::chrono::milliseconds(FileDownloadRequest::WatchdogIntervalMilliseconds);
    // The looks keep their own schedule from the start, so how many there were follows from the
    // clock alone and not from when this thread got to run; a look after bytes counts as the
    // first idle one.
    auto look = watch->LastBytes() + interval;
    request->client_.DownloadFileAsync(
        request->fileUrl_, request->destinationPath_,
        [request, watch](int percentage) {
            watch->BytesArrived();
            request->OnProgress(percentage);
        },
        [request, watch](const DownloadCompletion& completion) {
            {
                std::lock_guard lock(watch->mutex);
                watch->done = true;
            }
            watch->finished.notify_all();
            request->OnClientCompleted(completion);
        });

    int idleLooks = 0;
    std::unique_lock lock(watch->mutex);
    for (;;) {
        if (watch->clock->WaitUntil(lock, watch->finished, look, [&] { return watch->done; })) return;
        idleLooks = watch->LastBytes() >= look - interval ? 1 : idleLooks + 1;
        if (idleLooks > limit) break;
        look += interval;
    }
    lock.unlock();
    request->CancelAsTimedOut();
}

}  // namespace Halvoran::Web
