#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/LifetimeGuard.h"
#include "framework/assets/AssetRequest.h"
#include "framework/assets/AssetsConfigNode.h"
#include "framework/assets/IAssetsService.h"
#include "framework/config/Config.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "framework/services/CoreService.h"
#include "framework/utility/TargetDirectory.h"

namespace Halvoran::Assets {

class AssetFileDownloadRequest;

// The assets service. A configured resource comes from the copy shipped in streaming assets
// when that is recent enough, else from the cache under the persistent-data directory, else
// from the server, which also fills the cache; temporary resources by URL are kept apart and
// deleted after the retention period. Start-up removes cached files of resources that are no
// longer configured and stale temporary files.
class AssetsService : public CoreService, public virtual IAssetsService {
public:
    using DeinitializingQuery = std::function<bool()>;

    // What the service works with, every member given; the registration fills it from Core.
    struct Environment {
        // None: the node's defaults.
        std::shared_ptr<Config::Config> config;
        // Without one the service fails to initialize.
        std::shared_ptr<Engine::IFrameHostService> frameHost;
        // Whether the framework is being taken down.
        DeinitializingQuery isDeinitializing;
    };

    explicit AssetsService(Environment environment);
    ~AssetsService() override;
    AssetsService(const AssetsService&) = delete;
    AssetsService& operator=(const AssetsService&) = delete;

    // The node read at initialization; none before and after.
    const std::shared_ptr<AssetsConfigNode>& ConfigNode() const { return node_; }

    void AddDefaultVariant(std::string variantIdentifier) override;
    const std::vector<std::string>& GetDefaultVariants() const override { return defaultVariants_; }

    bool IsDownloadingResource(std::string_view resourceIdentifier) override;
    bool IsDownloadingResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resourceIdentifier) override;
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view resourceIdentifier,
                                                             std::string_view variantIdentifier) override;
    void CancelDownload(std::string_view resourceIdentifier) override;
    void CancelDownload(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
    bool IsResourceUpToDate(std::string_view resourceIdentifier) override;
    bool IsResourceUpToDate(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
    void DeleteCachedResource(std::string_view resourceIdentifier) override;
    void DeleteCachedResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;

    void DownloadResource(std::string_view resourceIdentifier) override;
    void DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
    void DownloadResource(std::string_view resourceIdentifier, ProgressCallback progressChangedTo,
                          DownloadCallback succeeded, DownloadCallback failed) override;
    void DownloadResource(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                          ProgressCallback progressChangedTo, DownloadCallback succeeded,
                          DownloadCallback failed) override;
    void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                   ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                   DownloadCallback failed) override;
    bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) override;
    void DeleteTemporaryResource(std::string_view url) override;

    std::string GetCachedResourcePath(std::string_view resourceIdentifier) override;
    std::string GetCachedResourcePath(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
    std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) override;

    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view resourceIdentifier,
                                                 TextureLoadOptions options = {}) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                          TextureCallback ended,
                                                          TextureCallback progressUpdated) override;

    bool IsBundleUpToDate(std::string_view resourceIdentifier) override;
    bool IsBundleUpToDate(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view resourceIdentifier,
                                               BundleLoadOptions options = {}) override;
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion) override;
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion,
                                                        BundleCallback ended, BundleCallback progressUpdated) override;
    void DeleteCachedBundle(std::string_view resourceIdentifier) override;
    void DeleteCachedBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
    void DownloadBundle(std::string_view resourceIdentifier) override;
    void DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier) override;
    void DownloadBundle(std::string_view resourceIdentifier, ProgressCallback progressChangedTo,
                        DownloadCallback succeeded, DownloadCallback failed) override;
    void DownloadBundle(std::string_view resourceIdentifier, std::string_view variantIdentifier,
                        ProgressCallback progressChangedTo, DownloadCallback succeeded,
                        DownloadCallback failed) override;

protected:
    void OnInitialize() override;
    // Clears the default variants, cancels every active download and ends every bundle load
    // that is still running (unsuccessfully: its routine stops with the frame host).
    void OnDeinitialize() override;

private:
    struct Target {
        const AssetsResource* resource;
        const AssetsResourceVariant* variant;
    };
    struct BundleLoad {
        Routine routine;
        std::shared_ptr<BundleRequest> request;
    };

    const AssetsConfigNode& Node() const;
    // The resource and its variant (the default one when no identifier is given).
    Target Resolve(std::string_view resourceIdentifier, std::optional<std::string_view> variantIdentifier) const;
    static std::string Label(const AssetsResourceVariant& variant);
    static std::string DownloadKey(const Target& target);

    bool IsStreamingCopyUpToDate(const AssetsResourceVariant& variant) const;
    static bool IsCachedCopyUpToDate(const std::string& basePath, std::uint32_t requiredVersion);
    bool IsUpToDate(const Target& target) const;
    // Moves an up-to-date copy from the older location (the server path in the cache) to the
    // variant's cache path; true when it did.
    bool MoveFromOlderLocation(const Target& target) const;

    std::shared_ptr<AssetRequest> ActiveDownload(const Target& target) const;
    void ClearDownload(const std::string& key, const std::shared_ptr<AssetRequest>& request);

    bool CancelDownloadOf(const Target& target);
    void DownloadConfigured(const Target& target, ProgressCallback progressChangedTo, DownloadCallback succeeded,
                            DownloadCallback failed);
    void LoadConfigured(const std::shared_ptr<AssetRequest>& request, const Target& target, bool isBundle);
    void LoadTemporary(const std::shared_ptr<AssetRequest>& request, std::string_view url, std::uint32_t version);
    // Downloads into the cache entry, then loads the file; onDownloaded runs first either way.
    void DownloadAndLoad(const std::shared_ptr<AssetRequest>& request, const std::string& url,
                         const std::string& basePath, std::uint32_t version, std::function<void()> onDownloadEnded);
    void LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request, const std::string& path,
                              Utility::TargetDirectory targetDirectory);
    void LoadTextureFromFile(TextureRequest& request, const std::string& path,
                             Utility::TargetDirectory targetDirectory);
    Routine LoadBundleRoutine(std::shared_ptr<BundleRequest> request, std::string filePath);
    void EndBundleLoad(const std::shared_ptr<BundleRequest>& request);

    // The temporary entry's data file when it is cached; whether it is recent enough.
    std::optional<std::string> GetCachedFilePathForUrl(std::string_view url, std::uint32_t version,
                                                       bool& isUpToDate) const;

    void CleanCache() const;

    template <typename Request, typename Callback>
    std::shared_ptr<Request> NewRequest(Callback ended, Callback progressUpdated);

    Environment environment_;
    std::shared_ptr<Engine::IFrameHostService> frameHost_;
    DeinitializingQuery isDeinitializing_;

    std::shared_ptr<AssetsConfigNode> node_;
    std::vector<std::string> defaultVariants_;
    // The request that downloads each variant, by resource and variant identifier. Kept here
    // rather than on the configured variant, so that a patch of the node cannot lose it.
    std::map<std::string, std::shared_ptr<AssetRequest>> downloads_;
    std::vector<BundleLoad> bundleLoads_;
    // Watched by callbacks of downloads that may end after the service is gone.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::Assets
