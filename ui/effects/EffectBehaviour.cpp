/*
 * Turns an effect's progress into one window's: from 0.2 to 0.6, 0.4 gives 0.5.
 */
#include "ui/effects/EffectBehaviour.h"

#include <algorithm>

#include "ui/effects/EffectMath.h"

namespace Halvoran::Effects {

void EffectBehaviour::Resolve(float effectProgress) {
    lastProgress_ = progress_;
    const float start = data_->lifetimeStart;
    float end = data_->lifetimeEnd;
    // Widens an empty window, as equal bounds would divide by zero.
    if (std::abs(start - end) <= Math::Epsilon) end = data_->lifetimeEnd + 0.001F;
    progress_ = std::clamp((effectProgress - start) / (end - start), 0.0F, 1.0F);
}

}  // namespace Halvoran::Effects
