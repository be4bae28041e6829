/*
 * Plays endless attention animations: a jumping arrow, a ticking clock hand, and pulses of colour
 * or scale. Copies can be held back until a shared slot of the real-time clock, so that they move
 * together. An emptied sequence handle means not playing: the start methods test it, so the stop
 * methods must both kill the sequence and clear the handle. The cached delay marks a slot already
 * chosen and is dropped on stopping, so that the next start picks a new one.
 */
#include "ui/widgets/animated/LoopingAnimations.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Time.h"

namespace Halvoran::UI::Widgets {

namespace Tweening = ::Engine::Tweening;
using Tweening::Ease;

// The result is above 0 and at most one period, which must be positive. With period 1.2 at time
// 3.0 it is 1.2 * 3 - 3.0 = 0.6; exactly on a slot, as with period 2 at time 4, it is a full
// period.
float DelayToNextGridSlot(float period, float realTime) {
    return period * (std::floor(realTime / period) + 1.0F) - realTime;
}

// ArrowUpAnimation

void ArrowUpAnimation::TryStartArrowAnimation() {
    if (arrowSequence || delayedCall || !CanPlayArrowAnimation) return;
    if (!cachedDelay) {
        startDelay = DelayToNextGridSlot(GridPeriod, ::Engine::Time::RealtimeSinceStartup());
        cachedDelay = true;
    }
    delayedCall = Tweening::DelayedCall(startDelay, [this] {
        delayedCall = {};
        PlayArrowAnim();
    });
    delayedCall.SetIgnoreTimeScale().SetTarget(::Engine::Ref<::Engine::Object>::From(this));
}

void ArrowUpAnimation::PlayArrowAnim() {
    if (arrowSequence || !CanPlayArrowAnimation || !arrowUpTransfrom) return;
    // The rest position is recorded at the first play only. Reading it at each start could pick up
    // a displaced arrow and let it drift; as it is, every stop and start uses the same base.
    if (!hasBasePosition_) {
        baseArrowPosition = arrowUpTransfrom->LocalPosition();
        hasBasePosition_ = true;
    }
    const float baseY = baseArrowPosition.y;
    using Tweening::Axis;
    arrowSequence = Tweening::NewSequence();
    // From base y 50 with force 10 the arrow rises to 60 in 0.2 s and bounces back to 50 in 1.0 s.
    // The loop thus lasts 1.2 s, equal to GridPeriod; the two must change together or arrows
    // started on different slots fall out of step.
    arrowSequence
        .Append(Tweening::MoveAxis(arrowUpTransfrom, Axis::Y, baseY + jumpingForce, 0.2F, ::Engine::Space::Self)
                    .SetEase(Ease::OutCubic))
        .Join(Tweening::Scale(arrowUpTransfrom, {0.8F, 1.2F, 1.0F}, 0.2F).SetEase(Ease::OutCubic))
        .Append(Tweening::MoveAxis(arrowUpTransfrom, Axis::Y, baseY, 1.0F, ::Engine::Space::Self)
                    .SetEase(Ease::OutBounce))
        .Join(Tweening::Scale(arrowUpTransfrom, glm::vec3(1.0F), 0.2F).SetEase(Ease::InCubic));
    arrowSequence.SetLoops(Tweening::EndlessLoops).SetTarget(::Engine::Ref<::Engine::Object>::From(this));
    cachedDelay = false;
}

void ArrowUpAnimation::StopArrowAnimation(bool clearCanPlay) {
    cachedDelay = false;
    if (clearCanPlay) CanPlayArrowAnimation = false;
    // The tweens go first, so that none can overwrite the scale and position restored below.
    KillTweens();
    if (!arrowUpTransfrom) return;
    arrowUpTransfrom->SetLocalScale(glm::vec3(1.0F));
    if (hasBasePosition_) arrowUpTransfrom->SetLocalPosition(baseArrowPosition);
}

void ArrowUpAnimation::ClearCached() {
    cachedDelay = false;
    CanPlayArrowAnimation = true;
}

void ArrowUpAnimation::KillTweens() {
    delayedCall.Kill();
    delayedCall = {};
    arrowSequence.Kill();
    arrowSequence = {};
}

// ClockHandAnimation

void ClockHandAnimation::PlaySequenece() {
    sequence.Kill();
    auto& hand = GetTransform();
    sequence = Tweening::NewSequence();
    // Each loop adds its quarter turn to where the last one ended, which is what the incremental
    // loop type is for. At the default speed a tick takes 0.4 + 0.6 = 1 s and a full turn 4 s.
    sequence
        .Append(Tweening::Rotate(::Engine::Ref<::Engine::Transform>::From(&hand), {0.0F, 0.0F, -90.0F}, rotateSpeed,
                                 Tweening::RotateMode::LocalAxisAdd)
                    .SetEase(Ease::OutBounce))
        .AppendInterval(PauseAfterTick);
    sequence.SetLoops(Tweening::EndlessLoops, Tweening::LoopType::Incremental)
        .SetTarget(::Engine::Ref<::Engine::Object>::From(this));
}

void ClockHandAnimation::KillSequence() {
    if (!sequence) return;
    GetTransform().SetLocalRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    sequence.Kill();
    sequence = {};
}

void ClockHandAnimation::OnDisable() {
    // Switched off for good: reactivating the object does not restart the hand until something
    // enables the component again.
    if (autoDisable) SetEnabled(false);
    KillSequence();
}

// SynchronisedAnimation

void SynchronisedAnimation::TryStartArrowAnimation() {
    if (sequence) return;
    if (!synchronize) {
        PlayAnimation();
        return;
    }
    // The first call only measures the wait; later calls from Update count it down. With
    // animationTime 1.4 the grid is 2.8 s, so at time 3.0 the wait is 5.6 - 3.0 = 2.6 s, and play
    // starts on the first frame that uses it up.
    if (!cachedDelay) {
        startDelay = DelayToNextGridSlot(2.0F * animationTime, ::Engine::Time::RealtimeSinceStartup());
        cachedDelay = true;
        return;
    }
    if (startDelay > 0.0F) startDelay -= ::Engine::Time::UnscaledDeltaTime();
    if (startDelay <= 0.0F) PlayAnimation();
}

// For a synchronised animation this can only fix the delay early; the countdown still happens in
// Update.
void SynchronisedAnimation::OnEnable() {
    if (StartsWhenEnabled()) TryStartArrowAnimation();
}

void SynchronisedAnimation::Update() {
    if (synchronize) TryStartArrowAnimation();
}

void SynchronisedAnimation::OnDestroy() {
    sequence.Kill();
    sequence = {};
}

// ColorAnimation

void ColorAnimation::Awake() {
    // Taken before PlayAnimation overwrites the colour with startColor, so that stopping can give
    // the image its own colour back.
    if (animationImage) defaultColor = animationImage->Color();
}

void ColorAnimation::PlayAnimation() {
    if (!animationImage || sequence) return;
    auto image = animationImage;
    animationImage->SetColor(startColor);
    auto getter = [image] { return image ? image->Color() : ::Engine::Color{}; };
    auto setter = [image](::Engine::Color color) {
        if (image) image->SetColor(color);
    };
    sequence = Tweening::NewSequence();
    sequence.Append(Tweening::To<::Engine::Color>(getter, setter, endColor, animationTime).SetEase(Ease::InOutSine))
        .Append(Tweening::To<::Engine::Color>(getter, setter, startColor, animationTime).SetEase(Ease::InOutSine));
    sequence.SetLoops(Tweening::EndlessLoops).SetTarget(::Engine::Ref<::Engine::Object>::From(this));
    cachedDelay = false;
}

void ColorAnimation::StopArrowAnimation() {
    cachedDelay = false;
    if (!sequence) return;
    if (animationImage) animationImage->SetColor(defaultColor);
    sequence.Kill();
    sequence = {};
}

// ScaleAnimation

void ScaleAnimation::PlayAnimation() {
    if (!animationTransform || sequence) return;
    animationTransform->SetLocalScale(startScale);
    sequence = Tweening::NewSequence();
    sequence.Append(Tweening::Scale(animationTransform, endScale, animationTime).SetEase(Ease::InOutSine))
        .Append(Tweening::Scale(animationTransform, startScale, animationTime).SetEase(Ease::InOutSine));
    sequence.SetLoops(Tweening::EndlessLoops).SetTarget(::Engine::Ref<::Engine::Object>::From(this));
    cachedDelay = false;
}

void ScaleAnimation::StopArrowAnimation() {
    cachedDelay = false;
    if (!sequence) return;
    // Stopping returns to startScale, not to the scale the transform had before the first play.
    if (animationTransform) animationTransform->SetLocalScale(startScale);
    sequence.Kill();
    sequence = {};
}

// FrameBumpAnimation

void FrameBumpAnimation::PlayAnimation() {
    if (sequence || !animationTransform) return;
    animationTransform->SetLocalScale(startScale);
    sequence = Tweening::NewSequence();
    // With the defaults a cycle lasts 1.0 + 0.3 + 1.5 = 2.8 s, and the grid of 2 * 2.8 = 5.6 s
    // holds exactly two, so copies started on different slots agree. An interval of 2.0 makes the
    // cycle 3.8 s, which does not divide 5.6, and such copies drift apart.
    sequence.AppendInterval(animationInterval)
        .Append(Tweening::Scale(animationTransform, endScale, BumpTime).SetEase(Ease::OutCubic))
        .Append(Tweening::Scale(animationTransform, startScale, SettleTime).SetEase(Ease::OutElastic));
    sequence.SetLoops(Tweening::EndlessLoops).SetTarget(::Engine::Ref<::Engine::Object>::From(this));
}

void FrameBumpAnimation::StopArrowAnimation() {
    cachedDelay = false;
    if (!sequence) return;
    if (animationTransform) animationTransform->SetLocalScale(startScale);
    sequence.Kill();
    sequence = {};
}

}  // namespace Halvoran::UI::Widgets
