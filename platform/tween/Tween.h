#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"

namespace Engine::Tweening {

// How a tween plays its loops after the first: from the start again, back and forth, or each
// loop going on from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween reaches its angles: the shortest way to the final orientation, through
// the Euler angles as given (so 360 is a whole turn), or by adding the angles to the rotation it
// starts from, about its own axes.
enum class RotateMode { Shortest, Beyond360, LocalAxisAdd };

enum class Axis { X, Y, Z };

inline constexpr int EndlessLoops = -1;

// A handle to a tween or a sequence that the tween engine runs. Tweens start by themselves: the
// engine advances every running tween once per frame of the player loop, after the frame's late
// update, by the frame's scaled time (the unscaled time with SetIgnoreTimeScale) times the
// engine's own TimeScale(). A tween takes its start values when its delay has passed, and ends
// by itself after its last loop (its OnComplete runs then); the handle then tests false and
// every call on it does nothing. A tween whose target was destroyed ends at its next update
// without touching the target and without callbacks.
//
// Settings are meant for the frame the tween is made in; a tween put into a sequence is run by
// the sequence from then on, and its own handle only reads.
class Tween {
public:
    // No tween.
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Tween&, const Tween&) = default;

    // The default is DefaultEase. A curve maps progress 0..1 to the eased progress.
    Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
    Tween& SetEase(AnimationCurve curve);
    // Seconds before the first loop; 0 or more.
    Tween& SetDelay(float seconds);
    // Loops in all (1 by default), or EndlessLoops; any other count below 1 is refused.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time: the game's time scale neither slows nor stops it.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // The tween's own factor on the time it runs by, over the engine's; 1 by default, 0 or more.
    // Unlike the other settings it may change while the tween runs: a tap that hurries an
    // animation on speeds up what is left of it.
    Tween& SetTimeScale(float scale);
    // 1 for no tween.
    float TimeScale() const;
    // An id for KillById.
    Tween& SetId(std::string id);
    // The object the tween drives, for KillByTarget and so that the tween ends once the object is
    // destroyed. The transform tweens set their transform themselves.
    Tween& SetTarget(const Ref<Object>& target);
    // Runs once, when the tween reaches its end (also through Complete and Kill(true)).
    Tween& OnComplete(std::function<void()> callback);

    // One loop, without the delay.
    float Duration() const;
    // The delay and every loop; infinity for endless loops.
    float FullDuration() const;

    // Stops the tween where it is; with complete, it first jumps to its end with its callbacks.
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (of the current one for endless loops) and ends the
    // tween; with callbacks, OnComplete and the callbacks a sequence passes on the way run.
    void Complete(bool withCallbacks = true);

protected:
    friend class TweenEngine;
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks, itself a tween (it can loop, be delayed, be put
// into another sequence). A tween put into a sequence stops running on its own; a tween that has
// already begun running, is in a sequence already, or has ended is refused, as is any change to a
// sequence once it has begun running.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween or interval put in last (at 0 when none was).
    Sequence& Join(const Tween& tween);
    // At the given time of the timeline, 0 or more.
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenEngine;
    Sequence(std::uint32_t slot, std::uint32_t generation) : Tween(slot, generation) {}
};

// Transform tweens; space World moves the world values, Self the local ones.
Tween Move(const Ref<Transform>& target, const glm::vec3& to, float duration, Space space = Space::World);
Tween MoveAxis(const Ref<Transform>& target, Axis axis, float to, float duration, Space space = Space::World);
// The local scale.
Tween Scale(const Ref<Transform>& target, const glm::vec3& to, float duration);
Tween ScaleAxis(const Ref<Transform>& target, Axis axis, float to, float duration);
// Euler angles in degrees (with LocalAxisAdd: the angles to add).
Tween Rotate(const Ref<Transform>& target, const glm::vec3& eulerDegrees, float duration,
             RotateMode mode = RotateMode::Shortest, Space space = Space::Self);

// Any value read and written through a getter and a setter (a canvas group's alpha, a graphic's
// colour, an anchored position): T is float, glm::vec2, glm::vec3, glm::vec4 or Color. Set the
// owner with SetTarget so that its tweens end with it.
template <typename T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, std::type_identity_t<T> to, float duration);
// Only the alpha of a colour; the other channels are kept as they are at each step.
Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);

// An empty sequence, running from the next update.
Sequence NewSequence();
// Calls the callback once after the delay.
Tween DelayedCall(float delay, std::function<void()> callback);

// End every running tween or sequence with that id or target; with complete, each first jumps
// to its end with its callbacks. A tween inside a sequence is not matched on its own: it ends
// with its sequence (give the sequence the id or target). Return how many ended.
int KillById(std::string_view id, bool complete = false);
int KillByTarget(const Object& target, bool complete = false);
int KillAll(bool complete = false);

// The engine's own time scale over every tween, scaled or not; 0 or more, 1 at start.
void SetTimeScale(float scale);
float TimeScale();

// Tweens and sequences running on their own.
int ActiveCount();

}  // namespace Engine::Tweening
