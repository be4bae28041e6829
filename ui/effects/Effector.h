#pragma once

#include <memory>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"

namespace Halvoran::Effects {

class EffectBehaviour;
class EffectorData;

// The component that turns a window's progress into one change of its object. Effects reach
// their effectors through these three operations only.
class Effector : public ::Engine::Behaviour {
public:
    // Once, right after the effect created the component.
    virtual bool AssignData(std::shared_ptr<EffectorData> data) = 0;
    // One application of a window; isTransition is set for effects a window's group drives.
    virtual void Process(const ::Engine::AnimationCurve& defaultCurve, const EffectBehaviour& behaviour,
                         bool isTransition) = 0;
    virtual void Reset() = 0;

protected:
    Effector() = default;
};

}  // namespace Halvoran::Effects
