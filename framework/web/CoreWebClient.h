#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Halvoran::Web {

// How a file download of the client ended.
struct DownloadCompletion {
    // Ended by CancelAsync.
    bool cancelled = false;
    // The failure's message; empty when the file was downloaded (or the download cancelled).
    std::string error;
    // For a failure: the download status it stands for (FileDownloaderStatusCode).
    int statusCode = 0;
};

// The download client: fetches one URL into a file on a thread of its own. The file is written
// beside its destination and moved there only once complete, so a failed or cancelled download
// never leaves a partial file or spoils one that was there. Timeout limits the connection; the
// idle watchdog of FileDownloadRequest limits the transfer.
class CoreWebClient {
public:
    static constexpr int DefaultTimeout = 60000;
    static constexpr std::string_view PartialFileSuffix = ".part";

    // Percentage received (0-100; 0 while the size is unknown).
    using ProgressHandler = std::function<void(int percentage)>;
    using CompletedHandler = std::function<void(const DownloadCompletion& completion)>;

    CoreWebClient();

    // Milliseconds; a value of 0 or less is ignored.
    int Timeout() const { return timeout_; }
    void SetTimeout(int milliseconds) {
        if (milliseconds > 0) timeout_ = milliseconds;
    }

    // Starts the download; handlers run on the client's thread. A client started before, or
    // cancelled before it started, reports a cancellation at once on that thread.
    void DownloadFileAsync(std::string url, std::string destinationPath, ProgressHandler progress,
                           CompletedHandler completed);
    // Marks the client as cancelled and aborts its transfer.
    void CancelAsync();
    bool IsCancelled() const;

    // The last response: its HTTP status (0 before one), a header of it, and the last error.
    long LastResponseStatus() const;
    std::optional<std::string> GetLastResponseHeader(std::string_view name) const;
    std::string LastError() const;

    // What the client's thread shares with it; opaque.
    struct State;

private:
    int timeout_ = DefaultTimeout;
    std::shared_ptr<State> state_;
};

}  // namespace Halvoran::Web
