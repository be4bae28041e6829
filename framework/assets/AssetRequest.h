#pragma once

#include <memory>
#include <string>

#include "framework/assets/IAssetRequest.h"

namespace Halvoran::Assets {

// The state of one asset request, kept by the loader. Main thread only.
class AssetRequest : public virtual IAssetRequest {
public:
    std::shared_ptr<IAssetFileDownloadRequest> FileDownloadRequest() const override { return fileDownloadRequest_; }
    void SetFileDownloadRequest(std::shared_ptr<IAssetFileDownloadRequest> request) {
        fileDownloadRequest_ = std::move(request);
    }
    AssetRequestState State() const override { return state_; }
    void SetState(AssetRequestState state) { state_ = state; }
    bool IsDone() const override { return isDone_; }
    bool IsSuccessful() const override { return isSuccessful_; }
    const std::string& Error() const override { return error_; }
    void SetError(std::string error) { error_ = std::move(error); }
    int StatusCode() const override { return statusCode_; }
    void SetStatusCode(int statusCode) { statusCode_ = statusCode; }

    float Progress() const override { return progress_; }
    void SetProgress(float progress) override { progress_ = progress; }
    // Records the outcome (an unsuccessful one without an error text becomes UnknownError),
    // logs it, then progress 1, done, Idle.
    void Finish(bool success) override;
    // Outside Downloading only a warning; otherwise cancels the download and ends the request
    // as closed by the client (status 499).
    void CancelDownload() override;

protected:
    // True when the last CancelDownload cancelled.
    bool JustCancelled() const { return justCancelled_; }

private:
    std::shared_ptr<IAssetFileDownloadRequest> fileDownloadRequest_;
    AssetRequestState state_ = AssetRequestState::Idle;
    bool isDone_ = false;
    bool isSuccessful_ = false;
    std::string error_;
    int statusCode_ = 0;
    float progress_ = 0.0f;
    bool justCancelled_ = false;
};

// A request whose progress and end are told by events.
template <typename Interface>
class NotifyingAssetRequest : public AssetRequest, public Interface {
public:
    Event<Interface&>& ProgressUpdated() override { return progressUpdated_; }
    Event<Interface&>& Finished() override { return finished_; }

    void SetProgress(float progress) override {
        AssetRequest::SetProgress(progress);
        progressUpdated_.Invoke(*this);
    }
    void Finish(bool success) override {
        AssetRequest::Finish(success);
        finished_.Invoke(*this);
    }
    void CancelDownload() override {
        AssetRequest::CancelDownload();
        if (JustCancelled()) finished_.Invoke(*this);
    }

private:
    Event<Interface&> progressUpdated_;
    Event<Interface&> finished_;
};

// A request that ends with a texture.
class TextureRequest : public NotifyingAssetRequest<ITextureRequest> {
public:
    ::Engine::Ref<::Engine::Texture2D> LoadedTexture() const override { return texture_; }
    void SetLoadedTexture(::Engine::Ref<::Engine::Texture2D> texture) { texture_ = std::move(texture); }

private:
    ::Engine::Ref<::Engine::Texture2D> texture_;
};

// A request that ends with an asset bundle.
class BundleRequest : public NotifyingAssetRequest<IBundleRequest> {
public:
    ::Engine::Ref<::Engine::AssetBundle> Bundle() const override { return bundle_; }
    void SetBundle(::Engine::Ref<::Engine::AssetBundle> bundle) { bundle_ = std::move(bundle); }

private:
    ::Engine::Ref<::Engine::AssetBundle> bundle_;
};

}  // namespace Halvoran::Assets
