/*
 * Downloads one URL per client on a detached thread, writing to a partial file that is renamed to
 * the destination only after the transfer has succeeded. The client and its thread share one
 * State: atomic flags carry start and cancellation, and a mutex guards the last response and
 * error. Whenever Download ends without that rename, the PartialFile destructor deletes the
 * partial file. The completion handler runs on the download thread, not on the caller's.
 */
#include "framework/web/CoreWebClient.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "framework/web/FileDownloaderStatusCode.h"
#include "framework/web/HttpText.h"
#include "platform/engine/HttpTransfer.h"

namespace Halvoran::Web {

// Held by shared pointer from both the client and the detached thread, so a download that outlives
// its client still has valid state.
struct CoreWebClient::State {
    std::atomic<bool> abort{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> started{false};
    mutable std::mutex mutex;
    ::Engine::HttpOutcome lastResponse;
    std::string lastError;
};

namespace {

// The bytes of one download, written to the partial file.
class PartialFile {
public:
    explicit PartialFile(std::string path) : path_(std::move(path)) {}
    ~PartialFile() {
        // The file is closed before it is removed, and the removal error is ignored because a
        // destructor must not throw.
        Close();
        if (!kept_) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }

    bool Open() {
        file_ = std::fopen(path_.c_str(), "wb");
        if (!file_) errno_ = errno;
        return file_ != nullptr;
    }
    bool Write(std::span<const char> data) {
        if (!file_ || std::fwrite(data.data(), 1, data.size(), file_) != data.size()) {
            // The first error is kept, so a later failure while closing cannot hide the full disk
            // that caused it. EIO stands in when the library left errno at zero.
            if (errno_ == 0) errno_ = errno == 0 ? EIO : errno;
            return false;
        }
        return true;
    }
    bool Close() {
        if (!file_) return errno_ == 0;
        // Closing flushes buffered bytes, so a full disk may show up only here, after every write
        // has reported success.
        const bool closed = std::fclose(file_) == 0;
        if (!closed && errno_ == 0) errno_ = errno == 0 ? EIO : errno;
        file_ = nullptr;
        return closed;
    }
    // Moves the complete file to its destination.
    bool Keep(const std::string& destination) {
        std::error_code error;
        // The rename replaces an existing destination file. Setting kept_ only after it succeeds
        // leaves a failed move to be cleaned up by the destructor.
        std::filesystem::rename(path_, destination, error);
        if (error) {
            errno_ = error.value();
            return false;
        }
        kept_ = true;
        return true;
    }

    DownloadCompletion Failure(const std::string& destination) const {
        DownloadCompletion completion;
        if (errno_ == ENOSPC || errno_ == EDQUOT) {
            completion.statusCode = FileDownloaderStatusCode::NoSpaceOnDisk;
            completion.error = *FileDownloaderStatusCode::GetMessage(FileDownloaderStatusCode::NoSpaceOnDisk);
        } else {
            completion.statusCode = FileDownloaderStatusCode::FileSaveFailed;
            completion.error =
                "Could not save the file '" + destination + "': " + std::strerror(errno_ == 0 ? EIO : errno_);
        }
        return completion;
    }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    int errno_ = 0;
    bool kept_ = false;
};

DownloadCompletion Download(CoreWebClient::State& state, const ::Engine::HttpRequestOptions& options,
                            const std::string& destination, const CoreWebClient::ProgressHandler& progress) {
    PartialFile file(destination + std::string(CoreWebClient::PartialFileSuffix));
    if (!file.Open()) return file.Failure(destination);

    const auto outcome = ::Engine::HttpTransfer::Perform(
        options, state.abort, [&file](std::span<const char> data) { return file.Write(data); },
        [&progress](std::uint64_t received, std::uint64_t total) {
            // The percentage is whole and capped at 100: 512 of 2048 bytes gives 25. A total of 0
            // reports 0, which also avoids dividing by zero.
            if (progress)
                progress(total > 0 ? static_cast<int>(std::min<std::uint64_t>(received * 100 / total, 100)) : 0);
        });
    {
        std::lock_guard lock(state.mutex);
        state.lastResponse = outcome;
    }

    DownloadCompletion completion;
    // An abort counts as a cancellation only when the client asked for it; otherwise it goes on to
    // the error handling below.
    if (outcome.failure == ::Engine::HttpOutcome::Failure::Aborted && state.cancelled) {
        completion.cancelled = true;
        return completion;
    }
    if (outcome.failure == ::Engine::HttpOutcome::Failure::Sink) return file.Failure(destination);
    const std::string error = HttpText::FailureMessage(outcome);
    if (!error.empty()) {
        completion.error = error;
        completion.statusCode = outcome.HasResponse()
                                    ? FileDownloaderStatusCode::AnalyzeHttpStatusCode(outcome.statusCode)
                                    : FileDownloaderStatusCode::BadWebRequest;
        return completion;
    }
    // Close has to succeed before Keep is tried, so a file whose last bytes were not flushed is
    // never moved to the destination.
    if (!file.Close() || !file.Keep(destination)) return file.Failure(destination);
    return completion;
}

}  // namespace

CoreWebClient::CoreWebClient() : state_(std::make_shared<State>()) {}

void CoreWebClient::DownloadFileAsync(std::string url, std::string destinationPath, ProgressHandler progress,
                                      CompletedHandler completed) {
    ::Engine::HttpRequestOptions options;
    options.url = std::move(url);
    options.connectTimeoutMs = timeout_;
    // The exchange returns the earlier value: false for the first call, true for later ones. The
    // flag is not reset, so a further call on the same client transfers nothing and completes as
    // cancelled.
    const bool again = state_->started.exchange(true);
    std::thread([state = state_, options = std::move(options), destination = std::move(destinationPath),
                 progress = std::move(progress), completed = std::move(completed), again] {
        DownloadCompletion completion;
        if (again || state->cancelled) {
            completion.cancelled = true;
        } else {
            completion = Download(*state, options, destination, progress);
        }
        {
            // The lock ends with this block, before the handler is called, so the handler can call
            // LastError or read the response without deadlocking on the mutex.
            std::lock_guard lock(state->mutex);
            state->lastError = completion.error;
        }
        if (completed) completed(completion);
    }).detach();
}

void CoreWebClient::CancelAsync() {
    // Set before the abort flag, so a download thread that stops because of the abort already
    // finds cancelled set and reports a cancellation, not an error.
    state_->cancelled.store(true);
    state_->abort.store(true);
}

bool CoreWebClient::IsCancelled() const { return state_->cancelled.load(); }

long CoreWebClient::LastResponseStatus() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastResponse.statusCode;
}

std::optional<std::string> CoreWebClient::GetLastResponseHeader(std::string_view name) const {
    std::lock_guard lock(state_->mutex);
    return state_->lastResponse.Header(name);
}

std::string CoreWebClient::LastError() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastError;
}

}  // namespace Halvoran::Web
