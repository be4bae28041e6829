#pragma once

#include <vector>

namespace Engine {

// One key of a curve: the value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0.0F;
    float value = 0.0F;
    float inTangent = 0.0F;
    float outTangent = 0.0F;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A curve through its keys: cubic Hermite between neighbouring keys, held at the first and the
// last key's value outside them. A key whose outgoing tangent (or the next key's incoming one)
// is infinite holds its value up to the next key, as a stepped curve does.
struct AnimationCurve {
    std::vector<Keyframe> keys;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

    // Keys read from data need not be in time order; they are taken in time order here.
    float Evaluate(float time) const;
};

}  // namespace Engine
