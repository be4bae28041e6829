/*
 * Forwards what is asked of a handle to the one tween engine. A handle holds just a slot and a
 * generation, so each call looks its record up again and does nothing, or returns a neutral value,
 * when the tween has ended. Settings go through Own, which also turns away tweens inside a
 * sequence, while reading and the sequence calls use Find directly. The free functions at the end
 * act on the engine as a whole or on the tweens that match a test.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenEngine.h"

namespace Engine::Tweening {

namespace {

TweenEngine& Tweens() { return TweenEngine::Instance(); }

// Settings reach a tween only while it runs on its own; inside a sequence the sequence owns it.
TweenEngine::Record* Own(const Tween& tween) {
    TweenEngine::Record* record = Tweens().Find(tween);
    // A sequence measures a child when it is put in. Changing the child's delay or loops
    // afterwards would leave that measure out of date.
    return record && !record->nested ? record : nullptr;
}

}  // namespace

bool Tween::IsActive() const { return Tweens().Find(*this) != nullptr; }

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetEase(*record, ease, overshoot);
    // The handle is returned even when the setting was dropped, so a chain of calls carries on
    // with a tween that has ended.
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetCurve(*record, std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetDelay(*record, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetLoops(*record, loops, type);
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetIgnoreTimeScale(*record, ignore);
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetOwnTimeScale(*record, scale);
    return *this;
}

float Tween::TimeScale() const {
    const TweenEngine::Record* record = Tweens().Find(*this);
    // Reads use Find rather than Own, so a tween inside a sequence still reports its own values.
    return record ? record->timeScale : 1.0f;
}

Tween& Tween::SetId(std::string id) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetId(*record, std::move(id));
    return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& target) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetTarget(*record, target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenEngine::Record* record = Own(*this)) Tweens().SetOnComplete(*record, std::move(callback));
    return *this;
}

float Tween::Duration() const {
    const TweenEngine::Record* record = Tweens().Find(*this);
    return record ? Tweens().Duration(*record) : 0.0f;
}

float Tween::FullDuration() const {
    const TweenEngine::Record* record = Tweens().Find(*this);
    return record ? Tweens().FullDuration(*record) : 0.0f;
}

void Tween::Kill(bool complete) {
    // No check for a sequence here: the engine itself ignores Kill and Complete on a nested tween.
    if (TweenEngine::Record* record = Tweens().Find(*this)) Tweens().Kill(*record, complete);
}

void Tween::Complete(bool withCallbacks) {
    if (TweenEngine::Record* record = Tweens().Find(*this)) Tweens().Complete(*record, withCallbacks);
}

Sequence& Sequence::Append(const Tween& tween) {
    // The last two arguments choose the place. No time and false means the end of the timeline, no
    // time and true the start of the last entry; Insert gives a time, and the flag then has no
    // effect.
    if (TweenEngine::Record* record = Tweens().Find(*this)) Tweens().Add(*record, tween, std::nullopt, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenEngine::Record* record = Tweens().Find(*this)) Tweens().Add(*record, tween, std::nullopt, true);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (TweenEngine::Record* record = Tweens().Find(*this)) Tweens().Add(*record, tween, atTime, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenEngine::Record* record = Tweens().Find(*this)) Tweens().AddInterval(*record, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Without a time the callback lands at the current end of the timeline. If the sequence has
    // ended, the callback is dropped and never runs.
    if (TweenEngine::Record* record = Tweens().Find(*this))
        Tweens().AddCallback(*record, std::nullopt, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (TweenEngine::Record* record = Tweens().Find(*this)) Tweens().AddCallback(*record, atTime, std::move(callback));
    return *this;
}

Sequence NewSequence() { return Tweens().CreateSequence(); }

Tween DelayedCall(float delay, std::function<void()> callback) {
    return Tweens().CreateDelayedCall(delay, std::move(callback));
}

int KillById(std::string_view id, bool complete) {
    // The id is captured as a view, which is enough because the test is used only during this
    // call.
    return Tweens().KillMatching([id](const TweenEngine::Record& record) { return record.id == id; }, complete);
}

int KillByTarget(const Object& target, bool complete) {
    const int instanceId = target.GetInstanceID();
    return Tweens().KillMatching(
        [instanceId](const TweenEngine::Record& record) {
            // hasTarget is asked first because a record without a target stores 0 as its instance
            // id, which is not to be matched as an object.
            return record.hasTarget && record.targetInstanceId == instanceId;
        },
        complete);
}

int KillAll(bool complete) {
    // The engine still leaves out tweens inside sequences before it asks this test; they end with
    // their sequence.
    return Tweens().KillMatching([](const TweenEngine::Record&) { return true; }, complete);
}

void SetTimeScale(float scale) { Tweens().SetTimeScale(scale); }
float TimeScale() { return Tweens().TimeScale(); }
int ActiveCount() { return Tweens().ActiveCount(); }

}  // namespace Engine::Tweening
