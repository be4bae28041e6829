/*
 * Shares one banner slot between the ads provider and cross-promotion, taking turns by a running
 * count. ShowBanner rereads the refresh time and the interval, restarts the timer and picks whose
 * turn it is; Update watches the timer and, once it runs out, has the banner hidden and shown
 * again. Fullscreen ads take the slot and give it back through bannerShouldBeShowed_, which
 * remembers the wish for a banner while none is visible. Awake publishes the instance, and
 * OnDestroy withdraws it and ends the event subscriptions.
 */
#include "ads/mechanisms/BannerMechanism.h"

#include <utility>

#include "ads/crosspromo/IAd.h"
#include "base/text/NumberParser.h"
#include "framework/routines/WaitObjects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Tarvosk::Quillora {

namespace {

Engine::Ref<BannerMechanism>& StaticInstance() {
    static Engine::Ref<BannerMechanism> instance;
    return instance;
}

float Now() { return Engine::Time::UnscaledTime(); }

std::string NotANumber(const std::string& text, std::string_view kind) {
    return "'" + text + "' is not " + std::string(kind);
}

}  // namespace

BannerMechanism::BannerMechanism(Environment environment) : environment_(std::move(environment)) {}

BannerMechanism::~BannerMechanism() = default;

Engine::Ref<BannerMechanism> BannerMechanism::Instance() { return StaticInstance(); }

bool BannerMechanism::BannerOnScreen() {
    const auto& instance = StaticInstance();
    return instance && instance->bannerOnScreen_;
}

void BannerMechanism::Awake() {
    StaticInstance() = Engine::Ref<BannerMechanism>::From(this);
    for (Halvoran::Event<>* ended : environment_.fullscreenAdEnded()) {
        if (ended) fullscreenEnded_.push_back(ended->Subscribe([this] { AfterFullscreenAd(); }));
    }
}

void BannerMechanism::SetAdsProvider(ComponentHandle<IAdsProvider> provider) {
    // The old provider's subscription is ended first, so its banners no longer reach CatchBanner,
    // even when the new handle is empty.
    catchBanner_.Reset();
    adsProvider_ = std::move(provider);
    if (adsProvider_) catchBanner_ = adsProvider_->BannerShowEvent().Subscribe([this] { CatchBanner(); });
}

// --- Showing and hiding ---------------------------------------------------------------------------

void BannerMechanism::ShowBanner() {
    if (!environment_.adsStarted() || bannerOnScreen_ || interstitialOnScreen_) return;
    // This also clears bannerShouldBeShowed_, so the flag must be set after it, not before.
    HideBanner(true);
    bannerShouldBeShowed_ = true;

    ReadRefreshTime();
    timerRunning_ = true;
    timer_ = Now();
    ReadInterval();

    // With an interval of 3, the turns at counts 0, 3 and 6 are cross-promotion's and the others
    // go to the provider. The test for a positive interval also keeps the remainder from dividing
    // by zero.
    if (interval_ > 0 && count_ % interval_ == 0) {
        // The slot is cross-promotion's even when no banner can be had: it stays empty this turn.
        zompOnScreen_ = true;
        if (!currentlyDisplayedCrossPromoBanner_) currentlyDisplayedCrossPromoBanner_ = environment_.crossPromoAd();
        if (const auto& banner = currentlyDisplayedCrossPromoBanner_) {
            // Subscribing before Show means that a Shown event raised during the call is forwarded
            // too.
            bannerShownForward_ = banner->Shown().Subscribe([this] { bannerShown_.Invoke(); });
            banner->Show();
        }
        if (adsProvider_) adsProvider_->HideBanner();
        bannerOnScreen_ = true;
        ++count_;
        return;
    }
    if (adsProvider_) {
        adsProvider_->ShowBanner();
        bannerOnScreen_ = true;
        ++count_;
        return;
    }
    // No provider yet: a single routine waits for one, and further calls made meanwhile return
    // here. The turn is not counted.
    if (bannerQueued_) return;
    bannerQueued_ = true;
    StartRoutine(WaitForProvider());
}

// Text that does not parse keeps the refresh time from the previous read, while an empty or zero
// value falls back to the default.
void BannerMechanism::ReadRefreshTime() {
    const std::string text = environment_.parameter(RefreshTimeKey);
    if (text.empty()) {
        refreshTimer_ = DefaultRefreshSeconds;
    } else {
        // Our own parameter, written with "." whatever the device's language.
        float parsed = 0.0f;
        if (Halvoran::Text::TryParseSingle(text, parsed, Halvoran::Text::NumberStyles::Float)) {
            refreshTimer_ = parsed;
        } else {
            Engine::Debug::LogWarning("zomp banner time refresh parse error: " + NotANumber(text, "a number"));
        }
    }
    if (refreshTimer_ == 0.0f) refreshTimer_ = DefaultRefreshSeconds;
}

void BannerMechanism::ReadInterval() {
    const std::string text = environment_.parameter(IntervalKey);
    // Reset first, so empty or unreadable text leaves 0, which turns off both the cross-promotion
    // turns and the timed reload.
    interval_ = 0;
    if (text.empty()) return;
    std::int32_t parsed = 0;
    if (Halvoran::Text::TryParseInt32(text, parsed)) {
        interval_ = parsed;
        return;
    }
    Engine::Debug::LogWarning("jes banner config parse error: " + NotANumber(text, "a whole number"));
}

Halvoran::Routine BannerMechanism::WaitForProvider() {
    while (!adsProvider_) co_await Halvoran::WaitForSecondsRealtime(ProviderPollSeconds);
    adsProvider_->ShowBanner();
    bannerQueued_ = false;
}

void BannerMechanism::HideBanner(bool userAction) {
    // The time on screen is added before zompOnScreen_ is cleared below. With a period of 30
    // seconds, turns of 20 and 15 add up to 35, so the banner is destroyed at the second hide and
    // the sum starts again at 0.
    if (zompOnScreen_) zompBannerTime_ += Now() - timer_;
    if (userAction) bannerShouldBeShowed_ = false;
    bannerOnScreen_ = false;
    zompOnScreen_ = false;
    timerRunning_ = false;
    bannerShownForward_.Reset();
    // One cross-promotion banner serves several turns, until it has been up longer than a period.
    if (zompBannerTime_ > refreshTimer_) {
        if (const auto banner = std::exchange(currentlyDisplayedCrossPromoBanner_, nullptr)) banner->Destroy();
        zompBannerTime_ = 0.0f;
    } else if (currentlyDisplayedCrossPromoBanner_) {
        currentlyDisplayedCrossPromoBanner_->Hide();
    }
    if (adsProvider_) adsProvider_->HideBanner();
}

void BannerMechanism::Update() {
    if (timerRunning_ && Now() - timer_ > refreshTimer_) ReloadBanners();
}

// ShowBanner returns early while a banner is on screen, so the hide has to come first. With
// interval 0 the provider's banner is left up.
void BannerMechanism::ReloadBanners() {
    if (interval_ == 0) return;
    HideBanner(false);
    ShowBanner();
}

// --- Fullscreen hand-off --------------------------------------------------------------------------

void BannerMechanism::FullscreenAdShowed() {
    // Set even when no banner is visible, because it makes ShowBanner refuse until the fullscreen
    // ad has ended. Hiding with false keeps the wish for a banner.
    interstitialOnScreen_ = true;
    if (bannerOnScreen_) HideBanner(false);
}

void BannerMechanism::AfterFullscreenAd() {
    // When another fullscreen ad is still up, its own end brings control back here. The flag below
    // must be cleared before ShowBanner, which would otherwise refuse.
    if (environment_.fullscreenAdUp()) return;
    interstitialOnScreen_ = false;
    if (bannerShouldBeShowed_ && !bannerOnScreen_) ShowBanner();
}

void BannerMechanism::CatchBanner() {
    // A provider banner that comes up during a cross-promotion turn goes down again at once.
    if (zompOnScreen_ && adsProvider_) adsProvider_->HideBanner();
}

void BannerMechanism::OnDestroy() {
    RoutineBehaviour::OnDestroy();
    fullscreenEnded_.clear();
    catchBanner_.Reset();
    bannerShownForward_.Reset();
    // If a newer instance has already taken the slot in its Awake, it stays published.
    if (StaticInstance().Get() == this) StaticInstance() = nullptr;
}

}  // namespace Tarvosk::Quillora
