#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace Engine::Tweening {

inline constexpr int DefaultShakeVibrato = 10;
inline constexpr float DefaultShakeRandomness = 90.0f;

// Shakes a transform's local position about where it is when the tween begins, and puts it back
// there at the end. The path is cut into vibrato × duration equal steps (two at least); each step
// goes to a point in the direction opposite the last one, turned by up to `randomness` degrees
// (0 to 180), scaled by the strength of each axis, so an axis of strength 0 never moves. With
// fadeOut the points shrink evenly to rest at the end; without, they keep the full strength until
// the last step returns. The tween is linear unless SetEase says otherwise.
//
// The path is drawn when the shake is made, from `seed` when one is given, otherwise from one draw
// of the engine's random source, which the run's seed fixes: the same seed shakes the same way,
// and each loop of a looped shake repeats its path. Killing a shake leaves the position where
// it is.
Tween ShakePosition(const Ref<Transform>& target, float duration, const glm::vec3& strength,
                    int vibrato = DefaultShakeVibrato, float randomness = DefaultShakeRandomness,
                    bool fadeOut = true, std::optional<std::uint32_t> seed = std::nullopt);
// The same strength on every axis.
Tween ShakePosition(const Ref<Transform>& target, float duration, float strength, int vibrato = DefaultShakeVibrato,
                    float randomness = DefaultShakeRandomness, bool fadeOut = true,
                    std::optional<std::uint32_t> seed = std::nullopt);

// The same kind of path over the local scale (the same strength on every axis), back to the
// scale it began with at the end.
Tween ShakeScale(const Ref<Transform>& target, float duration, float strength, int vibrato = DefaultShakeVibrato,
                 float randomness = DefaultShakeRandomness, bool fadeOut = true,
                 std::optional<std::uint32_t> seed = std::nullopt);
// The same kind of path over the local rotation, in degrees about each axis, back to the
// rotation it began with at the end.
Tween ShakeRotation(const Ref<Transform>& target, float duration, float strength, int vibrato = DefaultShakeVibrato,
                    float randomness = DefaultShakeRandomness, bool fadeOut = true,
                    std::optional<std::uint32_t> seed = std::nullopt);

}  // namespace Engine::Tweening
