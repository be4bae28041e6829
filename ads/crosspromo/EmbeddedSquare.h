#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/CrossPromoServiceAccess.h"
#include "ads/crosspromo/DisplayedAdInfo.h"
#include "ads/crosspromo/IAd.h"
#include "base/Event.h"
#include "base/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/VideoPlayer.h"

namespace Halvoran::CrossPromo {

// A cross-promotion ad that plays short video creations inside the game's own screen: the game
// gives it a render texture to draw into and an object to carry the engine's video player. At
// the end of a creation it goes on to the next ready one of its placement, loops it or closes.
// Main thread, except Show, which may come from any thread.
class EmbeddedSquare : public IAd, public std::enable_shared_from_this<EmbeddedSquare> {
public:
    static constexpr AdUnit CrossPromoAdUnit = AdUnit::EmbeddedSquare;
    static constexpr const char* DisposedMessage =
        "This ad is disposed and should no longer be used. Request new ad through the service.";

    using HideHandler = std::function<void(EmbeddedSquare& square)>;

    EmbeddedSquare(std::string assetUrl, bool isVideo, DisplayedAdInfo info,
                   CrossPromoServiceAccess service = RunningCrossPromoService());
    ~EmbeddedSquare() override;

    Event<>& Shown() override { return shown_; }
    Event<>& Hidden() override { return hidden_; }
    Event<>& ShowFailed() override { return showFailed_; }
    Event<>& Clicked() override { return clicked_; }

    // Not supported without a target: reports the error, shows nothing.
    void Show() override;
    // Plays the creation into the texture, on a video player added to the host; the handler is
    // called when the square closes, so the game hides its element.
    void Show(::Engine::Ref<::Engine::RenderTexture> targetTexture, ::Engine::Ref<::Engine::GameObject> host,
              HideHandler hideElementDisplayingAdHandler);
    // The next ready creation of the placement, or the square closes.
    void Next();
    void Click() override;
    // Closes the square for good.
    void Hide() override;
    void Destroy() override { Hide(); }
    // The impression of the current creation, when it is not executed automatically.
    void Impress() override;
    // False for a closed square, after reporting the disposed-ad error.
    bool CanBeUsed();

    bool AutoExecuteImpression() const { return autoExecuteImpression_; }
    void SetAutoExecuteImpression(bool value) { autoExecuteImpression_ = value; }
    bool AutoDisplayNextCreation() const { return autoDisplayNextCreation_; }
    void SetAutoDisplayNextCreation(bool value) { autoDisplayNextCreation_ = value; }
    bool LoopCreationInManualMode() const { return loopCreationInManualMode_; }
    void SetLoopCreationInManualMode(bool value) { loopCreationInManualMode_ = value; }

    const std::string& AssetUrl() const { return assetUrl_; }
    bool IsVideo() const { return isVideo_; }
    const DisplayedAdInfo& CurrentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }
    bool IsDestroyed() const { return isDestroyed_; }
    const ::Engine::Ref<::Engine::VideoPlayer>& Player() const { return videoPlayer_; }
    bool IsClickBeingReported() const { return currentClickTask_.IsValid() && !currentClickTask_.IsCompleted(); }

private:
    void ShowInternal();
    void OnEndOfClip();
    void ExecuteImpression();
    std::shared_ptr<CrossPromoService> Service() const { return service_ ? service_() : nullptr; }

    std::string assetUrl_;
    bool isVideo_ = true;
    DisplayedAdInfo currentlyDisplayedAdInfo_;
    bool isDestroyed_ = false;
    bool autoExecuteImpression_ = true;
    bool autoDisplayNextCreation_ = true;
    bool loopCreationInManualMode_ = true;
    Event<> shown_;
    Event<> hidden_;
    Event<> showFailed_;
    Event<> clicked_;
    ::Engine::Ref<::Engine::VideoPlayer> videoPlayer_;
    ::Engine::Ref<::Engine::GameObject> hostObject_;
    ::Engine::Ref<::Engine::RenderTexture> renderTexture_;
    HideHandler hideElementDisplayingAd_;
    Task<bool> currentClickTask_;
    EventToken endOfClip_;
    CrossPromoServiceAccess service_;
};

}  // namespace Halvoran::CrossPromo
