/*
 * Tracks progress from 0 to 1, part of which can be handed to a nested progress that fills a set
 * share of it. Changes in the nested one rise level by level through its Changed event, and
 * listeners are told only when the combined value really moves.
 */
#include "framework/progress/CumulativeProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/logging/Log.h"

namespace Halvoran::States {

bool CumulativeProgress::ApproximatelyEqual(float a, float b) {
    // The tiny floor lets 0 equal 0, since the strict comparison below would fail with a zero
    // tolerance.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float CumulativeProgress::Progress() const {
    if (!subprogress_) return progress_;
    // With 0.2 done and a share of 0.5 that is 0.4 complete, this gives 0.2 + 0.4 * 0.5 = 0.4.
    return progress_ + subprogress_->Progress() * subprogressMagnitude_;
}

void CumulativeProgress::SetProgress(float value) {
    if (subprogress_) {
        Log::Warning("Cannot increase progress while subprogress is active.");
        return;
    }
    if (value < 0.0f || value > 1.0f) {
        Log::WarningFormat("Progress cannot be less than 0.0 or more than 1.0. Passed progress: {0}", value);
        value = std::clamp(value, 0.0f, 1.0f);
    }
    if (ApproximatelyEqual(value, progress_)) return;
    progress_ = value;
    UpdateCumulativeProgress();
    if (progress_ >= 1.0f) completed_.Invoke();
}

std::shared_ptr<CumulativeProgress> CumulativeProgress::DeepestSubprogress() const {
    auto deepest = subprogress_;
    while (deepest && deepest->subprogress_) deepest = deepest->subprogress_;
    return deepest;
}

std::shared_ptr<CumulativeProgress> CumulativeProgress::StartSubprogress(float magnitude) {
    // Must run before the new magnitude is stored, because it credits the old one.
    FinishSubprogress();
    if (magnitude < 0.0f || magnitude > 1.0f) {
        Log::WarningFormat(
            "Subprogress magnitude inside cumulative progress requires value between 0.0 and 1.0. Passed value: {0}",
            magnitude);
        magnitude = std::clamp(magnitude, 0.0f, 1.0f);
    }
    subprogressMagnitude_ = magnitude;
    subprogress_ = std::make_shared<CumulativeProgress>(shared_from_this());
    // The sub-progress never outlives this one's interest in it: the handler is removed when it
    // is finished or when this progress goes away, so a raw this is safe.
    subprogressChanged_ = subprogress_->Changed().Subscribe([this] { UpdateCumulativeProgress(); });
    return subprogress_;
}

void CumulativeProgress::FinishSubprogress() {
    if (!subprogress_) return;
    subprogressChanged_.Reset();
    // Dropped before SetProgress, which refuses while a subprogress is set. The whole share is
    // credited however far it got: 0.2 with a share of 0.5 becomes 0.7.
    subprogress_.reset();
    SetProgress(progress_ + subprogressMagnitude_);
}

void CumulativeProgress::UpdateCumulativeProgress() {
    const float current = Progress();
    if (ApproximatelyEqual(current, cumulativeProgress_)) return;
    cumulativeProgress_ = current;
    changed_.Invoke();
    changedTo_.Invoke(current);
}

}  // namespace Halvoran::States
