/*
 * Plays named lists of animation steps, each list as one tween sequence on unscaled time.
 * PlayAnimationSequence ends the sequence before it, looks up the list and passes each step to
 * AddStepToAnimation, which adds a pause or callback directly or places the tween that
 * GetTweenAction builds. The caller's callback is appended last. Only the latest sequence is kept,
 * so starting one animation ends the other.
 */
#include "game/match/hud/GameResultAnimationsView.h"

#include "framework/logging/Log.h"
#include "game/match/hud/GroupFade.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Shake.h"

namespace Game {

namespace {

using ::Engine::Tweening::Tween;

// A shake of the scale has no randomness; position and rotation shakes turn by up to 90 degrees.
constexpr float ScaleShakeRandomness = 0.0F;
constexpr float ShakeRandomness = 90.0F;

::Engine::Ref<::Engine::Transform> StepTransform(const AnimationStep& step) {
    return ::Engine::Ref<::Engine::Transform>(step.Target);
}

}  // namespace

void GameResultAnimationsView::PlayAnimationSequence(const std::string& name, std::function<void()> callback) {
    // Comes before the lookup, so even an unknown name ends the running animation.
    KillAnimationSequence();
    const auto* steps = GetAnimationStepList(name);
    if (!steps) {
        Halvoran::Log::Error("GameResultAnimationsView: no step list named \"" + name + "\".");
        // Called at once, so a caller waiting for the end of the animation still moves on when the
        // name is unknown.
        if (callback) callback();
        return;
    }
    auto sequence = ::Engine::Tweening::NewSequence();
    sequence.SetIgnoreTimeScale();
    // Each step is copied, because the list is const while AddStepToAnimation takes a mutable
    // reference.
    for (auto step : *steps) AddStepToAnimation(step, sequence);
    sequence.AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
    animationSequence = sequence;
}

::Engine::Tweening::Sequence GameResultAnimationsView::GetAnimationSequence(const std::string& name,
                                                                           std::function<void()> callback) {
    PlayAnimationSequence(name, std::move(callback));
    // Empty when the name was not found, since the kill cleared the member and no new sequence was
    // stored; callers must allow for that.
    return animationSequence;
}

void GameResultAnimationsView::KillAnimationSequence() {
    if (animationSequence) animationSequence.Complete(false);
    animationSequence = {};
}

const std::vector<AnimationStep>* GameResultAnimationsView::GetAnimationStepList(const std::string& name) const {
    // The first container with exactly this name wins; a later duplicate is never reached. The
    // pointer returned leads into animationSteps and holds only while that vector is unchanged.
    for (const auto& container : animationSteps)
        if (container.Name == name) return &container.AnimationStepList;
    return nullptr;
}

void GameResultAnimationsView::AddStepToAnimation(AnimationStep& step, ::Engine::Tweening::Sequence& sequence) const {
    // Pauses and callbacks need neither target nor tween, so they are dealt with before one is
    // built.
    switch (step._SequenceAction) {
        case SequenceAction::AppendInterval: sequence.AppendInterval(step.IntervalValue); return;
        case SequenceAction::AppendCallback:
            // The listeners are taken from the step as it stands when the sequence is built.
            sequence.AppendCallback([callback = step.Callback, handler = audioHandler_]() mutable {
                // The sounds go to the handler before the listeners are invoked. The handler is a
                // copy too, so one set later does not affect a sequence already built.
                if (handler)
                    for (const auto& sound : callback.playResultAudio) handler(sound);
                callback.invoked.Invoke();
            });
            return;
        default: break;
    }
    const Tween tween = GetTweenAction(step);
    // A step without a usable target adds nothing, not even its duration, so the steps appended
    // after it start that much sooner.
    if (!tween) return;
    // Join runs beside the previous tween, Insert starts at a time counted from the start of the
    // sequence, and any other action appends. After an appended tween of 0.5 seconds, a step
    // inserted at 0.2 overlaps it, while an appended one starts at 0.5.
    switch (step._SequenceAction) {
        case SequenceAction::Join: sequence.Join(tween); break;
        case SequenceAction::Insert: sequence.Insert(step.InsertDelay, tween); break;
        default: sequence.Append(tween); break;
    }
}

Tween GameResultAnimationsView::GetTweenAction(const AnimationStep& step) const {
    namespace Tw = ::Engine::Tweening;
    const auto transform = StepTransform(step);
    Tween tween;
    switch (step._TweenAction) {
        case TweenAction::DoFade:
            // A fade works on the group and needs no transform, which is why the transform is
            // tested only in the other branch.
            if (!step.Group) return {};
            tween = FadeGroup(step.Group, step.Alpha, step.Duration);
            break;
        default:
            if (!transform) return {};
            switch (step._TweenAction) {
                case TweenAction::DoLocalMoveX:
                    tween = Tw::MoveAxis(transform, Tw::Axis::X, step.XY, step.Duration, ::Engine::Space::Self);
                    break;
                case TweenAction::DoLocalMoveY:
                    tween = Tw::MoveAxis(transform, Tw::Axis::Y, step.XY, step.Duration, ::Engine::Space::Self);
                    break;
                case TweenAction::DoLocalMove:
                    tween = Tw::Move(transform, step.MoveVector, step.Duration, ::Engine::Space::Self);
                    break;
                case TweenAction::DoLocalRotate:
                    tween = Tw::Rotate(transform, step.RotateVector, step.Duration, Tw::RotateMode::Beyond360,
                                       ::Engine::Space::Self);
                    break;
                case TweenAction::DoScale: tween = Tw::Scale(transform, step.ScaleVector, step.Duration); break;
                // The three shakes return from here directly and so skip the easing at the end: a
                // step's EaseType has no effect on them.
                case TweenAction::DoShakeScale:
                    return Tw::ShakeScale(transform, step.Duration, step.ShakeStrength, AnimationStep::ShakeVibrato,
                                          ScaleShakeRandomness);
                case TweenAction::DoShakePosition:
                    return Tw::ShakePosition(transform, step.Duration, step.ShakeStrength, AnimationStep::ShakeVibrato,
                                             ShakeRandomness);
                case TweenAction::DoShakeRotation:
                    return Tw::ShakeRotation(transform, step.Duration, step.ShakeStrength,
                                             AnimationStep::ShakeVibrato, ShakeRandomness);
                // An unknown action gives an empty tween, which AddStepToAnimation leaves out.
                default: return {};
            }
            break;
    }
    tween.SetEase(Tw::EaseFromId(step.EaseType));
    return tween;
}

}  // namespace Game
