/*
 * Builds tweens that shake a transform's position, scale or rotation. The public functions differ
 * only in the pair of functions that read and write the value; MakeShake checks the target, draws
 * the whole path of offsets up front and hands it to the tween engine inside a PathShake. From
 * then on the engine calls Capture when the tween begins and Apply with the eased progress, which
 * is turned into a point along the path.
 */
#include "platform/tween/Shake.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/ExceptionTypes.h"
#include "platform/engine/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenEngine.h"

namespace Engine::Tweening {

namespace {

// A unit vector at right angles to `direction`, turned about it by `turn` radians.
glm::vec3 Perpendicular(const glm::vec3& direction, float turn) {
    // The helper must not lie along the direction, or the cross product would be close to zero and
    // could not be normalized. A direction of (0, 1, 0) therefore takes the x axis.
    const glm::vec3 helper = std::abs(direction.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 axis = glm::normalize(glm::cross(direction, helper));
    return glm::angleAxis(turn, direction) * axis;
}

// The offsets the shake passes through, the last of them zero.
std::vector<glm::vec3> ShakePath(int points, const glm::vec3& strength, float randomness, bool fadeOut,
                                 std::uint32_t seed) {
    // A generator of its own, so the path depends on the arguments alone. The order of the draws
    // below is part of the result: changing it changes the path a given seed makes.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The largest turn away from a straight reversal. At 90 each new direction lies up to 90
    // degrees to either side of the opposite one; at 0 the shake goes back and forth along one
    // line.
    const float spread = glm::radians(std::clamp(randomness, 0.0f, 180.0f));

    // The first direction is uniform over the sphere.
    const float z = 2.0f * unit(random) - 1.0f;
    const float around = glm::two_pi<float>() * unit(random);
    // Rounding can take 1 - z * z just below zero, which the square root must not see.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 direction(ring * std::cos(around), ring * std::sin(around), z);

    std::vector<glm::vec3> path;
    path.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points - 1; ++i) {
        if (i > 0) {
            const float angle = spread * (2.0f * unit(random) - 1.0f);
            const glm::vec3 axis = Perpendicular(direction, glm::two_pi<float>() * unit(random));
            // The axis is at right angles to the direction, so the angle is the full tilt away
            // from -direction. Normalizing again keeps rounding errors from growing over a long
            // path.
            direction = glm::normalize(glm::angleAxis(angle, axis) * -direction);
        }
        // Needs at least two points, or the divisor would be 0; MakeShake sees to that. Five
        // points give sizes 1, 0.75, 0.5 and 0.25, and then the closing zero.
        const float size = fadeOut ? static_cast<float>(points - 1 - i) / static_cast<float>(points - 1) : 1.0f;
        path.push_back(direction * strength * size);
    }
    path.emplace_back(0.0f);
    return path;
}

// Shakes one local value of the transform (position, scale or Euler angles) along a path of
// offsets about where it is when the tween begins, and puts it back there at the end.
class PathShake final : public ITweenValue {
public:
    using Reader = glm::vec3 (*)(const Transform&);
    using Writer = void (*)(Transform&, const glm::vec3& start, const glm::vec3& offset);

    // The path must hold at least one offset, since Apply takes path_.size() - 1 as its last
    // index.
    PathShake(Ref<Transform> target, std::vector<glm::vec3> path, Reader read, Writer write)
        : target_(std::move(target)), path_(std::move(path)), read_(read), write_(write) {}

    void Capture() override { start_ = read_(*target_); }
    void Apply(float eased) override {
        const float steps = static_cast<float>(path_.size());
        const float at = std::clamp(eased, 0.0f, 1.0f) * steps;
        // With five offsets, an eased progress of 0.5 gives at = 2.5, so step 2 is shown halfway
        // from path_[1] to path_[2]. At progress 1 the index would be 5; the limit holds it at 4
        // with t = 1, which lands on the final zero.
        const auto step = std::min(static_cast<std::size_t>(at), path_.size() - 1);
        // The first step sets out from rest, as the path itself does not hold its starting zero.
        const glm::vec3 from = step == 0 ? glm::vec3(0.0f) : path_[step - 1];
        const float t = std::min(1.0f, at - static_cast<float>(step));
        write_(*target_, start_, from + (path_[step] - from) * t);
    }
    void Advance() override {}  // the shake ends where it began, so the next loop starts there too

private:
    Ref<Transform> target_;
    std::vector<glm::vec3> path_;
    Reader read_;
    Writer write_;
    glm::vec3 start_{0.0f};
};

Tween MakeShake(const Ref<Transform>& target, float duration, const glm::vec3& strength, int vibrato,
                float randomness, bool fadeOut, std::optional<std::uint32_t> seed, PathShake::Reader read,
                PathShake::Writer write) {
    if (!target) throw Halvoran::ArgumentNullException("target");
    // A vibrato of 10 over 0.5 seconds makes 5 points. A negative vibrato or duration counts as 0
    // and still gets the minimum of 2, and the upper limit bounds the memory the path takes.
    const double steps = std::round(static_cast<double>(std::max(0, vibrato)) * std::max(0.0f, duration));
    const int points = static_cast<int>(std::clamp(steps, 2.0, 1.0e6));
    // The shared random source is drawn from only when no seed is given, so a seeded shake does
    // not shift the numbers other code gets from it.
    const std::uint32_t pathSeed = seed ? *seed : static_cast<std::uint32_t>(Random::Generator()());
    auto value = std::make_unique<PathShake>(target, ShakePath(points, strength, randomness, fadeOut, pathSeed), read,
                                             write);
    return TweenEngine::Instance().Create(std::move(value), duration, target).SetEase(Ease::Linear);
}

}  // namespace

Tween ShakePosition(const Ref<Transform>& target, float duration, const glm::vec3& strength, int vibrato,
                    float randomness, bool fadeOut, std::optional<std::uint32_t> seed) {
    return MakeShake(
        target, duration, strength, vibrato, randomness, fadeOut, seed,
        [](const Transform& transform) { return transform.LocalPosition(); },
        [](Transform& transform, const glm::vec3& start, const glm::vec3& offset) {
            transform.SetLocalPosition(start + offset);
        });
}

Tween ShakeScale(const Ref<Transform>& target, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut, std::optional<std::uint32_t> seed) {
    return MakeShake(
        target, duration, glm::vec3(strength), vibrato, randomness, fadeOut, seed,
        [](const Transform& transform) { return transform.LocalScale(); },
        [](Transform& transform, const glm::vec3& start, const glm::vec3& offset) {
            // The offset is added, not multiplied. Its direction differs per axis, so the scale
            // does not stay uniform although the strength is.
            transform.SetLocalScale(start + offset);
        });
}

Tween ShakeRotation(const Ref<Transform>& target, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut, std::optional<std::uint32_t> seed) {
    // The start is kept as Euler angles only to carry it through the path's vector; the offset
    // turns about the start orientation's own axes.
    return MakeShake(
        target, duration, glm::vec3(strength), vibrato, randomness, fadeOut, seed,
        [](const Transform& transform) { return glm::eulerAngles(transform.LocalRotation()); },
        [](Transform& transform, const glm::vec3& start, const glm::vec3& offset) {
            // glm::eulerAngles gives radians, so the start goes in as it is and only the offset is
            // converted from degrees.
            transform.SetLocalRotation(glm::quat(start) * glm::quat(glm::radians(offset)));
        });
}

Tween ShakePosition(const Ref<Transform>& target, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut, std::optional<std::uint32_t> seed) {
    // The explicit glm::vec3 picks the other overload; passing the float on would call this one
    // again.
    return ShakePosition(target, duration, glm::vec3(strength), vibrato, randomness, fadeOut, seed);
}

}  // namespace Engine::Tweening
