#pragma once

#include <memory>

#include "base/Event.h"

namespace Halvoran::States {

// A 0..1 progress that can carry one weighted sub-progress at a time, recursively, so that an
// operation reports its own progress without knowing whether it runs alone or inside a larger
// one. The cumulative value is the own progress plus the active sub-progress's value times its
// magnitude. Main thread only.
class CumulativeProgress : public std::enable_shared_from_this<CumulativeProgress> {
public:
    CumulativeProgress() = default;
    explicit CumulativeProgress(const std::shared_ptr<CumulativeProgress>& parent) : parentProgress_(parent) {}
    CumulativeProgress(const CumulativeProgress&) = delete;
    CumulativeProgress& operator=(const CumulativeProgress&) = delete;

    float Progress() const;
    // Refused with a warning while a sub-progress is active; clamped into 0..1 with a warning.
    void SetProgress(float value);

    std::shared_ptr<CumulativeProgress> ParentProgress() const { return parentProgress_.lock(); }
    const std::shared_ptr<CumulativeProgress>& Subprogress() const { return subprogress_; }
    // The last of the chain of sub-progresses; none when there is no sub-progress.
    std::shared_ptr<CumulativeProgress> DeepestSubprogress() const;

    // Finishes the active sub-progress first, then starts one weighted by the magnitude
    // (clamped into 0..1 with a warning).
    std::shared_ptr<CumulativeProgress> StartSubprogress(float magnitude);
    // Ends the active sub-progress and credits its full magnitude; nothing without one.
    void FinishSubprogress();

    Event<>& Changed() { return changed_; }
    Event<float>& ChangedTo() { return changedTo_; }
    Event<>& Completed() { return completed_; }

    // Differences smaller than float rounding at this magnitude count as equal.
    static bool ApproximatelyEqual(float a, float b);

private:
    void UpdateCumulativeProgress();

    float progress_ = 0.0f;
    float cumulativeProgress_ = 0.0f;
    std::weak_ptr<CumulativeProgress> parentProgress_;
    std::shared_ptr<CumulativeProgress> subprogress_;
    float subprogressMagnitude_ = 0.0f;
    ScopedSubscription subprogressChanged_;
    Event<> changed_;
    Event<float> changedTo_;
    Event<> completed_;
};

}  // namespace Halvoran::States
