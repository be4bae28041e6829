#include "framework/assets/AssetsService.h"

#include <set>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsServiceFailures.h"
#include "framework/assets/Cache.h"
#include "framework/logging/Log.h"
#include "framework/utility/FileUtility.h"

namespace Halvoran::Assets {
namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;

}  // namespace

AssetsService::AssetsService(Environment environment)
    : environment_(std::move(environment)),
      frameHost_(environment_.frameHost),
      isDeinitializing_(environment_.isDeinitializing) {}

AssetsService::~AssetsService() {
    if (frameHost_)
        for (auto& load : bundleLoads_) frameHost_->StopRoutine(load.routine);
}

// --- Life cycle -------------------------------------------------------------------------------

void AssetsService::OnInitialize() {
    const auto& config = environment_.config;
    if (!frameHost_) throw InvalidOperationException("The assets service needs the frame host service.");
    node_ = config ? config->GetDeserializedPropertyTree<AssetsConfigNode>(AssetsConfigNode::ConfigKey) : nullptr;
    if (!node_) node_ = std::make_shared<AssetsConfigNode>();
    defaultVariants_.clear();
    CleanCache();
}

void AssetsService::OnDeinitialize() {
    defaultVariants_.clear();
    const auto downloads = std::exchange(downloads_, {});
    for (const auto& [key, request] : downloads)
        if (request->State() == AssetRequestState::Downloading) request->CancelDownload();
    const auto loads = std::exchange(bundleLoads_, {});
    for (const auto& load : loads) {
        frameHost_->StopRoutine(load.routine);
        if (!load.request->IsDone()) {
            load.request->SetBundle(nullptr);
            Failures::Fail(*load.request, Failures::InterruptedBundleError,
                           AssetsRequestStatusCode::ResourceLoadFailed);
        }
    }
    node_.reset();
}

void AssetsService::CleanCache() const {
    std::set<std::string> configured;
    for (const auto& resource : node_->resources) {
        for (const auto* variant : resource.GetVariants()) {
            try {
                configured.insert(Cache::GetVariantCachePath(resource, *variant));
            } catch (const ArgumentException& error) {
                Log::Warning(error.Message());
            }
        }
    }
    for (const auto& entry : Cache::GetFilesInDirectory(Cache::AssetBundlesFolder)) {
        if (configured.count(entry.basePath)) continue;
        Cache::DeleteFile(entry.basePath, true);
        Log::InfoFormat("Removed undefined assets resource from the cache: {0}", entry.dataPath);
    }

    const DateTime now = DateTime::UtcNow();
    const TimeSpan retention = node_->TemporaryResourcesRetentionTimeSpan();
    for (const auto& entry : Cache::GetFilesInDirectory(Cache::TemporaryFolder)) {
        const auto lastAccess = Cache::GetLastAccessTimeToFile(entry.dataPath);
        if (!lastAccess || now - *lastAccess <= retention) continue;
        Cache::DeleteFile(entry.basePath, false);
        Log::InfoFormat("Removed unused assets temporary file from the cache: {0}", entry.dataPath);
    }
}

// --- Resolution -------------------------------------------------------------------------------

const AssetsConfigNode& AssetsService::Node() const {
    if (!node_) throw InvalidOperationException("The assets service is not initialized.");
    return *node_;
}

AssetsService::Target AssetsService::Resolve(std::string_view resourceIdentifier,
                                             std::optional<std::string_view> variantIdentifier) const {
    const auto& resource = Node().FindResource(resourceIdentifier);
    const auto& variant =
        variantIdentifier ? resource.GetVariant(*variantIdentifier) : resource.GetVariant(defaultVariants_);
    return {&resource, &variant};
}

std::string AssetsService::Label(const AssetsResourceVariant& variant) {
    return variant.identifier.empty() ? std::string() : Text::FormatWith(" variant \"{0}\"", variant.identifier);
}

std::string AssetsService::DownloadKey(const Target& target) {
    return target.resource->identifier + '\n' + target.variant->identifier;
}

void AssetsService::AddDefaultVariant(std::string variantIdentifier) {
    defaultVariants_.push_back(std::move(variantIdentifier));
}

// --- Up-to-date tests -------------------------------------------------------------------------

bool AssetsService::IsStreamingCopyUpToDate(const AssetsResourceVariant& variant) const {
    return !variant.streamingAssetsPath.empty() && variant.versionInStreamingAssets >= variant.requiredVersion &&
           FileUtility::FileExists(variant.streamingAssetsPath, TargetDirectory::StreamingAssets);
}

bool AssetsService::IsCachedCopyUpToDate(const std::string& basePath, std::uint32_t requiredVersion) {
    if (!Cache::Exists(Cache::SideFilePath(basePath))) return false;
    const auto metadata = Cache::LoadFileMeta(basePath);
    if (!metadata) {
        Log::WarningFormat("Checking version of file {0}, but it does not exist!", basePath);
        return false;
    }
    if (!Cache::Exists(basePath + metadata->fileExtension)) return false;
    if (metadata->fileVersion > requiredVersion)
        Log::WarningFormat(
            "Cached resource '{0}' version is higher than required. It can cause unexpected error in future updates.",
            basePath);
    return metadata->fileVersion >= requiredVersion;
}

bool AssetsService::IsUpToDate(const Target& target) const {
    return IsStreamingCopyUpToDate(*target.variant) ||
           IsCachedCopyUpToDate(Cache::GetVariantCachePath(*target.resource, *target.variant),
                                target.variant->requiredVersion);
}

bool AssetsService::MoveFromOlderLocation(const Target& target) const {
    const auto& variant = *target.variant;
    if (variant.serverRelativePath.empty()) return false;
    const std::string older = Cache::GetFilePathInCache(variant.serverRelativePath);
    const std::string current = Cache::GetVariantCachePath(*target.resource, variant);
    if (older == current || !IsCachedCopyUpToDate(older, variant.requiredVersion)) return false;
    Log::InfoFormat("Moving resource \"{0}\"{1} to the new path...", target.resource->identifier, Label(variant));
    return Cache::MoveFile(older, current);
}

bool AssetsService::IsResourceUpToDate(std::string_view resourceIdentifier) {
    return IsUpToDate(Resolve(resourceIdentifier, std::nullopt));
}

bool AssetsService::IsResourceUpToDate(std::string_view resourceIdentifier, std::string_view variantIdentifier) {
    return IsUpToDate(Resolve(resourceIdentifier, variantIdentifier));
}

bool AssetsService::IsBundleUpToDate(std::string_view resourceIdentifier) {
    return IsResourceUpToDate(resourceIdentifier);
}

bool AssetsService::IsBundleUpToDate(std::string_view resourceIdentifier, std::string_view variantIdentifier) {
    return IsResourceUpToDate(resourceIdentifier, variantIdentifier);
}

// --- Active downloads -------------------------------------------------------------------------

std::shared_ptr<AssetRequest> AssetsService::ActiveDownload(const Target& target) const {
    const auto found = downloads_.find(DownloadKey(target));
    return found == downloads_.end() ? nullptr : found->second;
}

void AssetsService::ClearDownload(const std::string& key, const std::shared_ptr<AssetRequest>& request) {
    const auto found = downloads_.find(key);
    if (found != downloads_.end() && found->second == request) downloads_.erase(found);
}

bool AssetsService::IsDownloadingResource(std::string_view resourceIdentifier) {
    return ActiveDownload(Resolve(resourceIdentifier, std::nullopt)) != nullptr;
}

bool AssetsService::IsDownloadingResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) {
    return ActiveDownload(Resolve(resourceIdentifier, variantIdentifier)) != nullptr;
}

std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view resourceIdentifier) {
    return ActiveDownload(Resolve(resourceIdentifier, std::nullopt));
}

std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view resourceIdentifier,
                                                                        std::string_view variantIdentifier) {
    return ActiveDownload(Resolve(resourceIdentifier, variantIdentifier));
}

bool AssetsService::CancelDownloadOf(const Target& target) {
    const auto request = ActiveDownload(target);
    if (!request) return false;
    if (request->State() == AssetRequestState::Downloading) request->CancelDownload();
    return true;
}

void AssetsService::CancelDownload(std::string_view resourceIdentifier) {
    if (!CancelDownloadOf(Resolve(resourceIdentifier, std::nullopt)))
        Log::WarningFormat("There is no asset download request being active for the resource: {0}.",
                           resourceIdentifier);
}

void AssetsService::CancelDownload(std::string_view resourceIdentifier, std::string_view variantIdentifier) {
    if (!CancelDownloadOf(Resolve(resourceIdentifier, variantIdentifier)))
        Log::WarningFormat("There is no asset download request being active for the resource: {0} with variant {1}.",
                           resourceIdentifier, variantIdentifier);
}

// --- Cache entries ----------------------------------------------------------------------------

void AssetsService::DeleteCachedResource(std::string_view resourceIdentifier) {
    const auto target = Resolve(resourceIdentifier, std::nullopt);
    Cache::DeleteFile(Cache::GetVariantCachePath(*target.resource, *target.variant), true);
}

void AssetsService::DeleteCachedResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) {
    const auto target = Resolve(resourceIdentifier, variantIdentifier);
    Cache::DeleteFile(Cache::GetVariantCachePath(*target.resource, *target.variant), true);
}

void AssetsService::DeleteCachedBundle(std::string_view resourceIdentifier) {
    DeleteCachedResource(resourceIdentifier);
}

void AssetsService::DeleteCachedBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier) {
    DeleteCachedResource(resourceIdentifier, variantIdentifier);
}

std::string AssetsService::GetCachedResourcePath(std::string_view resourceIdentifier) {
    const auto target = Resolve(resourceIdentifier, std::nullopt);
    return Cache::GlobalPath(Cache::DataFilePath(Cache::GetVariantCachePath(*target.resource, *target.variant)));
}

std::string AssetsService::GetCachedResourcePath(std::string_view resourceIdentifier,
                                                 std::string_view variantIdentifier) {
    const auto target = Resolve(resourceIdentifier, variantIdentifier);
    return Cache::GlobalPath(Cache::DataFilePath(Cache::GetVariantCachePath(*target.resource, *target.variant)));
}

std::optional<std::string> AssetsService::GetCachedTemporaryResourcePath(std::string_view url) {
    std::optional<AssetMetadata> metadata;
    const std::string path = Cache::GetTemporaryCachePathForUrl(url, &metadata);
    if (!metadata) return std::nullopt;
    return Cache::GlobalPath(path);
}

std::optional<std::string> AssetsService::GetCachedFilePathForUrl(std::string_view url, std::uint32_t version,
                                                                  bool& isUpToDate) const {
    isUpToDate = false;
    std::optional<AssetMetadata> metadata;
    const std::string path = Cache::GetTemporaryCachePathForUrl(url, &metadata);
    if (!metadata || !Cache::Exists(path)) return std::nullopt;
    if (metadata->fileVersion > version)
        Log::WarningFormat(
            "Cached resource for URL '{0}' version is higher than required. It can cause unexpected error in future "
            "updates.",
            url);
    isUpToDate = metadata->fileVersion >= version;
    return path;
}

bool AssetsService::IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) {
    bool isUpToDate = false;
    GetCachedFilePathForUrl(url, resourceVersion, isUpToDate);
    return isUpToDate;
}

void AssetsService::DeleteTemporaryResource(std::string_view url) {
    Cache::DeleteFile(Cache::GetTemporaryBasePathForUrl(url), true);
}

}  // namespace Halvoran::Assets
