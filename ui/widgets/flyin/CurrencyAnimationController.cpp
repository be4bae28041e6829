/*
 * Turns an amount into a fly-in: the amount picks a band, the band gives the icon count and
 * spread, pooled icons each add their own sequence, and a label sequence runs beside them. Play
 * keeps one current sequence, while GetSequence hands an unstarted one to its caller. Building
 * already takes icons from the pool and shows them, and they return through the callback that ends
 * their own sequences, so a built sequence has to run for the pool to get them back. Waking fills
 * the pool over several frames; a sequence asked for earlier creates the pool itself.
 */
#include "ui/widgets/flyin/CurrencyAnimationController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"

namespace Halvoran::UI::Widgets {

namespace {

namespace Tweening = ::Engine::Tweening;
using ::Engine::Tweening::Ease;

// Getter and setter both test the graphic when they run, so a tween that outlives it reads a
// default colour and writes nothing. A negative duration counts as 0.
template <typename Graphic>
Tweening::Tween ColorTo(const ::Engine::Ref<Graphic>& graphic, const ::Engine::Color& to, float duration, Ease ease) {
    auto tween = Tweening::To<::Engine::Color>([graphic] { return graphic ? graphic->Color() : ::Engine::Color{}; },
                                               [graphic](::Engine::Color color) {
                                                   if (graphic) graphic->SetColor(color);
                                               },
                                               to, std::max(duration, 0.0F));
    tween.SetTarget(graphic).SetEase(ease);
    return tween;
}

}  // namespace

void CurrencyAnimationController::Awake() {
    EnsurePool();
    StartRoutine(PreparePool());
}

void CurrencyAnimationController::EnsurePool() {
    if (objectPool_) return;
    objectPool_ = std::make_shared<CurrencyObjectPool>([this] { return CreateIcon(); },
                                                       [](::Engine::Ref<CurrencyObject> icon) {
                                                           if (icon) ::Engine::Object::Destroy(&icon->GetGameObject());
                                                       });
}

::Engine::Ref<CurrencyObject> CurrencyAnimationController::CreateIcon() {
    if (!objectTemplate) return {};
    auto copy = ::Engine::Instantiate(objectTemplate->GetGameObject());
    if (!copy) return {};
    copy->GetTransform().SetParent(particlesParent ? particlesParent.Get() : nullptr, false);
    copy->SetActive(false);
    return copy->GetComponent<CurrencyObject>();
}

// The request grows by PoolFillStep after each frame's wait, so the last step may pass
// objectPoolSize: a size of 12 asks for 5, 10 and then 15. A size of 0 skips the loop and goes
// straight to hiding.
Routine CurrencyAnimationController::PreparePool() {
    // A fly-in should create no objects while it plays: the icons are made ahead, a few a frame.
    std::uint32_t target = 0;
    while (target < objectPoolSize) {
        co_await NextFrame{};
        target += PoolFillStep;
        objectPool_->Populate(target);
    }
    // Puts the object in its resting state, unless Play has been called and its fly-in may be on
    // screen.
    if (!played_) GetGameObject().SetActive(false);
}

CurrencyAnimationController::Band CurrencyAnimationController::BandFor(int count) const {
    const std::size_t bands = std::min({amountRanges.size(), particlestRanges.size(), spreadRanges.size()});
    if (bands == 0) return {};
    const auto amount = static_cast<float>(count);
    std::size_t band = 0;
    for (std::size_t n = 0; n < bands; ++n)
        if (amountRanges[n].x <= amount && amount < amountRanges[n].y) band = n;
    const glm::vec2 range = amountRanges[band];
    // A band of one amount has nothing to interpolate: it gives its full count.
    const float t = range.y == range.x ? 1.0F : std::clamp((amount - range.x) / (range.y - range.x), 0.0F, 1.0F);
    const glm::vec2 icons = particlestRanges[band];
    return {static_cast<int>(std::trunc(icons.x + (icons.y - icons.x) * t)), spreadRanges[band]};
}

std::string CurrencyAnimationController::AmountText(int count) const {
    // Negative amounts bypass the format, whose default would put a plus in front of them.
    if (count < 0) return std::to_string(count);
    try {
        return Text::Format(amountFormat, {count});
    } catch (const FormatException&) {
        // The format comes from a template: a mistake there costs the label its sign, not the
        // fly-in, and is told once rather than at every reward.
        if (reportedFormat_ != amountFormat) {
            reportedFormat_ = amountFormat;
            Log::ErrorFormat(0, this, "CurrencyAnimationController '{0}': the amount format '{1}' is malformed; the "
                                      "plain number is shown.",
                             GetGameObject().Name(), amountFormat);
        }
        return std::to_string(count);
    }
}

Tweening::Sequence CurrencyAnimationController::GetSequence(const glm::vec3& startPosition, int count, float timeDelay,
                                                            const ::Engine::Ref<::Engine::Transform>& target) {
    return GetSequence(startPosition, count, timeDelay, target, allSpreadTime, true, flightTime, spreadTime, true);
}

Tweening::Sequence CurrencyAnimationController::GetSequence(const glm::vec3& startPosition, int count, float timeDelay,
                                                            const ::Engine::Ref<::Engine::Transform>& target,
                                                            float overrideAllSpreadTime, bool showLabel,
                                                            float overrideFlightTime, float overrideSpreadTime,
                                                            bool spreadEnabled) {
    // A controller whose object never woke has no pool yet; it makes its icons on demand.
    EnsurePool();
    auto self = ::Engine::Ref<CurrencyAnimationController>::From(this);
    auto sequence = Tweening::NewSequence();
    sequence.AppendCallback([self] {
        if (self) self->GetGameObject().SetActive(true);
    });
    // Read once at build time: a target that moves afterwards is not followed, and without a
    // target the icons fly to the world origin.
    const glm::vec3 targetPosition = target ? target->Position() : glm::vec3(0.0F);
    const Band band = BandFor(count);
    // Makes an icon take off overrideAllSpreadTime after its own start: with a window of 0.5 and a
    // spread of 0.3 it waits 0.2. A spread longer than the window leaves no wait.
    const float flightDelay = std::max(overrideAllSpreadTime - overrideSpreadTime, 0.0F);
    // The stagger follows the controller's own window; only the wait after spreading follows
    // the caller's.
    const float stagger = band.count > 0 ? allSpreadTime / static_cast<float>(band.count) : 0.0F;
    // With 5 icons and an allSpreadTime of 1, the starts fall 0, 0.2, 0.4, 0.6 and 0.8 after
    // timeDelay.
    for (int i = 0; i < band.count; ++i) {
        auto icon = objectPool_->Get();
        // CreateIcon gives an empty icon when there is no template or the copy fails; the burst
        // then ends with the icons it has, and the label can still play.
        if (!icon) {
            objectPool_->Release(icon);
            break;
        }
        sequence.Insert(0.0F, icon->Play(startPosition, targetPosition, timeDelay + static_cast<float>(i) * stagger,
                                         band.spreadRange, flightDelay, overrideFlightTime, overrideSpreadTime,
                                         objectPool_));
    }
    if (showLabel)
        sequence.Insert(0.0F, LabelSequence(startPosition, count, timeDelay, targetPosition, band.spreadRange,
                                            overrideFlightTime, overrideSpreadTime, spreadEnabled));
    // Appended after the inserts, so it lands behind the longest of them and does not hide the
    // object in mid-flight.
    sequence.AppendCallback([self] {
        if (self) self->GetGameObject().SetActive(false);
    });
    return sequence;
}

// Pops the label up at the delay, lifts it, then fades it while it climbs. With no delay, spread
// 0.3, allSpreadTime 0.5 and flight 0.6, the pop-up ends at 0.3, the rise at 0.8 and the fade at
// 1.4. The rise uses the controller's own allSpreadTime, whatever window the caller gave.
Tweening::Sequence CurrencyAnimationController::LabelSequence(const glm::vec3& startPosition, int count, float timeDelay,
                                                              const glm::vec3& targetPosition, float spreadRange,
                                                              float overrideFlightTime, float overrideSpreadTime,
                                                              bool spreadEnabled) {
    auto self = ::Engine::Ref<CurrencyAnimationController>::From(this);
    const float delay = std::max(timeDelay, 0.0F);
    const float spread = std::max(overrideSpreadTime, 0.0F);
    const float flight = std::max(overrideFlightTime, 0.0F);
    auto sequence = Tweening::NewSequence();
    // Runs at time 0, not at the delay, so a label left over from an earlier run is back to its
    // starting look during the wait. The text itself is made now, at build time.
    sequence.InsertCallback(0.0F, [self, startPosition, text = AmountText(count)] {
        if (!self) return;
        if (self->amountTransform) {
            self->amountTransform->SetPosition(startPosition);
            self->amountTransform->SetLocalScale(self->startScale);
        }
        if (self->amountLabel) {
            self->amountLabel->SetText(text);
            self->amountLabel->SetColor(self->startTextColor);
        }
        if (self->amountFadeRenderer) self->amountFadeRenderer->SetColor(self->startFadeColor);
    });
    if (amountTransform)
        sequence.Insert(delay, Tweening::Scale(amountTransform, endScale, spread).SetEase(Ease::OutCubic));
    if (amountFadeRenderer) sequence.Insert(delay, ColorTo(amountFadeRenderer, endFadeColor, spread, Ease::OutCubic));
    if (amountLabel) sequence.Insert(delay, ColorTo(amountLabel, endTextColor, spread, Ease::OutCubic));

    float fadeOutStart = delay;
    if (spreadEnabled) {
        const float riseTime = std::max(allSpreadTime + overrideSpreadTime, 0.0F);
        // From y 100 with a spread of 40 and a target at y 300, the label rises to 120 and then
        // climbs half the difference of 200, ending at 220.
        const float risen = startPosition.y + spreadRange * 0.5F;
        // The climb toward the target begins once the pop-up and the first rise are over.
        fadeOutStart = delay + std::max(spread, riseTime);
        if (amountTransform) {
            sequence.Insert(delay, Tweening::MoveAxis(amountTransform, Tweening::Axis::Y, risen, riseTime));
            sequence.Insert(fadeOutStart,
                            Tweening::MoveAxis(amountTransform, Tweening::Axis::Y,
                                               risen + (targetPosition.y - startPosition.y) * 0.5F, flight)
                                .SetEase(Ease::InQuart));
        }
    }
    if (amountFadeRenderer) sequence.Insert(fadeOutStart, ColorTo(amountFadeRenderer, startFadeColor, flight, Ease::InQuart));
    if (amountLabel) sequence.Insert(fadeOutStart, ColorTo(amountLabel, startTextColor, flight, Ease::InQuart));
    return sequence;
}

float CurrencyAnimationController::Play(const glm::vec3& startPosition, int count, float timeDelay,
                                        const ::Engine::Ref<::Engine::Transform>& target) {
    return Play(startPosition, count, timeDelay, target, allSpreadTime, true, flightTime, spreadTime, true);
}

float CurrencyAnimationController::Play(const glm::vec3& startPosition, int count, float timeDelay,
                                        const ::Engine::Ref<::Engine::Transform>& target, float overrideAllSpreadTime,
                                        bool showLabel, float overrideFlightTime, float overrideSpreadTime,
                                        bool spreadEnabled) {
    // Set first, so that a PreparePool still filling the pool does not hide the object at its end.
    played_ = true;
    // Finished before the new sequence is built, so the old icons can return to the pool for reuse
    // and the old closing callback cannot hide the new fly-in.
    if (sequence_) sequence_.Complete(true);
    sequence_ = {};
    sequence_ = GetSequence(startPosition, count, timeDelay, target, overrideAllSpreadTime, showLabel,
                            overrideFlightTime, overrideSpreadTime, spreadEnabled);
    return sequence_.FullDuration();
}

}  // namespace Halvoran::UI::Widgets
