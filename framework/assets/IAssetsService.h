#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/IAssetFileDownloadRequest.h"
#include "framework/assets/IAssetRequest.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Assets {

using TextureCallback = std::function<void(ITextureRequest& request)>;
using BundleCallback = std::function<void(IBundleRequest& request)>;

// How to load a configured texture. Every member has its default, so callers name only what they
// set: LoadTexture("icon", {.ended = ...}).
struct TextureLoadOptions {
    // The variant to load; none: the resource's default variant (AssetsResource::GetVariant).
    std::optional<std::string> variantIdentifier{};
    // Called with the request when it has finished, successfully or not.
    TextureCallback ended{};
    // Called with the request whenever its progress is set.
    TextureCallback progressUpdated{};
};

// How to load a configured asset bundle.
struct BundleLoadOptions {
    // The variant to load; none: the resource's default variant (AssetsResource::GetVariant).
    std::optional<std::string> variantIdentifier{};
    // Called with the request when it has finished, successfully or not.
    BundleCallback ended{};
    // Called with the request whenever its progress is set.
    BundleCallback progressUpdated{};
};

// The assets service (Core::Assets): asset bundles and PNG or JPEG textures that are not built
// into the application, found in the package's streaming assets, the local cache or on the
// configured server, and temporary resources downloaded by URL.
//
// A resource is named by its identifier in node "CoreAssets"; without a variant identifier the
// resource's default variant is meant (see AssetsResource::GetVariant). Unknown resources or
// variants, an empty server URL and paths that leave the cache are ArgumentExceptions raised to
// the caller; download and load failures are reported on the requests. Main thread only.
class IAssetsService : public virtual ICoreService {
public:
    using ProgressCallback = std::function<void(float progress)>;
    using DownloadCallback = std::function<void(const std::shared_ptr<IAssetFileDownloadRequest>& request)>;
    using TextureCallback = Assets::TextureCallback;
    using BundleCallback = Assets::BundleCallback;

    virtual void AddDefaultVariant(std::string variantIdentifier) = 0;
    virtual const std::vector<std::string>& GetDefaultVariants() const = 0;

    virtual bool IsDownloadingResource(std::string_view resourceIdentifier) = 0;
    virtual bool IsDownloadingResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resourceIdentifier) = 0;
    virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resourceIdentifier,
                                                                     std::string_view variantIdentifier) = 0;
    virtual void CancelDownload(std::string_view resourceIdentifier) = 0;
    virtual void CancelDownload(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual bool IsResourceUpToDate(std::string_view resourceIdentifier) = 0;
    virtual bool IsResourceUpToDate(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DeleteCachedResource(std::string_view resourceIdentifier) = 0;
    virtual void DeleteCachedResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;

    virtual void DownloadResource(std::string_view resourceIdentifier) = 0;
    virtual void DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DownloadResource(std::string_view resourceIdentifier, ProgressCallback progressChangedTo,
                                  DownloadCallback succeeded, DownloadCallback failed) = 0;
    virtual void DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                                  ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                  DownloadCallback failed) = 0;
    virtual void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                           ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                           DownloadCallback failed) = 0;
    virtual bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) = 0;
    virtual void DeleteTemporaryResource(std::string_view url) = 0;

    // Absolute paths.
    virtual std::string GetCachedResourcePath(std::string_view resourceIdentifier) = 0;
    virtual std::string GetCachedResourcePath(std::string_view resourceIdentifier,
                                              std::string_view variantIdentifier) = 0;
    // None when the URL has no cached file.
    virtual std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) = 0;

    // The request comes back at once and finishes later (or within the call).
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resourceIdentifier,
                                                         TextureLoadOptions options = {}) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url,
                                                                  std::uint32_t resourceVersion) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                  TextureCallback ended,
                                                                  TextureCallback progressUpdated) = 0;

    virtual bool IsBundleUpToDate(std::string_view resourceIdentifier) = 0;
    virtual bool IsBundleUpToDate(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier,
                                                       BundleLoadOptions options = {}) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url,
                                                                std::uint32_t resourceVersion) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion,
                                                                BundleCallback ended,
                                                                BundleCallback progressUpdated) = 0;
    virtual void DeleteCachedBundle(std::string_view resourceIdentifier) = 0;
    virtual void DeleteCachedBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DownloadBundle(std::string_view resourceIdentifier) = 0;
    virtual void DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier) = 0;
    virtual void DownloadBundle(std::string_view resourceIdentifier, ProgressCallback progressChangedTo,
                                DownloadCallback succeeded, DownloadCallback failed) = 0;
    virtual void DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                                ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                DownloadCallback failed) = 0;
};

// The former name of the contract.
class [[deprecated("AssetsModule is obsolete. Use AssetsService instead.")]] AssetsModule
    : public virtual IAssetsService{};

}  // namespace Halvoran::Assets
