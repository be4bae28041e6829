#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Halvoran::UI::Buttons {

// The press and release feedback the game's buttons share. It runs on unscaled time, so a
// button still answers while the game is slowed or paused, and every step first ends the
// transform's running tweens so that a quick press and release never fight over the scale.
struct ButtonAnimation {
    static constexpr float Duration = 0.2F;
    static constexpr float ReleaseOvershoot = 8.0F;
    static constexpr glm::vec3 DefaultPressScale{0.95F, 0.95F, 0.95F};

    static void Press(const ::Engine::Ref<::Engine::Transform>& target, const glm::vec3& pressScale);
    static void Release(const ::Engine::Ref<::Engine::Transform>& target);
    static void Reset(const ::Engine::Ref<::Engine::Transform>& target);
    static void Kill(const ::Engine::Ref<::Engine::Transform>& target);
};

}  // namespace Halvoran::UI::Buttons
