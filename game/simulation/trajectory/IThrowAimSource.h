#pragma once

#include "platform/engine/Ref.h"

namespace Game {

class BallRotator;

// What the aiming path reads of the match HUD, which sits in an area above: the precision
// gauge's needle and the aim control. The HUD window implements it and is registered under it in
// the match context.
class IThrowAimSource {
public:
    virtual ~IThrowAimSource() = default;
    // The gauge's needle, 0..1.
    virtual float GetPrecisionFactor() const = 0;
    virtual ::Engine::Ref<BallRotator> GetBallRotator() const = 0;
};

}  // namespace Game
