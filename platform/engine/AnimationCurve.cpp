/*
 * Evaluates a keyframed curve at a given time: the keys are taken in time order, times outside
 * them get an end value, and the rest falls to one cubic segment.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Keys (0, 0) and (2, 10) with flat tangents at time 1 give s = 0.5, h01 = 0.5 and so 5.
float Segment(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    if (span <= 0.0F) return to.value;
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h01 = -2.0F * s3 + 3.0F * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so span rescales them.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

float EvaluateSorted(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return 0.0F;
    // Not after the first key (a NaN time included).
    if (!(time > keys.front().time)) return keys.front().value;
    // Past this check a later key exists, so the search below cannot return end().
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than the time ends the segment that holds it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    return Segment(*(next - 1), *next, time);
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (std::is_sorted(keys.begin(), keys.end(), Earlier)) return EvaluateSorted(keys, time);
    std::vector<Keyframe> sorted = keys;
    // A stable sort keeps keys of equal time in their listed order; the last of them starts the
    // next segment.
    std::stable_sort(sorted.begin(), sorted.end(), Earlier);
    return EvaluateSorted(sorted, time);
}

}  // namespace Engine
