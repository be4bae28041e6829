/*
 * Carries one key's download from the service's events to the row's widgets and callbacks. Init
 * clears what an earlier use left, StartDownloading subscribes to the new download, and the first
 * completion or failure drops the subscriptions before it reports the outcome.
 */
#include "game/ui/downloads/DownloadHandler.h"

#include "game/ui/downloads/RemoteContentDownloadView.h"
#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/Debug.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;

void DownloadHandler::Init(const std::string& key, Feedback feedback, std::function<void(float)> progressFeedback) {
    subscriptions_.clear();
    downloadHandler.reset();
    assetKey = key;
    OnDownloadFeedback = std::move(feedback);
    OnProgressFeedback = std::move(progressFeedback);
    downloadSuccess = false;
    if (assetName) LocalizedTextExtensions::SetText(*assetName, key);
}

void DownloadHandler::StartDownloading(RemoteContentService& service) {
    // A restarted row must not go on hearing its previous download.
    subscriptions_.clear();
    downloadHandler = service.DownloadAsset(assetKey);
    subscriptions_.push_back(downloadHandler->DownloadProgressChanged().Subscribe([this](float value) { OnProgress(value); }));
    subscriptions_.push_back(downloadHandler->DownloadCompleted().Subscribe([this](RemoteContentDownloadHandler&) { OnCompleted(); }));
    subscriptions_.push_back(downloadHandler->DownloadFailed().Subscribe([this](RemoteContentDownloadHandler&) { OnFailed(); }));
}

void DownloadHandler::OnProgress(float value) {
    if (progressBar) progressBar->SetValue(value);
    if (progress) LocalizedTextExtensions::SetTextDirectly(*progress, WholePercentText(value));
    if (OnProgressFeedback) OnProgressFeedback(value);
}

void DownloadHandler::OnCompleted() {
    subscriptions_.clear();
    downloadSuccess = true;
    // Fills the bar and reports full progress whatever value came last, before the outcome is
    // passed on.
    OnProgress(1.0f);
    // Called through a copy, because the feedback may lead to Init on this row, which would
    // replace the stored function while it runs.
    if (auto feedback = OnDownloadFeedback) feedback(true, assetKey);
}

void DownloadHandler::OnFailed() {
    subscriptions_.clear();
    ::Engine::Debug::LogError("Asset Download Failed for " + assetKey);
    downloadSuccess = false;
    // The percentage gives way to a localized failure text; the bar keeps its last value.
    if (progress) LocalizedTextExtensions::SetText(*progress, "failedLabel");
    if (auto feedback = OnDownloadFeedback) feedback(false, assetKey);
}

}  // namespace Game
