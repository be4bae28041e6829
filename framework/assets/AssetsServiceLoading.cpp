// Loads of textures and asset bundles: from the package, from the cache, or after a download,
// with the bundle load run as a routine on the frame host.

#include "framework/assets/AssetsService.h"

#include <typeinfo>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsServiceFailures.h"
#include "framework/assets/AssetsUtility.h"
#include "framework/assets/Cache.h"
#include "framework/collections/TypeNames.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/utility/FileUtility.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/PackageStream.h"
#include "platform/engine/Texture.h"

namespace Halvoran::Assets {
namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;

}  // namespace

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
            Failures::Fail(*request, Failures::AlreadyDownloadingError, AssetsRequestStatusCode::AlreadyDownloading);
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
                Failures::Fail(*request, "The assets service was released before the resource could be loaded.",
                     AssetsRequestStatusCode::ResourceLoadFailed);
                return;
            }
            LoadResourceFromFile(request, done->DestinationPath(), TargetDirectory::Global);
        },
        [request, onDownloadEnded](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            if (onDownloadEnded) onDownloadEnded();
            // A request cancelled by its owner has ended already.
            if (!request->IsDone()) Failures::Fail(*request, done->Error(), done->StatusCode());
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
            Failures::Fail(*bundle, "The streaming assets path \"" + path + "\" is not a file of the package.",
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
            Failures::Fail(*bundle, "The frame host cannot run the asset bundle load.",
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
        Failures::Fail(request, "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.",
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
            Failures::Fail(*request, Failures::InterruptedBundleError, AssetsRequestStatusCode::ResourceLoadFailed);
            co_return;
        }
        if (load->IsDone()) break;
        request->SetProgress(load->Progress());
        co_await NextFrame{};
    }
    EndBundleLoad(request);
    const auto bundle = load->GetAssetBundle();
    if (!bundle) {
        Failures::Fail(*request, "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.",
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
