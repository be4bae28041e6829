#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"

namespace Engine::Tweening {

// What a tween drives: it reads its start when the tween begins and writes the value at an eased
// progress. After Advance (an incremental loop ended) the next Capture takes the start where the
// value is then and puts the end as far beyond it as the last loop went.
class ITweenValue {
public:
    virtual ~ITweenValue() = default;
    virtual void Capture() = 0;
    virtual void Apply(float easedProgress) = 0;
    virtual void Advance() = 0;
};

// The records behind the handles and the frame step that runs them. Records live in stable
// slots that are reused once a tween has ended, so steady running allocates nothing; a slot's
// generation tells a handle whether the tween it named is still the one there. Callbacks may
// kill, complete or create tweens: a killed record is only marked during a pass and released
// after it, so a callback never destroys the function that is running it.
class TweenEngine {
public:
    static TweenEngine& Instance();

    Tween Create(std::unique_ptr<ITweenValue> value, float duration, const Ref<Object>& target);
    Sequence CreateSequence();
    Tween CreateDelayedCall(float delay, std::function<void()> callback);

    struct Record;
    // The record a handle names while it is alive; none otherwise.
    Record* Find(const Tween& tween);

    void SetEase(Record& record, Ease ease, float overshoot);
    void SetCurve(Record& record, AnimationCurve curve);
    void SetDelay(Record& record, float seconds);
    void SetLoops(Record& record, int loops, LoopType type);
    void SetIgnoreTimeScale(Record& record, bool ignore);
    void SetOwnTimeScale(Record& record, float scale);
    void SetId(Record& record, std::string id);
    void SetTarget(Record& record, const Ref<Object>& target);
    void SetOnComplete(Record& record, std::function<void()> callback);
    float Duration(const Record& record) const;
    float FullDuration(const Record& record) const;
    void Kill(Record& record, bool complete);
    void Complete(Record& record, bool withCallbacks);

    void Add(Record& sequence, const Tween& tween, std::optional<float> atTime, bool join);
    void AddInterval(Record& sequence, float seconds);
    void AddCallback(Record& sequence, std::optional<float> atTime, std::function<void()> callback);

    int KillMatching(const std::function<bool(const Record&)>& match, bool complete);
    void SetTimeScale(float scale);
    float TimeScale() const { return timeScale_; }
    int ActiveCount() const;

    // One frame's step of every running tween.
    void Update();
    // Drops every tween without callbacks and restores the defaults, for a fresh test.
    void Reset();

    struct Item {
        float start = 0.0f;
        std::uint32_t slot = 0;  // the child record; unused for a callback
        std::uint32_t generation = 0;
        bool isCallback = false;
        std::function<void()> callback;
    };

    struct Record {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        bool alive = false;
        bool isSequence = false;
        bool nested = false;
        bool started = false;    // its start values are taken (a sequence: its timeline is fixed)
        bool endReached = false; // its end has been rendered and OnComplete has run
        int rendering = 0;

        float duration = 0.0f;
        float delay = 0.0f;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = DefaultEase;
        float overshoot = DefaultOvershoot;
        std::optional<AnimationCurve> curve;
        bool ignoreTimeScale = false;
        float timeScale = 1.0f;
        std::string id;
        bool hasTarget = false;
        Ref<Object> target;
        int targetInstanceId = 0;
        std::function<void()> onComplete;
        std::unique_ptr<ITweenValue> value;

        // A sequence's timeline: its items, kept in the order of their start once it begins.
        std::vector<Item> items;
        float lastStart = 0.0f;

        float elapsed = 0.0f;   // a running tween's time since it began, its delay included
        int loopIndex = 0;
        float lastPosition = -1.0f;  // a sequence's last position in its loop; -1 before its start
    };

private:
    TweenEngine();

    Record& Allocate();
    void MarkDead(Record& record);
    void Release();
    bool TargetGone(const Record& record) const;
    // An item's tween while it is alive; once it ended (its target was destroyed) its slot may
    // already hold another tween.
    Record* Child(const Item& item);

    // Shows the record at a time since its beginning (delay included), clamped to its full
    // duration; false when the record ended during it (a callback killed it).
    bool Render(Record& record, float time, bool callbacks);
    bool RenderPosition(Record& sequence, float position, bool callbacks);
    void Rewind(Record& record);
    // Makes a tween inside an incremental sequence take its start again at its next beginning.
    void Restart(Record& record);
    void ApplyProgress(Record& record, float progress);
    bool FireCompletion(Record& record, bool callbacks);

    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> running_;
    std::vector<std::uint32_t> dead_;
    float timeScale_ = 1.0f;
    int updating_ = 0;
};

}  // namespace Engine::Tweening
