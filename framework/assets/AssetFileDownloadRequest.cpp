#include "framework/assets/AssetFileDownloadRequest.h"

#include <algorithm>
#include <cctype>

#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/Cache.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/utility/FileUtility.h"

namespace Halvoran::Assets {
namespace {

// "Image/PNG; charset=x" -> "image/png".
std::string MediaType(std::string_view header) {
    if (const auto semicolon = header.find(';'); semicolon != std::string_view::npos)
        header = header.substr(0, semicolon);
    std::string type;
    for (const char c : header)
        if (!std::isspace(static_cast<unsigned char>(c)))
            type += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

}  // namespace

AssetFileDownloadRequest::AssetFileDownloadRequest(std::string fileUrl, std::string relativeSavePath,
                                                   std::uint32_t version, int timeout)
    : download_(std::make_shared<Web::FileDownloadRequest>(fileUrl, relativeSavePath,
                                                           Utility::TargetDirectory::PersistentDataPath, timeout)),
      fileUrl_(std::move(fileUrl)),
      basePath_(relativeSavePath),
      savePath_(std::move(relativeSavePath)),
      version_(version) {
    download_->DispatchEventsInMainThread = true;
    download_->OverwriteIfExists = true;
}

AssetFileDownloadRequest::AssetFileDownloadRequest(std::string relativeSavePath, std::uint32_t version)
    : basePath_(relativeSavePath),
      savePath_(Cache::DataFilePath(relativeSavePath)),
      version_(version),
      downloadedFileLocation_(Cache::GlobalPath(savePath_)) {}

std::string AssetFileDownloadRequest::ExtensionForMimeType(std::string_view mimeType) {
    const std::string type = MediaType(mimeType);
    if (type == "video/mp4") return ".mp4";
    if (type == "text/html") return ".html";
    if (type == "image/png") return ".png";
    if (type == "image/gif") return ".gif";
    if (type == "image/jpg" || type == "image/jpeg") return ".jpg";
    return {};
}

void AssetFileDownloadRequest::StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) {
    if (isDone_) {
        Log::Error("The download process has already been finalized.");
        return;
    }
    if (started_ || !download_) {
        Log::Error("The download process has already been started");
        return;
    }
    started_ = true;
    progressChangedTo_ = std::move(progressChangedTo);
    succeeded_ = std::move(succeeded);
    failed_ = std::move(failed);
    // The download holds this request until it has reported; the handlers are dropped then.
    auto self = shared_from_this();
    download_->DownloadProgressChangedTo().Add([self](float progress) {
        if (self->progressChangedTo_ && !self->isDone_) self->progressChangedTo_(progress);
    });
    download_->Succeded().Add([self] { self->OnDownloadSucceeded(); });
    download_->Failed().Add([self] { self->OnDownloadFailed(); });
    download_->StartDownload();
}

void AssetFileDownloadRequest::OnDownloadSucceeded() {
    const std::string mimeType = MediaType(download_->GetResponseHeader("Content-Type").value_or(std::string()));
    const std::string extension = ExtensionForMimeType(mimeType);
    bool written = false;
    try {
        written = Cache::CreateFileMeta(basePath_, savePath_, AssetMetadata{version_, mimeType, extension});
    } catch (const Exception&) {
        written = false;
    }
    if (!written) {
        Log::ErrorFormat("Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
                         savePath_, version_);
        statusOverride_ = AssetsRequestStatusCode::ResourceSaveFailed;
        error_ = "Could not create meta file for asset '" + savePath_ + "'.";
        Report(false);
        return;
    }
    if (!extension.empty()) {
        const std::string typed = basePath_ + extension;
        bool moved = false;
        try {
            // An older download of the same entry may still lie there.
            if (Cache::Exists(typed))
                Utility::FileUtility::DeleteFile(typed, Utility::TargetDirectory::PersistentDataPath);
            moved = Utility::FileUtility::MoveFile(savePath_, typed, Utility::TargetDirectory::PersistentDataPath);
        } catch (const Exception&) {
            moved = false;
        }
        if (!moved) {
            statusOverride_ = AssetsRequestStatusCode::ResourceSaveFailed;
            error_ = "Could not move the downloaded file to '" + typed + "'.";
            Report(false);
            return;
        }
        savePath_ = typed;
    }
    downloadedFileLocation_ = Cache::GlobalPath(savePath_);
    Report(true);
}

void AssetFileDownloadRequest::OnDownloadFailed() {
    Cache::DeleteFile(savePath_, true);
    Report(false);
}

void AssetFileDownloadRequest::Report(bool success) {
    auto self = shared_from_this();
    download_->DownloadProgressChangedTo().Clear();
    download_->Succeded().Clear();
    download_->Failed().Clear();
    FinalizeRequest(success);
    // The callbacks run once; letting go of them also lets go of what they hold.
    const auto callback = std::move(success ? succeeded_ : failed_);
    succeeded_ = nullptr;
    failed_ = nullptr;
    progressChangedTo_ = nullptr;
    if (callback) callback(self);
}

void AssetFileDownloadRequest::FinalizeRequest(bool success, int statusWithoutDownload) {
    isDone_ = true;
    isSuccessful_ = success;
    if (statusOverride_)
        statusCode_ = *statusOverride_;
    else if (download_ && started_)
        statusCode_ = AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(download_->StatusCode());
    else
        statusCode_ = success ? AssetsRequestStatusCode::Success : statusWithoutDownload;
}

std::string AssetFileDownloadRequest::Error() const {
    if (!error_.empty()) return error_;
    return download_ && started_ ? download_->Error() : std::string();
}

std::string AssetFileDownloadRequest::DestinationPath() const { return Cache::GlobalPath(savePath_); }

void AssetFileDownloadRequest::CancelDownload() {
    if (download_ && started_ && !isDone_) download_->CancelDownload();
}

}  // namespace Halvoran::Assets
