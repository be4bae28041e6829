#include "framework/assets/AssetsService.h"

#include <set>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "framework/Core.h"
#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsUtility.h"
#include "framework/assets/Cache.h"
#include "framework/collections/TypeNames.h"
#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "base/text/Format.h"
#include "framework/utility/FileUtility.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/PackageStream.h"
#include "platform/engine/Texture.h"

namespace Halvoran::Assets {
namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;

constexpr const char* AlreadyDownloadingError =
    "Another request is already downloading the resource variant. Check if any request is downloading the variant "
    "before starting the download. ";
constexpr const char* InterruptedBundleError =
    "Loading the asset bundle was interrupted because the framework is being deinitialized.";

// Ends the request as failed with the error and code.
void Fail(AssetRequest& request, std::string error, int statusCode) {
    request.SetError(std::move(error));
    request.SetStatusCode(statusCode);
    request.SetState(AssetRequestState::Idle);
    request.Finish(false);
}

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
    const auto config = environment_.config ? environment_.config : ::Core::Config();
    if (!frameHost_) frameHost_ = ::Core::FrameHost();
    if (!frameHost_) throw InvalidOperationException("The assets service needs the frame host service.");
    if (!isDeinitializing_) isDeinitializing_ = [] { return ::Core::IsDeinitializing(); };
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
            Fail(*load.request, InterruptedBundleError, AssetsRequestStatusCode::ResourceLoadFailed);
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
        request->SetError(AlreadyDownloadingError);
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
            if (!asset->IsDone()) Fail(*asset, done->Error(), done->StatusCode());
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

// --- Loading ----------------------------------------------------------------------------------

template <typename Request, typename Callback>
std::shared_ptr<Request> AssetsService::NewRequest(Callback ended, Callback progressUpdated) {
    auto request = std::make_shared<Request>();
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    return request;
}

void AssetsService::LoadConfigured(const std::shared_ptr<AssetRequest>& request, const Target& target, bool isBundle) {
    const auto& resource = *target.resource;
    const auto& variant = *target.variant;
    const std::string label = Label(variant);

    if (isBundle && !variant.resourceName.empty()) {
        for (const auto& bundle : ::Engine::AssetBundle::GetAllLoadedAssetBundles()) {
            if (bundle->Name() != variant.resourceName) continue;
            Log::InfoFormat("Loading asset bundle \"{0}\" from memory...", variant.resourceName);
            auto bundleRequest = std::static_pointer_cast<BundleRequest>(request);
            bundleRequest->SetBundle(bundle);
            bundleRequest->Finish(bundle->IsLoaded());
            return;
        }
    }

    if (IsStreamingCopyUpToDate(variant)) {
        if (variant.versionInStreamingAssets > variant.requiredVersion)
            Log::WarningFormat(
                "Resource \"{0}\"{1} version in streaming assets is higher than required. It can cause unexpected "
                "error in future updates.",
                resource.identifier, label);
        Log::InfoFormat("Loading resource \"{0}\"{1} from streaming assets...", resource.identifier, label);
        LoadResourceFromFile(request, variant.streamingAssetsPath, TargetDirectory::StreamingAssets);
        return;
    }

    const std::string cachePath = Cache::GetVariantCachePath(resource, variant);
    if (!MoveFromOlderLocation(target) && !IsCachedCopyUpToDate(cachePath, variant.requiredVersion)) {
        if (ActiveDownload(target)) {
            Fail(*request, AlreadyDownloadingError, AssetsRequestStatusCode::AlreadyDownloading);
            return;
        }
        const std::string url =
            AssetsUtility::CombineUri(Node().GetServerConfig(variant).url, variant.serverRelativePath);
        Log::InfoFormat("Downloading resource \"{0}\"{1} from remote server...", resource.identifier, label);
        const std::string key = DownloadKey(target);
        downloads_[key] = request;
        DownloadAndLoad(request, url, cachePath, variant.requiredVersion,
                        lifetime_.Guard([this, key, request] { ClearDownload(key, request); }));
        return;
    }
    Log::InfoFormat("Loading resource \"{0}\"{1} from local cache...", resource.identifier, label);
    LoadResourceFromFile(request, Cache::DataFilePath(cachePath), TargetDirectory::PersistentDataPath);
}

void AssetsService::LoadTemporary(const std::shared_ptr<AssetRequest>& request, std::string_view url,
                                  std::uint32_t version) {
    bool isUpToDate = false;
    const auto path = GetCachedFilePathForUrl(url, version, isUpToDate);
    if (path && isUpToDate) {
        Log::InfoFormat("Will load resource '{0}' from local cache under path '{1}'.", url, *path);
        LoadResourceFromFile(request, *path, TargetDirectory::PersistentDataPath);
        return;
    }
    Log::InfoFormat("Will download resource '{0}' from remote server.", url);
    DownloadAndLoad(request, std::string(url), Cache::GetTemporaryBasePathForUrl(url), version, {});
}

void AssetsService::DownloadAndLoad(const std::shared_ptr<AssetRequest>& request, const std::string& url,
                                    const std::string& basePath, std::uint32_t version,
                                    std::function<void()> onDownloadEnded) {
    request->SetState(AssetRequestState::Downloading);
    auto download = std::make_shared<AssetFileDownloadRequest>(url, basePath, version, Node().timeout);
    request->SetFileDownloadRequest(download);
    const LifetimeToken alive = lifetime_.Token();
    download->StartDownload(
        [request](float progress) {
            if (!request->IsDone()) request->SetProgress(progress);
        },
        [this, alive, request, onDownloadEnded](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            if (onDownloadEnded) onDownloadEnded();
            if (request->IsDone()) return;
            if (!alive.IsAlive()) {
                Fail(*request, "The assets service was released before the resource could be loaded.",
                     AssetsRequestStatusCode::ResourceLoadFailed);
                return;
            }
            LoadResourceFromFile(request, done->DestinationPath(), TargetDirectory::Global);
        },
        [request, onDownloadEnded](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            if (onDownloadEnded) onDownloadEnded();
            // A request cancelled by its owner has ended already.
            if (!request->IsDone()) Fail(*request, done->Error(), done->StatusCode());
        });
}

void AssetsService::LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request, const std::string& path,
                                         TargetDirectory targetDirectory) {
    request->SetState(AssetRequestState::Loading);
    if (auto texture = std::dynamic_pointer_cast<TextureRequest>(request)) {
        LoadTextureFromFile(*texture, path, targetDirectory);
        return;
    }
    auto bundle = std::dynamic_pointer_cast<BundleRequest>(request);
    if (!bundle) {
        request->SetState(AssetRequestState::Idle);
        Exceptions::Throw(ArgumentException("Unsupported AssetRequest type: " + FullTypeName(typeid(*request)) + "."));
        return;
    }
    std::string file;
    if (const auto download = request->FileDownloadRequest()) {
        file = download->DestinationPath();
    } else if (targetDirectory == TargetDirectory::StreamingAssets) {
        try {
            file =
                ::Engine::PackageStream::ResolveEntry(FileUtility::GetGlobalPathToFile(path, targetDirectory)).string();
        } catch (const std::invalid_argument&) {
            Fail(*bundle, "The streaming assets path \"" + path + "\" is not a file of the package.",
                 AssetsRequestStatusCode::ResourceLoadFailed);
            return;
        }
    } else {
        file = FileUtility::GetGlobalPathToFile(path, targetDirectory);
    }
    const auto routine = frameHost_->StartRoutine(LoadBundleRoutine(bundle, file));
    if (!bundle->IsDone()) {
        if (routine)
            bundleLoads_.push_back({routine, bundle});
        else
            Fail(*bundle, "The frame host cannot run the asset bundle load.",
                 AssetsRequestStatusCode::ResourceLoadFailed);
    }
}

void AssetsService::LoadTextureFromFile(TextureRequest& request, const std::string& path,
                                        TargetDirectory targetDirectory) {
    std::string file;
    std::optional<FileUtility::Bytes> bytes;
    if (const auto download = request.FileDownloadRequest()) {
        file = download->DestinationPath();
        bytes = FileUtility::ReadBinaryFile(file, TargetDirectory::Global);
    } else if (targetDirectory == TargetDirectory::StreamingAssets) {
        file = path;
        bytes = FileUtility::ReadBinaryFile(path, targetDirectory);
    } else {
        file = FileUtility::GetGlobalPathToFile(path, targetDirectory);
        bytes = FileUtility::ReadBinaryFile(file, TargetDirectory::Global);
    }
    ::Engine::Ref<::Engine::Texture2D> texture;
    if (!bytes)
        Log::WarningFormat("Resource \"{0}\" is read as null, please check if file exist.", file);
    else
        texture = ::Engine::Texture2D::FromEncodedImage(*bytes, file);
    if (!texture) {
        Fail(request, "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.",
             AssetsRequestStatusCode::ResourceLoadFailed);
        return;
    }
    request.SetLoadedTexture(std::move(texture));
    Log::InfoFormat("Loaded Texture from path {0}.", file);
    request.SetStatusCode(AssetsRequestStatusCode::Success);
    request.Finish(true);
}

Routine AssetsService::LoadBundleRoutine(std::shared_ptr<BundleRequest> request, std::string filePath) {
    const auto load = ::Engine::AssetBundle::LoadFromFileAsync(std::move(filePath));
    for (;;) {
        if (isDeinitializing_ && isDeinitializing_()) {
            // A load cut short has no bundle to give: it ends as a failure, never as a success
            // without a bundle.
            EndBundleLoad(request);
            request->SetProgress(0.0f);
            request->SetBundle(nullptr);
            Fail(*request, InterruptedBundleError, AssetsRequestStatusCode::ResourceLoadFailed);
            co_return;
        }
        if (load->IsDone()) break;
        request->SetProgress(load->Progress());
        co_await NextFrame{};
    }
    EndBundleLoad(request);
    const auto bundle = load->GetAssetBundle();
    if (!bundle) {
        Fail(*request, "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.",
             AssetsRequestStatusCode::ResourceLoadFailed);
        co_return;
    }
    request->SetBundle(bundle);
    request->SetStatusCode(AssetsRequestStatusCode::Success);
    request->Finish(true);
}

void AssetsService::EndBundleLoad(const std::shared_ptr<BundleRequest>& request) {
    std::erase_if(bundleLoads_, [&](const BundleLoad& load) { return load.request == request; });
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view resourceIdentifier,
                                                            TextureLoadOptions options) {
    const auto target = Resolve(resourceIdentifier, options.variantIdentifier);
    auto request = NewRequest<TextureRequest>(std::move(options.ended), std::move(options.progressUpdated));
    LoadConfigured(request, target, false);
    return request;
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url,
                                                                     std::uint32_t resourceVersion) {
    return LoadTemporaryTexture(url, resourceVersion, TextureCallback{}, TextureCallback{});
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url,
                                                                     std::uint32_t resourceVersion,
                                                                     TextureCallback ended,
                                                                     TextureCallback progressUpdated) {
    auto request = NewRequest<TextureRequest>(std::move(ended), std::move(progressUpdated));
    LoadTemporary(request, url, resourceVersion);
    return request;
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view resourceIdentifier,
                                                          BundleLoadOptions options) {
    const auto target = Resolve(resourceIdentifier, options.variantIdentifier);
    auto request = NewRequest<BundleRequest>(std::move(options.ended), std::move(options.progressUpdated));
    LoadConfigured(request, target, true);
    return request;
}

std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(std::string_view url,
                                                                   std::uint32_t resourceVersion) {
    return LoadTemporaryBundle(url, resourceVersion, BundleCallback{}, BundleCallback{});
}

std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion,
                                                                   BundleCallback ended,
                                                                   BundleCallback progressUpdated) {
    auto request = NewRequest<BundleRequest>(std::move(ended), std::move(progressUpdated));
    LoadTemporary(request, url, resourceVersion);
    return request;
}

}  // namespace Halvoran::Assets
