#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"

namespace Halvoran::Effects {

class EffectBehaviour;
class EffectorData;

// The component that turns a window's progress into one change of its object. Effects reach
// their effectors through AssignData, Process and Reset only; Process maps the window's progress
// through the effector's span and curve and hands the value to the forward or reversed step.
class Effector : public ::Engine::Behaviour {
public:
    // Once, right after the effect created the component. Null is refused with an error line.
    virtual bool AssignData(std::shared_ptr<EffectorData> data);
    // One application of a window; isTransition is set for effects a window's group drives.
    virtual void Process(const ::Engine::AnimationCurve& defaultCurve, const EffectBehaviour& behaviour,
                         bool isTransition);
    virtual void ProcessPlayForward(float t, bool isTransition) = 0;
    virtual void ProcessPlayReversed(float t, bool isTransition) = 0;
    virtual void Reset() = 0;

    const std::shared_ptr<EffectorData>& InternalData() const { return internalData_; }

protected:
    Effector() = default;

    // The family's pattern: the base keeps the data, then the data must be of the effector's own
    // class (or derive from it), else an error line names that class and none is returned.
    template <typename TData>
    std::shared_ptr<TData> AssignAs(std::shared_ptr<EffectorData> data, std::string_view dataClassName) {
        if (!Effector::AssignData(data)) return nullptr;
        auto typed = std::dynamic_pointer_cast<TData>(data);
        if (!typed) LogCastFailure(dataClassName);
        return typed;
    }

private:
    static void LogCastFailure(std::string_view dataClassName);

    std::shared_ptr<EffectorData> internalData_;
};

}  // namespace Halvoran::Effects
