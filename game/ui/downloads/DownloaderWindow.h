#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "game/services/content/RemoteContentService.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/downloads/DownloaderWindowView.h"

namespace Game {

// The modal window through which start-up downloads the arenas the player needs. It stays until
// every requested key has downloaded: failed keys come back for another press of the download
// button, and nothing retries by itself. Each request is answered once, with true.
class DownloaderWindow : public BaseModalWindow<DownloaderWindowView> {
public:
    static constexpr const char* DownloadButtonName = "DownloadButton";
    static constexpr const char* DownloadSimpleButtonName = "DownloadSimpleButton";

    // Asked when used; none: the window cannot download.
    struct Environment {
        std::function<std::shared_ptr<RemoteContentService>()> remoteContent;
    };

    explicit DownloaderWindow(Environment environment) : environment_(std::move(environment)) {}

    void Init();
    void DownloadRemoteContent(const std::vector<std::string>& objectsToDownload, std::function<void(bool)> onDownloaded);
    // Both download buttons.
    void StartDownloading();
    void DownloadFeedback(bool success, const std::string& assetKey);
    void CheckDownloadsReady();

    const std::vector<std::string>& PendingObjects() const { return pendingObjects_; }
    const std::vector<std::string>& FailedObjects() const { return failedObjects_; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    Environment environment_;
    std::function<void(bool)> onDownloaded_;
    std::vector<std::string> pendingObjects_;
    std::vector<std::string> failedObjects_;
    std::vector<Halvoran::ScopedSubscription> buttonClicks_;
};

}  // namespace Game
