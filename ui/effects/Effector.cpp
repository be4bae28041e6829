/*
 * Drives one effector step: the window's progress is rescaled by the data's span, shaped by a
 * curve and passed to the forward or reversed hook. AssignData has to store data first, since
 * Process does nothing without it.
 */
#include "ui/effects/Effector.h"

#include <string>

#include "framework/logging/Log.h"
#include "ui/effects/EffectBehaviour.h"
#include "ui/effects/EffectData.h"
#include "ui/effects/EffectMath.h"

namespace Halvoran::Effects {

bool Effector::AssignData(std::shared_ptr<EffectorData> data) {
    internalData_ = std::move(data);
    if (!internalData_) {
        Log::Error("The assigned data is null. Effector can't work properly w/o it. It won't be created.");
        return false;
    }
    return true;
}

void Effector::Process(const ::Engine::AnimationCurve& defaultCurve, const EffectBehaviour& behaviour, bool isTransition) {
    if (!internalData_) return;
    // The clamp holds progress outside the span at 0 or 1: a span of 0.2 to 0.6 turns 0.3 into
    // 0.25 and 0.9 into 1.
    const float s = Math::TransformedLerp(internalData_->spanStart, internalData_->spanEnd, 0.0F, 1.0F,
                                          behaviour.Progress(), true);
    const ::Engine::AnimationCurve& curve =
        internalData_->overrideAnimationCurve ? internalData_->animationCurve : defaultCurve;
    const float t = curve.Evaluate(s);
    // Any type other than Play, not just PlayReverse, takes the reversed step.
    if (behaviour.Data().behaviour == BehaviourType::Play)
        ProcessPlayForward(t, isTransition);
    else
        ProcessPlayReversed(t, isTransition);
}

void Effector::LogCastFailure(std::string_view dataClassName) {
    Log::Error("The assigned data can't be cast to " + std::string(dataClassName) + ". Assuming defaults.");
}

}  // namespace Halvoran::Effects
