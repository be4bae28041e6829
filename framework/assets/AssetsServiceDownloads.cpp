// Downloads that store a file and load nothing: configured resources and bundles into the
// cache, and temporary resources by their address.

#include "framework/assets/AssetsService.h"

#include <utility>

#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsServiceFailures.h"
#include "framework/assets/AssetsUtility.h"
#include "framework/assets/Cache.h"
#include "framework/logging/Log.h"

namespace Halvoran::Assets {

// --- Downloads without loading ----------------------------------------------------------------

void AssetsService::DownloadConfigured(const Target& target, ProgressCallback progressChangedTo,
                                       DownloadCallback succeeded, DownloadCallback failed) {
    const auto& variant = *target.variant;
    const std::string cachePath = Cache::GetVariantCachePath(*target.resource, variant);
    if (IsUpToDate(target) || MoveFromOlderLocation(target)) {
        auto request = std::make_shared<AssetFileDownloadRequest>(cachePath, variant.requiredVersion);
        if (progressChangedTo) progressChangedTo(1.0f);
        request->FinalizeRequest(true);
        if (succeeded) succeeded(request);
        return;
    }
    if (ActiveDownload(target)) {
        auto request = std::make_shared<AssetFileDownloadRequest>(cachePath, variant.requiredVersion);
        request->SetError(Failures::AlreadyDownloadingError);
        request->FinalizeRequest(false, AssetsRequestStatusCode::AlreadyDownloading);
        if (progressChangedTo) progressChangedTo(1.0f);
        if (failed) failed(request);
        return;
    }
    const std::string url = AssetsUtility::CombineUri(Node().GetServerConfig(variant).url, variant.serverRelativePath);
    auto asset = std::make_shared<AssetRequest>();
    asset->SetState(AssetRequestState::Downloading);
    const std::string key = DownloadKey(target);
    downloads_[key] = asset;
    Log::InfoFormat("Downloading resource \"{0}\"{1} from remote server...", target.resource->identifier,
                    Label(variant));
    auto download = std::make_shared<AssetFileDownloadRequest>(url, cachePath, variant.requiredVersion, Node().timeout);
    asset->SetFileDownloadRequest(download);
    const LifetimeToken alive = lifetime_.Token();
    download->StartDownload(
        [asset, progressChangedTo](float progress) {
            if (!asset->IsDone()) asset->SetProgress(progress);
            if (progressChangedTo) progressChangedTo(progress);
        },
        [this, alive, key, asset, succeeded](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            if (!asset->IsDone()) {
                asset->SetStatusCode(AssetsRequestStatusCode::Success);
                asset->Finish(true);
            }
            if (alive.IsAlive()) ClearDownload(key, asset);
            if (succeeded) succeeded(done);
        },
        [this, alive, key, asset, failed](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            if (!asset->IsDone()) Failures::Fail(*asset, done->Error(), done->StatusCode());
            if (alive.IsAlive()) ClearDownload(key, asset);
            if (failed) failed(done);
        });
}

void AssetsService::DownloadResource(std::string_view resourceIdentifier) {
    DownloadConfigured(Resolve(resourceIdentifier, std::nullopt), {}, {}, {});
}

void AssetsService::DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) {
    DownloadConfigured(Resolve(resourceIdentifier, variantIdentifier), {}, {}, {});
}

void AssetsService::DownloadResource(std::string_view resourceIdentifier, ProgressCallback progressChangedTo,
                                     DownloadCallback succeeded, DownloadCallback failed) {
    DownloadConfigured(Resolve(resourceIdentifier, std::nullopt), std::move(progressChangedTo), std::move(succeeded),
                       std::move(failed));
}

void AssetsService::DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                                     ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                     DownloadCallback failed) {
    DownloadConfigured(Resolve(resourceIdentifier, variantIdentifier), std::move(progressChangedTo),
                       std::move(succeeded), std::move(failed));
}

void AssetsService::DownloadBundle(std::string_view resourceIdentifier) { DownloadResource(resourceIdentifier); }

void AssetsService::DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier) {
    DownloadResource(resourceIdentifier, variantIdentifier);
}

void AssetsService::DownloadBundle(std::string_view resourceIdentifier, ProgressCallback progressChangedTo,
                                   DownloadCallback succeeded, DownloadCallback failed) {
    DownloadResource(resourceIdentifier, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

void AssetsService::DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                                   ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                   DownloadCallback failed) {
    DownloadResource(resourceIdentifier, variantIdentifier, std::move(progressChangedTo), std::move(succeeded),
                     std::move(failed));
}

void AssetsService::DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                              ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                              DownloadCallback failed) {
    if (url.empty()) {
        Log::ErrorFormat("Invalid url `{0}`.", url);
        if (progressChangedTo) progressChangedTo(1.0f);
        if (failed) failed(nullptr);
        return;
    }
    const std::string basePath = Cache::GetTemporaryBasePathForUrl(url);
    bool isUpToDate = false;
    if (GetCachedFilePathForUrl(url, resourceVersion, isUpToDate) && isUpToDate) {
        auto request = std::make_shared<AssetFileDownloadRequest>(basePath, resourceVersion);
        if (progressChangedTo) progressChangedTo(1.0f);
        request->FinalizeRequest(true);
        if (succeeded) succeeded(request);
        return;
    }
    Log::InfoFormat("Downloading resource \"{0}\" from remote server...", url);
    auto download =
        std::make_shared<AssetFileDownloadRequest>(std::string(url), basePath, resourceVersion, Node().timeout);
    download->StartDownload(std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

}  // namespace Halvoran::Assets
