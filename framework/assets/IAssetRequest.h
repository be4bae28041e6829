#pragma once

#include <memory>
#include <string>

#include "framework/assets/IAssetFileDownloadRequest.h"
#include "base/Event.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

namespace Halvoran::Assets {

enum class AssetRequestState { Idle = 0, Downloading = 1, Loading = 2 };

// A request for an asset: it goes Idle -> Downloading -> Loading -> Idle (or straight to
// Loading for a local file) and is done when it finished, was cancelled or failed.
class IAssetRequest {
public:
    virtual ~IAssetRequest() = default;

    // The download behind the request; none for local files.
    virtual std::shared_ptr<IAssetFileDownloadRequest> FileDownloadRequest() const = 0;
    virtual AssetRequestState State() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    virtual const std::string& Error() const = 0;
    // An AssetsRequestStatusCode.
    virtual int StatusCode() const = 0;
    virtual float Progress() const = 0;
    virtual void SetProgress(float progress) = 0;
    virtual void Finish(bool success) = 0;
    // Cancels the download of a request that is downloading.
    virtual void CancelDownload() = 0;
};

class ITextureRequest : public virtual IAssetRequest {
public:
    // The texture once loaded; none before and when the load failed. The engine keeps it until it
    // is destroyed.
    virtual ::Engine::Ref<::Engine::Texture2D> LoadedTexture() const = 0;
    virtual Event<ITextureRequest&>& ProgressUpdated() = 0;
    virtual Event<ITextureRequest&>& Finished() = 0;
};

class IBundleRequest : public virtual IAssetRequest {
public:
    // The bundle once loaded; none before and when the load failed. It stays loaded until unloaded.
    virtual ::Engine::Ref<::Engine::AssetBundle> Bundle() const = 0;
    virtual Event<IBundleRequest&>& ProgressUpdated() = 0;
    virtual Event<IBundleRequest&>& Finished() = 0;
};

}  // namespace Halvoran::Assets
