/*
 * Runs tweens and sequences from a table of reused slots, advancing them once per frame. Callers
 * hold a slot and a generation, which Find checks before it gives out a record. Update adds the
 * frame's time to each running record and passes the total to Render, which works out the loop and
 * the position in it; a sequence goes on through RenderPosition, which calls Render for its
 * children. A record that ends is first only marked dead, and Release clears it once updating_ is
 * back at zero, so a callback can end tweens during a pass.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace Engine::Tweening {

namespace {

// After the frame's game code and before the canvas lays out and draws (order 0), so a frame
// shows the values its own tweens reached.
constexpr int FrameHookOrder = -100;

// Needs a real count of loops: EndlessLoops is -1 and would subtract a duration. The delay counts
// once, not per loop, so a delay of 0.5, a duration of 2 and 3 loops give 6.5.
float ChildFullDuration(const TweenEngine::Record& record) {
    return record.delay + record.duration * static_cast<float>(record.loops);
}

}  // namespace

TweenEngine& TweenEngine::Instance() {
    static TweenEngine engine;
    return engine;
}

TweenEngine::TweenEngine() {
    // Slot 0 is never handed out, so a default handle names nothing.
    records_.push_back(std::make_unique<Record>());
    PlayerLoop::AddFrameHook(FramePhase::AfterLateUpdate, [] { Instance().Update(); }, FrameHookOrder);
    PlayerLoop::AddResetHook([] { Instance().Reset(); });
}

TweenEngine::Record& TweenEngine::Allocate() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    }
    Record& record = *records_[slot];
    // Read before Record{} wipes it, and raised by one so that handles to the slot's previous user
    // stop matching. A handle with slot 3 and generation 1 finds nothing once slot 3 is in use as
    // generation 2.
    const std::uint32_t generation = record.generation + 1;
    record = Record{};
    record.slot = slot;
    record.generation = generation;
    record.alive = true;
    return record;
}

TweenEngine::Record* TweenEngine::Find(const Tween& tween) {
    if (tween.slot_ == 0 || tween.slot_ >= records_.size()) return nullptr;
    // Records are held by pointer, so a reference to one stays good when a callback makes new
    // tweens and records_ grows.
    Record& record = *records_[tween.slot_];
    if (!record.alive || record.generation != tween.generation_) return nullptr;
    return &record;
}

Tween TweenEngine::Create(std::unique_ptr<ITweenValue> value, float duration, const Ref<Object>& target) {
    Record& record = Allocate();
    record.duration = std::max(0.0f, duration);
    record.value = std::move(value);
    SetTarget(record, target);
    running_.push_back(record.slot);
    return Tween(record.slot, record.generation);
}

Sequence TweenEngine::CreateSequence() {
    Record& record = Allocate();
    record.isSequence = true;
    running_.push_back(record.slot);
    return Sequence(record.slot, record.generation);
}

Tween TweenEngine::CreateDelayedCall(float delay, std::function<void()> callback) {
    Record& record = Allocate();
    record.delay = std::max(0.0f, delay);
    // There is no value to move; the callback is stored as onComplete, so it runs through
    // FireCompletion like the end of any tween.
    record.onComplete = std::move(callback);
    running_.push_back(record.slot);
    return Tween(record.slot, record.generation);
}

void TweenEngine::SetEase(Record& record, Ease ease, float overshoot) {
    record.ease = ease;
    record.overshoot = overshoot;
    // ApplyProgress prefers a curve while there is one, so it has to go before the named ease can
    // take effect.
    record.curve.reset();
}

void TweenEngine::SetCurve(Record& record, AnimationCurve curve) { record.curve = std::move(curve); }

void TweenEngine::SetDelay(Record& record, float seconds) {
    // Written as a negated test so that NaN, for which seconds >= 0 is false, is refused too.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds))
        throw Halvoran::ArgumentOutOfRangeException("seconds", "A tween's delay must be 0 or more seconds.");
    record.delay = seconds;
}

void TweenEngine::SetLoops(Record& record, int loops, LoopType type) {
    if (loops < 1 && loops != EndlessLoops)
        throw Halvoran::ArgumentOutOfRangeException("loops", "A tween loops once or more, or endlessly (-1).");
    record.loops = loops;
    record.loopType = type;
}

void TweenEngine::SetIgnoreTimeScale(Record& record, bool ignore) { record.ignoreTimeScale = ignore; }

void TweenEngine::SetOwnTimeScale(Record& record, float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale))
        throw Halvoran::ArgumentOutOfRangeException("scale", "A tween's time scale must be 0 or more.");
    record.timeScale = scale;
}

void TweenEngine::SetId(Record& record, std::string id) { record.id = std::move(id); }

void TweenEngine::SetTarget(Record& record, const Ref<Object>& target) {
    // Remembers that a target was set, which is how TargetGone tells a destroyed target from none
    // at all. The instance id is copied so that KillByTarget can compare it without touching the
    // object.
    record.hasTarget = static_cast<bool>(target);
    record.target = target;
    record.targetInstanceId = target ? target->GetInstanceID() : 0;
}

void TweenEngine::SetOnComplete(Record& record, std::function<void()> callback) {
    record.onComplete = std::move(callback);
}

float TweenEngine::Duration(const Record& record) const { return record.duration; }

float TweenEngine::FullDuration(const Record& record) const {
    if (record.loops == EndlessLoops) return std::numeric_limits<float>::infinity();
    return ChildFullDuration(record);
}

void TweenEngine::Add(Record& sequence, const Tween& tween, std::optional<float> atTime, bool join) {
    // The checks all come before the first change, so a refused tween leaves the sequence and the
    // child as they were.
    if (sequence.started)
        throw Halvoran::InvalidOperationException("A sequence cannot change once it has begun running.");
    Record* child = Find(tween);
    if (!child)
        throw Halvoran::ArgumentException("Only a live tween can be put into a sequence.", "tween");
    if (child == &sequence)
        throw Halvoran::ArgumentException("A sequence cannot hold itself.", "tween");
    if (child->nested || child->started || child->elapsed > 0.0f)
        throw Halvoran::ArgumentException(
            "A tween that is in a sequence already or has begun running cannot be put into a sequence.", "tween");
    // The child's full length goes into the sequence's duration below, which needs a finite count
    // of loops.
    if (child->loops == EndlessLoops)
        throw Halvoran::ArgumentException("A tween with endless loops cannot be put into a sequence.", "tween");
    if (atTime && !(*atTime >= 0.0f))
        throw Halvoran::ArgumentOutOfRangeException("atTime", "A sequence's times are 0 or more seconds.");

    // Appending a 1 second tween, joining one of 2 seconds and appending a third gives starts of
    // 0, 0 and 2: the join reuses lastStart, and the duration has grown to the longer of the two.
    float start;
    if (atTime) start = *atTime;
    else if (join) start = sequence.lastStart;
    else start = sequence.duration;
    // From here Update passes the child over and only the sequence renders it; the next Release
    // takes it off running_.
    child->nested = true;
    sequence.items.push_back(Item{start, child->slot, child->generation, false, {}});
    sequence.lastStart = start;
    sequence.duration = std::max(sequence.duration, start + ChildFullDuration(*child));
}

void TweenEngine::AddInterval(Record& sequence, float seconds) {
    if (sequence.started)
        throw Halvoran::InvalidOperationException("A sequence cannot change once it has begun running.");
    if (!(seconds >= 0.0f))
        throw Halvoran::ArgumentOutOfRangeException("seconds", "An interval lasts 0 or more seconds.");
    // An interval leaves no item, only a longer timeline. Setting lastStart to its beginning lets
    // a following Join run alongside the interval.
    sequence.lastStart = sequence.duration;
    sequence.duration += seconds;
}

void TweenEngine::AddCallback(Record& sequence, std::optional<float> atTime, std::function<void()> callback) {
    if (sequence.started)
        throw Halvoran::InvalidOperationException("A sequence cannot change once it has begun running.");
    if (atTime && !(*atTime >= 0.0f))
        throw Halvoran::ArgumentOutOfRangeException("atTime", "A sequence's times are 0 or more seconds.");
    // lastStart is left alone, so a Join after a callback still pairs with the tween or interval
    // before it.
    const float start = atTime ? *atTime : sequence.duration;
    sequence.items.push_back(Item{start, 0, 0, true, std::move(callback)});
    sequence.duration = std::max(sequence.duration, start);
}

bool TweenEngine::TargetGone(const Record& record) const { return record.hasTarget && !record.target; }

TweenEngine::Record* TweenEngine::Child(const Item& item) {
    if (item.isCallback) return nullptr;
    // An item can outlast its child: a child whose target is destroyed dies alone, and its slot
    // may then serve another tween. The generation check keeps the item from driving that one.
    Record& record = *records_[item.slot];
    return record.alive && record.generation == item.generation ? &record : nullptr;
}

void TweenEngine::MarkDead(Record& record) {
    // Leaving here when the record is already dead puts a slot into dead_ once per use, however
    // many callers end it.
    if (!record.alive) return;
    record.alive = false;
    dead_.push_back(record.slot);
    for (const Item& item : record.items)
        if (Record* child = Child(item)) MarkDead(*child);
}

void TweenEngine::Release() {
    // Update walks running_ by index and Render holds references into records, so nothing is
    // removed or cleared while they work. The outermost Update or Complete calls this again after
    // lowering the count.
    if (updating_ > 0) return;
    std::erase_if(running_, [this](std::uint32_t slot) {
        const Record& record = *records_[slot];
        return !record.alive || record.nested;
    });
    for (std::uint32_t slot : dead_) {
        Record& record = *records_[slot];
        if (record.alive) continue;  // already released and handed out again
        // Let go of the captures (and with them any objects they hold) now, not at reuse.
        record.onComplete = nullptr;
        record.value.reset();
        record.items.clear();
        record.target = nullptr;
        record.curve.reset();
        free_.push_back(slot);
    }
    dead_.clear();
}

void TweenEngine::ApplyProgress(Record& record, float progress) {
    if (!record.value) return;
    const float eased = record.curve ? record.curve->Evaluate(progress)
                                     : EaseProgress(record.ease, progress, record.overshoot);
    record.value->Apply(eased);
}

void TweenEngine::Restart(Record& record) {
    if (record.value) record.value->Advance();
    for (const Item& item : record.items)
        if (Record* child = Child(item)) Restart(*child);
    // Makes the next Render call Capture again, so the child takes a fresh start value. Rewind
    // leaves this flag set and so keeps the start captured the first time.
    record.started = false;
    record.endReached = false;
    record.loopIndex = 0;
    record.lastPosition = -1.0f;
}

void TweenEngine::Rewind(Record& record) {
    if (!record.started) return;
    if (record.isSequence) {
        // Last item first, so that where two children drive the same value the earlier one writes
        // last. After moves from 0 to 1 and from 1 to 2, the second puts back 1 and then the first
        // puts back 0.
        for (auto item = record.items.rbegin(); item != record.items.rend(); ++item)
            if (Record* child = Child(*item)) Rewind(*child);
        // A position before any item, so that callbacks at time 0 count as passed again in the
        // next run.
        record.lastPosition = -1.0f;
    } else {
        ApplyProgress(record, 0.0f);
    }
    record.loopIndex = 0;
    record.endReached = false;
}

bool TweenEngine::FireCompletion(Record& record, bool callbacks) {
    // A finished child may be rendered at its end more than once. The flag limits onComplete to
    // one call until Render shows the record short of its end and clears it.
    if (record.endReached) return record.alive;
    record.endReached = true;
    if (callbacks && record.onComplete) record.onComplete();
    return record.alive;
}

bool TweenEngine::Render(Record& record, float time, bool callbacks) {
    if (!record.alive) return false;
    if (TargetGone(record)) {
        MarkDead(record);
        return false;
    }
    const float full = FullDuration(record);
    time = std::clamp(time, 0.0f, full);
    if (!record.started) {
        // Still in the delay: nothing is captured or shown, and true only says that the record
        // lives on.
        if (time < record.delay) return true;
        record.started = true;
        // RenderPosition stops at the first item that lies ahead, so it needs them in order of
        // time. The stable sort keeps items with equal starts in the order they were put in.
        // Values are captured only now, so they start from where the delay left them.
        if (record.isSequence)
            std::stable_sort(record.items.begin(), record.items.end(),
                             [](const Item& a, const Item& b) { return a.start < b.start; });
        else if (record.value)
            record.value->Capture();
    }

    // Complete reads this count to notice that it was called from within the record's own
    // rendering.
    ++record.rendering;
    const float duration = record.duration;
    const float local = std::max(0.0f, time - record.delay);
    const bool finite = record.loops != EndlessLoops;
    int loop = 0;
    float position = duration;
    if (duration > 0.0f) {
        // With a delay of 1, a duration of 2 and 3 loops, time 6 gives local = 5, so loop 2 at
        // position 1. At time 7 the division gives loop 3, which the check below turns into the
        // end of loop 2 instead of a start that does not exist.
        loop = static_cast<int>(std::floor(local / duration));
        position = local - static_cast<float>(loop) * duration;
        if (finite && loop >= record.loops) {
            loop = record.loops - 1;
            position = duration;
        }
    } else if (finite) {
        loop = record.loops - 1;
    }

    bool alive = true;
    // One long frame can pass several loops. A sequence plays each of them to its end, so the
    // callbacks in them still fire; a plain tween that restarts or goes back and forth only counts
    // them.
    while (alive && record.loopIndex < loop) {
        // Finish the loop that was running, then begin the next one.
        if (record.isSequence) {
            // The odd loops of a yoyo run from the end to the start, so finishing one means
            // reaching 0.
            const bool backward = record.loopType == LoopType::Yoyo && record.loopIndex % 2 == 1;
            alive = RenderPosition(record, backward ? 0.0f : duration, callbacks);
            if (!alive) break;
        }
        ++record.loopIndex;
        if (record.loopType == LoopType::Incremental) {
            // The next loop goes on from here: each tween takes its start again when it begins
            // and moves by as much as it did in the loop before.
            if (record.isSequence) {
                for (const Item& item : record.items)
                    if (Record* child = Child(item)) Restart(*child);
                record.lastPosition = -1.0f;
            } else if (record.value) {
                // A frame seldom lands right on the end of a loop, so the value is brought there
                // first; otherwise the next loop would set out from wherever the last frame had
                // left it.
                ApplyProgress(record, 1.0f);
                record.value->Advance();
                record.value->Capture();
            }
        } else if (record.isSequence && record.loopType == LoopType::Restart) {
            // Rewind rather than Restart, so the children keep their first start values. A yoyo
            // takes neither branch: its lastPosition stays at the turning point, from where the
            // next loop sets out.
            for (auto item = record.items.rbegin(); item != record.items.rend(); ++item)
                if (Record* child = Child(*item)) Rewind(*child);
            record.lastPosition = -1.0f;
        }
    }
    if (alive && record.loopIndex > loop) record.loopIndex = loop;  // a sequence going back over it

    if (alive) {
        const bool backward = record.loopType == LoopType::Yoyo && loop % 2 == 1;
        // In loop 1 of a yoyo with a duration of 2, a position of 0.5 is shown as 1.5.
        const float shown = backward ? duration - position : position;
        if (record.isSequence) {
            alive = RenderPosition(record, shown, callbacks);
        } else {
            // A duration of 0 leaves nothing to divide by, so the end of the loop is shown, which
            // for a backward loop is progress 0. Writing the value may run code that ends this
            // tween, hence the look at alive afterwards.
            ApplyProgress(record, duration > 0.0f ? shown / duration : (backward ? 0.0f : 1.0f));
            alive = record.alive;
        }
    }
    if (alive) {
        // time was limited to full above, so this also holds for a frame that overshot the end.
        if (finite && time >= full) alive = FireCompletion(record, callbacks);
        else record.endReached = false;
    }
    --record.rendering;
    return alive && record.alive;
}

bool TweenEngine::RenderPosition(Record& sequence, float position, bool callbacks) {
    // The stretch from last to position is what this step passes. Forward, a callback fires when
    // last < start <= position, so one at 1.0 fires on the step from 0.9 to 1.1 and not on the
    // next. Backward it is position <= start < last, so a callback right at a turning point does
    // not fire twice.
    const float last = sequence.lastPosition;
    sequence.lastPosition = position;
    if (position >= last) {
        for (std::size_t i = 0; i < sequence.items.size(); ++i) {
            const Item& item = sequence.items[i];
            if (item.start > position) break;
            if (item.isCallback) {
                if (item.start > last && callbacks && item.callback) {
                    // A copy: the callback may end the sequence, whose items are then released.
                    std::function<void()> callback = item.callback;
                    callback();
                    if (!sequence.alive) return false;
                }
                continue;
            }
            Record* child = Child(item);
            if (!child) continue;
            const float childFull = ChildFullDuration(*child);
            if (child->started && last > item.start + childFull) continue;  // it finished before
            // The limit brings a child to its end when the step jumped past it. The result is not
            // used: a child whose target is gone dies alone and the sequence goes on.
            Render(*child, std::min(position - item.start, childFull), callbacks);
            if (!sequence.alive) return false;
        }
    } else {
        for (std::size_t i = sequence.items.size(); i-- > 0;) {
            const Item& item = sequence.items[i];
            if (item.start >= last) continue;
            if (item.isCallback) {
                if (item.start >= position && callbacks && item.callback) {
                    std::function<void()> callback = item.callback;
                    callback();
                    if (!sequence.alive) return false;
                }
                continue;
            }
            Record* child = Child(item);
            // A child that never began has captured no start to go back to.
            if (!child || !child->started) continue;
            Render(*child, std::clamp(position - item.start, 0.0f, ChildFullDuration(*child)), callbacks);
            if (!sequence.alive) return false;
        }
    }
    return sequence.alive;
}

void TweenEngine::Complete(Record& record, bool withCallbacks) {
    // A nested record is ended by its sequence, not through its own handle.
    if (record.nested) return;
    if (record.rendering > 0) {
        // Asked from one of its own callbacks: it is at its end or will not get there.
        MarkDead(record);
        return;
    }
    // Holds Release back while callbacks run, so the record keeps its contents until its end has
    // been shown.
    ++updating_;
    float end = FullDuration(record);
    const bool endless = record.loops == EndlessLoops;
    if (endless) {
        // With a delay of 1 and a duration of 2, a tween in loop 1 ends at 1 + 2 * 2 = 5. One that
        // has not begun ends with its first loop.
        const int loop = record.started ? record.loopIndex : 0;
        end = record.delay + record.duration * static_cast<float>(loop + 1);
        // Rendered as a finite run of those loops, so that the end is shown, not the next start.
        record.loops = loop + 1;
    }
    bool alive = Render(record, end, withCallbacks);
    if (alive && endless) alive = FireCompletion(record, withCallbacks);
    (void)alive;
    MarkDead(record);
    --updating_;
    Release();
}

void TweenEngine::Kill(Record& record, bool complete) {
    if (record.nested) return;
    if (complete) Complete(record, true);
    else {
        MarkDead(record);
        Release();
    }
}

int TweenEngine::KillMatching(const std::function<bool(const Record&)>& match, bool complete) {
    // Collected first: completing one may start or end others.
    std::vector<Tween> matches;
    for (std::uint32_t slot : running_) {
        const Record& record = *records_[slot];
        if (record.alive && !record.nested && match(record)) matches.push_back(Tween(slot, record.generation));
    }
    int count = 0;
    for (const Tween& tween : matches) {
        // Looked up again because a callback from an earlier match may have ended this one.
        if (Record* record = Find(tween)) {
            Kill(*record, complete);
            ++count;
        }
    }
    return count;
}

void TweenEngine::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale))
        throw Halvoran::ArgumentOutOfRangeException("scale", "The tweens' time scale must be 0 or more.");
    timeScale_ = scale;
}

int TweenEngine::ActiveCount() const {
    int count = 0;
    for (std::uint32_t slot : running_) {
        const Record& record = *records_[slot];
        // running_ can still list dead and nested records until the next Release, so its size is
        // not the answer.
        if (record.alive && !record.nested) ++count;
    }
    return count;
}

void TweenEngine::Update() {
    // The engine's scale goes into both times, so setting it to 0 also halts the tweens that
    // ignore the game's time scale.
    const float scaled = Time::DeltaTime() * timeScale_;
    const float unscaled = Time::UnscaledDeltaTime() * timeScale_;
    ++updating_;
    // Tweens made by callbacks during this pass first run in the next frame.
    const std::size_t count = running_.size();
    // By index, since a callback may add to running_ and move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = *records_[running_[i]];
        if (!record.alive || record.nested) continue;
        record.elapsed += (record.ignoreTimeScale ? unscaled : scaled) * record.timeScale;
        const bool alive = Render(record, record.elapsed, true);
        // Render has already run onComplete by now; this only ends the record. With endless loops
        // the full duration is infinity, so elapsed time does not end them.
        if (alive && record.elapsed >= FullDuration(record)) MarkDead(record);
    }
    --updating_;
    Release();
}

void TweenEngine::Reset() {
    // Starts at 1 because slot 0 is the one never handed out. No completion callbacks run, and
    // handles from before stop finding their tweens.
    for (std::size_t slot = 1; slot < records_.size(); ++slot) MarkDead(*records_[slot]);
    const int updating = updating_;
    updating_ = 0;
    Release();
    updating_ = updating;
    running_.clear();
    timeScale_ = 1.0f;
}

}  // namespace Engine::Tweening
