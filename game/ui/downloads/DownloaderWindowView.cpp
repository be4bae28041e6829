/*
 * Draws the download window in one of two layouts, chosen by Init and read by the other methods.
 * PrepareForDownloading shows the waiting state with its button, PrepareHandlers binds keys to
 * rows, and StartDownloading swaps the button for progress and starts those rows. In the simple
 * layout each row's progress comes back through ProgressFeedback, which draws one mean for them
 * all.
 */
#include "game/ui/downloads/DownloaderWindowView.h"

#include <algorithm>

#include "game/ui/downloads/RemoteContentDownloadView.h"
#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;

namespace {

void SetActive(const ::Engine::Ref<::Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void DownloaderWindowView::Init(const RemoteContentService* service) {
    // Without a service the simple layout is used.
    useAdvancedUI = service && service->Config().useAdvancedDownloadWindow;
}

void DownloaderWindowView::PrepareForDownloading() {
    if (useAdvancedUI) {
        SetActive(advancedView, true);
        SetActive(downloadButton, true);
        if (infoLabel) infoLabel->GetGameObject().SetActive(true);
        SetActive(simpleView, false);
    } else {
        SetActive(advancedView, false);
        SetActive(simpleView, true);
        SetActive(downloadSimpleButton, true);
        if (infoSimpleLabel) {
            infoSimpleLabel->GetGameObject().SetActive(true);
            LocalizedTextExtensions::SetText(*infoSimpleLabel, "contentMissing");
        }
        // Stays hidden until StartDownloading shows it.
        if (simpleProgressBar) simpleProgressBar->GetGameObject().SetActive(false);
    }
    // Rows are kept for reuse, so those of an earlier round are hidden here; ProgressFeedback also
    // leaves hidden rows out of its mean.
    for (const auto& row : handlersList)
        if (row) row->GetGameObject().SetActive(false);
}

void DownloaderWindowView::PrepareHandlers(const std::vector<std::string>& keys,
                                           const DownloadHandler::Feedback& feedback) {
    const auto& container = useAdvancedUI ? handlersContainer : handlersSimpleContainer;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Rows are created only when the list runs short: with two rows and five keys, the first
        // two are bound again and three are added.
        if (i >= handlersList.size()) {
            if (!handlerTemplate) break;
            auto copy = ::Engine::Instantiate(*handlerTemplate);
            if (container) copy->GetTransform().SetParent(&container->GetTransform(), false);
            handlersList.push_back(copy->GetComponent<DownloadHandler>());
        }
        const auto& row = handlersList[i];
        if (!row) continue;
        // Only the simple layout has a shared bar to feed, so advanced rows get no progress
        // callback.
        if (useAdvancedUI)
            row->Init(keys[i], feedback);
        else
            row->Init(keys[i], feedback, [this](float progress) { ProgressFeedback(progress); });
    }
    // Limits the start to rows bound this time: three keys on five existing rows give 3, so the
    // last two, still bound to older keys, are not started.
    preparedCount_ = std::min(keys.size(), handlersList.size());
}

void DownloaderWindowView::StartDownloading(RemoteContentService& service) {
    if (useAdvancedUI) {
        SetActive(downloadButton, false);
        if (infoLabel) infoLabel->GetGameObject().SetActive(false);
    } else {
        SetActive(downloadSimpleButton, false);
        if (infoSimpleLabel) LocalizedTextExtensions::SetText(*infoSimpleLabel, "downloading");
        if (simpleProgressBar) simpleProgressBar->GetGameObject().SetActive(true);
    }
    for (std::size_t i = 0; i < preparedCount_; ++i) {
        const auto& row = handlersList[i];
        // Init clears downloadSuccess, so this skips finished rows only when a start comes without
        // a new PrepareHandlers.
        if (!row || row->downloadSuccess) continue;
        // Made active before its download starts, so that its very first progress report already
        // counts it in the mean.
        row->GetGameObject().SetActive(true);
        row->StartDownloading(service);
    }
}

// The reported value is ignored: it belongs to one row, while the shared bar needs the mean, which
// is worked out anew from each active row's bar.
void DownloaderWindowView::ProgressFeedback(float /*progress*/) {
    if (useAdvancedUI) return;
    float sum = 0.0f;
    int shown = 0;
    for (const auto& row : handlersList) {
        if (!row || !row->GetGameObject().ActiveSelf()) continue;
        sum += row->Progress();
        ++shown;
    }
    // Three active rows at 1.0, 0.5 and 0.0 give 0.5; with no active row the result is 0 and the
    // division is avoided.
    const float mean = shown > 0 ? sum / static_cast<float>(shown) : 0.0f;
    if (simpleProgressBar) simpleProgressBar->SetValue(mean);
    if (simpleProgressBarLabel) LocalizedTextExtensions::SetTextDirectly(*simpleProgressBarLabel, WholePercentText(mean));
}

}  // namespace Game
