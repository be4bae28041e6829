#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/services/content/RemoteContentService.h"
#include "game/ui/BaseWindowView.h"
#include "game/ui/downloads/DownloadHandler.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Slider.h"

namespace Game {

// The downloader's two layouts: one row per bundle (advanced), or one overall bar over rows
// kept out of sight (simple). Rows are pooled for the window's life and reused by position.
class DownloaderWindowView : public BaseWindowView {
public:
    // Template fields, in the layout's order.
    ::Engine::Ref<::Engine::GameObject> handlerTemplate;
    ::Engine::Ref<::Engine::GameObject> advancedView;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> infoLabel;
    ::Engine::Ref<::Engine::GameObject> downloadButton;
    ::Engine::Ref<::Engine::GameObject> handlersContainer;
    ::Engine::Ref<::Engine::GameObject> simpleView;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> infoSimpleLabel;
    ::Engine::Ref<::Engine::GameObject> downloadSimpleButton;
    ::Engine::Ref<::Engine::GameObject> handlersSimpleContainer;
    ::Engine::Ref<::Engine::UI::Slider> simpleProgressBar;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> simpleProgressBarLabel;

    bool useAdvancedUI = false;
    std::vector<::Engine::Ref<DownloadHandler>> handlersList;

    // Reads the layout from the service's node, on every request.
    void Init(const RemoteContentService* service);
    // The layout waiting for the download button, every row hidden.
    void PrepareForDownloading();
    void PrepareHandlers(const std::vector<std::string>& keys, const DownloadHandler::Feedback& feedback);
    // Starts the rows of the prepared keys that have not succeeded; rows beyond them are left
    // from an earlier request and stay hidden.
    void StartDownloading(RemoteContentService& service);
    // Simple layout: the mean of the shown rows on the overall bar.
    void ProgressFeedback(float progress);

    HALVORAN_FIELDS(DownloaderWindowView) {
        HALVORAN_FIELD(handlerTemplate);
        HALVORAN_FIELD(advancedView);
        HALVORAN_FIELD(infoLabel);
        HALVORAN_FIELD(downloadButton);
        HALVORAN_FIELD(handlersContainer);
        HALVORAN_FIELD(simpleView);
        HALVORAN_FIELD(infoSimpleLabel);
        HALVORAN_FIELD(downloadSimpleButton);
        HALVORAN_FIELD(handlersSimpleContainer);
        HALVORAN_FIELD(simpleProgressBar);
        HALVORAN_FIELD(simpleProgressBarLabel);
    }

private:
    std::size_t preparedCount_ = 0;
};

}  // namespace Game
