/*
 * Plays a creation through an engine video player and carries the square from one creation to the
 * next until it closes. Both Show and Next end in ShowInternal, which reuses one player, and the
 * end of a clip or a click leads to Next or Hide. Next swaps the creation's data inside the same
 * object, so the game's event handlers, host and texture stay in place. Hide is final: it sets
 * isDestroyed_, which the public actions check first.
 */
#include "ads/crosspromo/EmbeddedSquare.h"

#include <exception>
#include <utility>

#include "ads/crosspromo/CrossPromoService.h"
#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Object.h"

namespace Halvoran::CrossPromo {

EmbeddedSquare::EmbeddedSquare(std::string assetUrl, bool isVideo, DisplayedAdInfo info,
                               CrossPromoServiceAccess service)
    : assetUrl_(std::move(assetUrl)),
      isVideo_(isVideo),
      currentlyDisplayedAdInfo_(std::move(info)),
      service_(std::move(service)) {}

EmbeddedSquare::~EmbeddedSquare() {
    // Only the subscription is dropped here; stopping and destroying the player is done by Hide.
    if (videoPlayer_) videoPlayer_->LoopPointReached().Remove(endOfClip_);
}

bool EmbeddedSquare::CanBeUsed() {
    if (!isDestroyed_) return true;
    Exceptions::Throw(InvalidOperationException(DisposedMessage));
    return false;
}

void EmbeddedSquare::Show() {
    Exceptions::Throw(NotSupportedException(
        "Show without arguments is not supported for the embedded square. Cast the ad to EmbeddedSquare and use "
        "Show(targetTexture, host, hideElementDisplayingAdHandler)."));
}

void EmbeddedSquare::Show(::Engine::Ref<::Engine::RenderTexture> targetTexture,
                          ::Engine::Ref<::Engine::GameObject> host, HideHandler hideElementDisplayingAdHandler) {
    // A closed square raises ShowFailed, while a null argument is only reported and leaves the
    // stored handler, host and texture as they were.
    if (!CanBeUsed()) {
        showFailed_.Invoke();
        return;
    }
    if (!hideElementDisplayingAdHandler) {
        Exceptions::Throw(ArgumentNullException("hideElementDisplayingAdHandler"));
        return;
    }
    if (!host) {
        Exceptions::Throw(ArgumentNullException("host"));
        return;
    }
    if (!targetTexture) {
        Exceptions::Throw(ArgumentNullException("targetTexture"));
        return;
    }
    hideElementDisplayingAd_ = std::move(hideElementDisplayingAdHandler);
    renderTexture_ = std::move(targetTexture);
    hostObject_ = std::move(host);
    if (Utility::ThreadUtility::IsMainThread()) {
        ShowInternal();
        return;
    }
    // The square must be owned by a shared_ptr, otherwise the lock fails and nothing is shown. The
    // weak pointer lets the square be released, and the flag lets it be closed, before the main
    // thread gets to this call.
    std::weak_ptr<EmbeddedSquare> weak = weak_from_this();
    Utility::ThreadUtility::ExecuteOnMainThread([weak] {
        if (auto square = weak.lock(); square && !square->isDestroyed_) square->ShowInternal();
    });
}

void EmbeddedSquare::ShowInternal() {
    if (!hostObject_) return;  // the game's object went away meanwhile
    if (!videoPlayer_) videoPlayer_ = hostObject_->AddComponent<::Engine::VideoPlayer>();
    videoPlayer_->SetSource(::Engine::VideoSource::Url);
    videoPlayer_->SetRenderMode(::Engine::VideoRenderMode::RenderTexture);
    videoPlayer_->SetTargetTexture(renderTexture_);
    videoPlayer_->SetAudioOutputMode(::Engine::VideoAudioOutputMode::None);
    // After a click Next can come here with the previous subscription still active on the same
    // player; without this removal one clip end would be handled twice.
    videoPlayer_->LoopPointReached().Remove(endOfClip_);
    std::weak_ptr<EmbeddedSquare> weak = weak_from_this();
    endOfClip_ = videoPlayer_->LoopPointReached().Add([weak](::Engine::VideoPlayer&) {
        if (auto square = weak.lock()) square->OnEndOfClip();
    });
    // Automatic advance wins over looping: with both flags true the clip plays once and
    // OnEndOfClip calls Next. Looping needs automatic advance off and the loop flag on; with both
    // off, the end of the clip closes the square.
    videoPlayer_->SetIsLooping(!autoDisplayNextCreation_ && loopCreationInManualMode_);
    // The player starts by itself once its address is set.
    videoPlayer_->SetUrl(assetUrl_);
    shown_.Invoke();
    Log::Info("[CP] Show embedded square with promoted app id " + currentlyDisplayedAdInfo_.promotedAppId + ".");
    // The impression also moves the placement's queue on, which is what lets a later Next get a
    // following ad.
    if (autoExecuteImpression_) ExecuteImpression();
}

void EmbeddedSquare::ExecuteImpression() {
    if (auto service = Service()) service->ExecuteImpression(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_);
}

void EmbeddedSquare::OnEndOfClip() {
    // Unsubscribed before anything else, because Next subscribes again through ShowInternal. A
    // looping clip therefore gets here only at its first loop point.
    if (videoPlayer_) videoPlayer_->LoopPointReached().Remove(endOfClip_);
    endOfClip_ = {};
    if (autoDisplayNextCreation_) {
        Next();
    } else if (!loopCreationInManualMode_) {
        Hide();
    }
}

void EmbeddedSquare::Next() {
    if (!CanBeUsed()) {
        showFailed_.Invoke();
        return;
    }
    std::shared_ptr<EmbeddedSquare> next;
    // The new square only carries data: its address, kind and ad record are copied below, and it
    // is dropped without ever having had a player.
    if (auto service = Service())
        next = std::dynamic_pointer_cast<EmbeddedSquare>(
            service->GetAd(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_.placementIdentifier));
    if (!next) {
        Hide();
        return;
    }
    assetUrl_ = next->assetUrl_;
    isVideo_ = next->isVideo_;
    currentlyDisplayedAdInfo_ = next->currentlyDisplayedAdInfo_;
    ShowInternal();
}

void EmbeddedSquare::Impress() {
    // The automatic flag is tested first, so in automatic mode the call does nothing, even on a
    // closed square, and reports no error.
    if (autoExecuteImpression_ || !CanBeUsed()) return;
    ExecuteImpression();
}

void EmbeddedSquare::Click() {
    // A second tap is ignored while the first one's report is still pending.
    if (!CanBeUsed() || IsClickBeingReported()) return;
    try {
        const auto service = Service();
        // Caught below and logged, so without a service Clicked is not raised and the square stays
        // as it is.
        if (!service) throw InvalidOperationException("The cross-promotion service is not running.");
        currentClickTask_ = service->ExecuteClickAsync(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_);
        std::weak_ptr<EmbeddedSquare> weak = weak_from_this();
        currentClickTask_.Then([weak](const bool&) {
            if (auto square = weak.lock()) square->currentClickTask_ = {};
        });
        // Raised once the report has started, without waiting for its result; the behaviour below
        // does not depend on that result either.
        clicked_.Invoke();

        const auto& node = service->ConfigNode();
        // Without a configuration node a click moves on to the next creation.
        const auto behaviour =
            node ? node->embeddedSquareConfiguration.behaviourOnClick : EmbeddedSquareBehaviourOnClick::ShowNextVideo;
        switch (behaviour) {
            case EmbeddedSquareBehaviourOnClick::DoNothing: return;
            case EmbeddedSquareBehaviourOnClick::Hide: Hide(); return;
            case EmbeddedSquareBehaviourOnClick::ShowNextVideo: Next(); return;
        }
        // Reached only by a value outside the three cases, since each of them returns.
        Exceptions::Throw(ArgumentOutOfRangeException("behaviourOnClick"));
    } catch (...) {
        Log::ErrorFormat("[CP] Exception during click.\n{0}", Utility::ExceptionText(std::current_exception()));
    }
}

void EmbeddedSquare::Hide() {
    if (!CanBeUsed()) return;
    // Set before the handler runs, so a Hide or Next called from inside it stops at CanBeUsed
    // instead of closing twice.
    isDestroyed_ = true;
    if (videoPlayer_) {
        videoPlayer_->LoopPointReached().Remove(endOfClip_);
        videoPlayer_->Stop();
        ::Engine::Object::Destroy(videoPlayer_);
        videoPlayer_ = {};
    }
    endOfClip_ = {};
    // Moved to a local first, so the member is already empty while the handler runs.
    auto handler = std::move(hideElementDisplayingAd_);
    hideElementDisplayingAd_ = nullptr;
    if (handler) handler(*this);
    hostObject_ = {};
    renderTexture_ = {};
    hidden_.Invoke();
    // Hidden is raised once per square, so its subscribers are released after the call.
    hidden_.Clear();
}

}  // namespace Halvoran::CrossPromo
