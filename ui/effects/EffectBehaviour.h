#pragma once

#include <cmath>

#include "ui/effects/EffectData.h"

namespace Halvoran::Effects {

// The run-time state of one window; it refers to its definition and copies nothing.
class EffectBehaviour {
public:
    explicit EffectBehaviour(const BehaviourData& data) : data_(&data) {}

    const BehaviourData& Data() const { return *data_; }
    float Progress() const { return progress_; }
    void SetProgress(float progress) { progress_ = progress; }
    float LastProgress() const { return lastProgress_; }
    int LoopCount() const { return loopCount_; }
    void SetLoopCount(int count) { loopCount_ = count; }

    bool ShouldProcess() const {
        if (std::isnan(progress_) || std::isnan(lastProgress_)) return false;
        return progress_ != lastProgress_;
    }
    // Maps the effect's progress to this window's, clamped to [0, 1].
    void Resolve(float effectProgress);
    void Reset() {
        progress_ = 0.0F;
        lastProgress_ = -1.0F;
    }

private:
    const BehaviourData* data_;
    float progress_ = 0.0F;
    // -1: never resolved, so the first resolve always counts as a change.
    float lastProgress_ = -1.0F;
    int loopCount_ = 0;
};

}  // namespace Halvoran::Effects
