#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Game {

enum class SequenceAction : std::int32_t { Append = 0, Join = 1, Insert = 2, AppendInterval = 3, AppendCallback = 4 };
HALVORAN_ENUM(SequenceAction, Append, Join, Insert, AppendInterval, AppendCallback)

enum class TweenAction : std::int32_t {
    DoLocalMoveX = 0,
    DoLocalMoveY = 1,
    DoLocalMove = 2,
    DoLocalRotate = 3,
    DoScale = 4,
    DoFade = 5,
    DoShakeScale = 6,
    DoShakePosition = 7,
    DoShakeRotation = 8,
};
HALVORAN_ENUM(TweenAction, DoLocalMoveX, DoLocalMoveY, DoLocalMove, DoLocalRotate, DoScale, DoFade, DoShakeScale,
              DoShakePosition, DoShakeRotation)

// The listeners a step's callback carries. The template binds them by name: each sound named in
// playResultAudio goes to the result text's PlayResultAudio; code may add its own to invoked.
struct AnimationStepCallback {
    std::vector<std::string> playResultAudio;
    Halvoran::Event<> invoked;

    HALVORAN_FIELDS(AnimationStepCallback) { HALVORAN_FIELD(playResultAudio); }
};

// One entry of an authored result animation: what the sequence does with it (_SequenceAction)
// and, for the tween entries, which tween it plays (_TweenAction) on Target or Group.
struct AnimationStep {
    // Shakes vibrate this many times over their duration.
    static constexpr int ShakeVibrato = 10;

    std::string Description;
    ::Engine::Ref<::Engine::UI::RectTransform> Target;
    ::Engine::Ref<::Engine::UI::CanvasGroup> Group;
    SequenceAction _SequenceAction = SequenceAction::Append;
    TweenAction _TweenAction = TweenAction::DoLocalMoveX;
    float Duration = 0.0F;
    // The tween library's easing id (Engine::Tweening::EaseFromId); 0 is its default.
    std::int32_t EaseType = 0;
    float InsertDelay = 0.0F;
    float XY = 0.0F;
    glm::vec3 MoveVector{0.0F};
    glm::vec3 RotateVector{0.0F};
    glm::vec3 ScaleVector{1.0F};
    float Alpha = 0.0F;
    float IntervalValue = 0.0F;
    float ShakeStrength = 0.0F;
    AnimationStepCallback Callback;

    HALVORAN_FIELDS(AnimationStep) {
        HALVORAN_FIELD(Description);
        HALVORAN_FIELD(Target);
        HALVORAN_FIELD(Group);
        HALVORAN_FIELD(_SequenceAction);
        HALVORAN_FIELD(_TweenAction);
        HALVORAN_FIELD(Duration);
        HALVORAN_FIELD(EaseType);
        HALVORAN_FIELD(InsertDelay);
        HALVORAN_FIELD(XY);
        HALVORAN_FIELD(MoveVector);
        HALVORAN_FIELD(RotateVector);
        HALVORAN_FIELD(ScaleVector);
        HALVORAN_FIELD(Alpha);
        HALVORAN_FIELD(IntervalValue);
        HALVORAN_FIELD(ShakeStrength);
        HALVORAN_FIELD(Callback);
    }
};

struct AnimationStepListContainer {
    std::string Name;
    std::vector<AnimationStep> AnimationStepList;

    HALVORAN_FIELDS(AnimationStepListContainer) {
        HALVORAN_FIELD(Name);
        HALVORAN_FIELD(AnimationStepList);
    }
};

// Plays the result text's animations from authored step lists, one sequence at a time, on
// unscaled time so that slow motion never holds the match's queue back.
class GameResultAnimationsView {
public:
    using AudioHandler = std::function<void(const std::string&)>;

    // Template fields.
    std::vector<AnimationStepListContainer> animationSteps;

    // The running sequence; none when nothing plays.
    ::Engine::Tweening::Sequence animationSequence;

    HALVORAN_FIELDS(GameResultAnimationsView) { HALVORAN_FIELD(animationSteps); }

    // Ends the running sequence, then plays the list of that name and calls callback at its end.
    // A name without a list has nothing to wait for: it logs an error and calls back at once, so
    // the match's queue goes on.
    void PlayAnimationSequence(const std::string& name, std::function<void()> callback);
    ::Engine::Tweening::Sequence GetAnimationSequence(const std::string& name, std::function<void()> callback);
    // The running sequence jumps to its end without running any of its callbacks.
    void KillAnimationSequence();
    void Clear() { KillAnimationSequence(); }
    // The list of the first container of that name; none without one.
    const std::vector<AnimationStep>* GetAnimationStepList(const std::string& name) const;
    void AddStepToAnimation(AnimationStep& step, ::Engine::Tweening::Sequence& sequence) const;
    // None for a step without the target its action needs.
    ::Engine::Tweening::Tween GetTweenAction(const AnimationStep& step) const;

    // Where the template's bound sounds go (the result text's PlayResultAudio).
    void SetAudioHandler(AudioHandler handler) { audioHandler_ = std::move(handler); }

private:
    AudioHandler audioHandler_;
};

}  // namespace Game
