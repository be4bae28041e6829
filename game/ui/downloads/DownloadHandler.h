/*
 * Declares a download row that its owner drives in two steps: Init binds it to a key and its
 * callbacks, then StartDownloading hands that key to the service. From there the download's events
 * update the widgets and the callbacks tell the owner.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/services/content/RemoteContentService.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Slider.h"

namespace Game {

// One row of the downloader window: a bundle key's name, its progress and its outcome.
class DownloadHandler : public ::Engine::Behaviour {
public:
    using Feedback = std::function<void(bool success, const std::string& key)>;

    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> assetName;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> progress;
    ::Engine::Ref<::Engine::UI::Slider> progressBar;

    // Set by OnCompleted, cleared by Init and OnFailed; the window's view does not start a row
    // that has it set.
    bool downloadSuccess = false;
    std::string assetKey;
    RemoteContentService::HandlerPtr downloadHandler;
    Feedback OnDownloadFeedback;
    std::function<void(float)> OnProgressFeedback;

    // Read back from the bar, so a row without one counts as 0 in the view's mean.
    float Progress() const { return progressBar ? progressBar->Value() : 0.0f; }

    // The key doubles as the localization key of its display name.
    void Init(const std::string& key, Feedback feedback, std::function<void(float)> progressFeedback = {});
    // Init must come first, since it sets the key that is requested.
    void StartDownloading(RemoteContentService& service);

    HALVORAN_FIELDS(DownloadHandler) {
        HALVORAN_FIELD(assetName);
        HALVORAN_FIELD(progress);
        HALVORAN_FIELD(progressBar);
    }

private:
    void OnProgress(float value);
    void OnCompleted();
    void OnFailed();

    // Their handlers capture this row; clearing the list detaches it from the download.
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace Game
