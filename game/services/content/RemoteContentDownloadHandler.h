#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "platform/engine/DownloadableBundles.h"

namespace Game {

// One running download of a bundle key: polls the platform's operation once per frame for its
// fraction and ends with one completion or one failure. It keeps itself alive while its routine
// runs, so a listener that drops the last reference on completion does not end it mid-frame.
class RemoteContentDownloadHandler : public std::enable_shared_from_this<RemoteContentDownloadHandler> {
public:
    RemoteContentDownloadHandler(std::string key, std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost)
        : key_(std::move(key)), frameHost_(std::move(frameHost)) {}
    ~RemoteContentDownloadHandler();
    RemoteContentDownloadHandler(const RemoteContentDownloadHandler&) = delete;
    RemoteContentDownloadHandler& operator=(const RemoteContentDownloadHandler&) = delete;

    const std::string& Key() const { return key_; }
    float PercentageComplete() const { return percentageComplete_; }
    bool IsFinished() const { return isFinished_; }

    // The handler must be owned by a shared_ptr: the routine holds it while it runs.
    void StartDownload();
    // Ends the routine and releases the operation; the handler counts as finished, and raises
    // neither completion nor failure.
    void StopDownload();

    Halvoran::Event<float>& DownloadProgressChanged() { return downloadProgressChanged_; }
    Halvoran::Event<RemoteContentDownloadHandler&>& DownloadCompleted() { return downloadCompleted_; }
    Halvoran::Event<RemoteContentDownloadHandler&>& DownloadFailed() { return downloadFailed_; }

private:
    // self keeps the handler alive for as long as the routine runs.
    Halvoran::Routine Download(std::shared_ptr<RemoteContentDownloadHandler> self);
    void Complete();

    std::string key_;
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost_;
    float percentageComplete_ = 0.0f;
    bool isFinished_ = false;
    Halvoran::Routine downloadRoutine_;
    std::shared_ptr<::Engine::BundleDownloadOperation> downloadHandle_;
    Halvoran::Event<float> downloadProgressChanged_;
    Halvoran::Event<RemoteContentDownloadHandler&> downloadCompleted_;
    Halvoran::Event<RemoteContentDownloadHandler&> downloadFailed_;
};

}  // namespace Game
