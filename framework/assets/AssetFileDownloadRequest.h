#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/assets/IAssetFileDownloadRequest.h"
#include "framework/web/FileDownloadRequest.h"

namespace Halvoran::Assets {

// Downloads one asset file into the cache and writes its side file. The file is saved under
// its cache entry's base path; a type the response names (PNG, JPEG, GIF, MP4, HTML) adds its
// extension to the file, which the side file records. Events arrive on the main thread.
//
// Own it through std::shared_ptr: a running download keeps it alive until it has reported.
class AssetFileDownloadRequest : public IAssetFileDownloadRequest,
                                 public std::enable_shared_from_this<AssetFileDownloadRequest> {
public:
    using ProgressCallback = std::function<void(float progress)>;
    using Callback = std::function<void(const std::shared_ptr<IAssetFileDownloadRequest>& request)>;

    // A download of the URL into the cache entry at the base path (relative to the
    // persistent-data directory), of that version, with that idle time-out in milliseconds.
    AssetFileDownloadRequest(std::string fileUrl, std::string relativeSavePath, std::uint32_t version, int timeout);
    // For an entry that needs no download: never started, finalized by its owner.
    AssetFileDownloadRequest(std::string relativeSavePath, std::uint32_t version);

    // The extension a response type gives the file ("image/png" -> ".png"); empty for others.
    static std::string ExtensionForMimeType(std::string_view mimeType);

    // Starts the download once; a finished or started request only logs an error.
    void StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed);
    // Ends the request: done, successful as told, and the status of its download (without one:
    // Success, or the given code for a failure).
    void FinalizeRequest(bool success, int statusWithoutDownload = 0);
    // An error text for a request that fails without a download.
    void SetError(std::string error) { error_ = std::move(error); }

    bool IsDone() const override { return isDone_; }
    bool IsSuccessful() const override { return isSuccessful_; }
    int StatusCode() const override { return statusCode_; }
    const std::string& DownloadedFileLocation() const override { return downloadedFileLocation_; }
    std::string Error() const override;
    std::string FileUrl() const override { return fileUrl_; }
    std::string DestinationPath() const override;
    std::uint32_t Version() const override { return version_; }
    void CancelDownload() override;

    bool IsStarted() const { return started_; }
    const std::string& RelativeSavePath() const { return savePath_; }

private:
    void OnDownloadSucceeded();
    void OnDownloadFailed();
    void Report(bool success);

    std::shared_ptr<Web::FileDownloadRequest> download_;
    std::string fileUrl_;
    std::string basePath_;
    std::string savePath_;
    std::uint32_t version_;
    std::string downloadedFileLocation_;
    std::string error_;
    bool started_ = false;
    bool isDone_ = false;
    bool isSuccessful_ = false;
    int statusCode_ = 0;
    std::optional<int> statusOverride_;
    ProgressCallback progressChangedTo_;
    Callback succeeded_;
    Callback failed_;
};

}  // namespace Halvoran::Assets
