/*
 * Takes a list of keys through as many download rounds as it needs. A request stores the keys and
 * shows the window, a button press starts a round, and each row's answer moves its key out of the
 * pending list. When that list is empty, the failed keys become the next round, or the window
 * hides and the caller is told.
 */
#include "game/ui/downloads/DownloaderWindow.h"

#include <algorithm>
#include <utility>

#include "game/ui/dialogs/NamedButtons.h"

namespace Game {

void DownloaderWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    buttonClicks_.push_back(SubscribeNamedButton(GetGameObject(), DownloadButtonName, [this] { StartDownloading(); }));
    buttonClicks_.push_back(
        SubscribeNamedButton(GetGameObject(), DownloadSimpleButtonName, [this] { StartDownloading(); }));
}

void DownloaderWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    buttonClicks_.clear();
}

void DownloaderWindow::Init() {
    const auto service = environment_.remoteContent ? environment_.remoteContent() : nullptr;
    view.Init(service.get());
}

void DownloaderWindow::DownloadRemoteContent(const std::vector<std::string>& objectsToDownload,
                                             std::function<void(bool)> onDownloaded) {
    // Chooses the simple or advanced layout, so it has to run before PrepareForDownloading, which
    // arranges that layout.
    Init();
    onDownloaded_ = std::move(onDownloaded);
    pendingObjects_ = objectsToDownload;
    failedObjects_.clear();
    Show();
    view.PrepareForDownloading();
}

void DownloaderWindow::StartDownloading() {
    const auto service = environment_.remoteContent ? environment_.remoteContent() : nullptr;
    if (!service) return;
    // Rows are bound afresh for each press, so after a partly failed round only the keys still
    // pending get one.
    view.PrepareHandlers(pendingObjects_, [this](bool success, const std::string& assetKey) { DownloadFeedback(success, assetKey); });
    view.StartDownloading(*service);
}

void DownloaderWindow::DownloadFeedback(bool success, const std::string& assetKey) {
    const auto pending = std::find(pendingObjects_.begin(), pendingObjects_.end(), assetKey);
    // A row left from an earlier request, or a second word about a key already answered.
    if (pending == pendingObjects_.end()) return;
    if (!success) failedObjects_.push_back(assetKey);
    pendingObjects_.erase(pending);
    CheckDownloadsReady();
}

void DownloaderWindow::CheckDownloadsReady() {
    if (!pendingObjects_.empty()) return;
    if (!failedObjects_.empty()) {
        // If one key of three fails, the third answer empties the pending list; the failed key
        // alone becomes pending and the button is offered again.
        pendingObjects_ = std::move(failedObjects_);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly for the next
        // round.
        failedObjects_.clear();
        view.PrepareForDownloading();
        return;
    }
    Hide();
    // Once per request: the callback is spent before it runs.
    if (auto done = std::exchange(onDownloaded_, nullptr)) done(true);
}

}  // namespace Game
