#pragma once

#include "platform/engine/Ref.h"
#include "platform/spline/Spline.h"

namespace Game {

// A ball that can be sent down an aiming path: power is the speed multiplier of the release,
// overPower how far the pull went beyond full power (0..1).
class IThrowable {
public:
    virtual ~IThrowable() = default;
    virtual void Throw(const ::Engine::Ref<::Engine::Spline>& spline, float power, float overPower) = 0;
};

}  // namespace Game
