/*
 * Turns the object each frame by speed times the frame's duration, so the rate does not depend on
 * the frame rate: 90 degrees per second over 0.02 s is 1.8 degrees.
 */
#include "ui/utils/RotatingComponent.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Halvoran::UI::Utils {

void RotatingComponent::Awake() { trans = ::Engine::Ref<::Engine::Transform>::From(&GetGameObject().GetTransform()); }

void RotatingComponent::Update() {
    // The object may have been given a specialised transform since it woke.
    if (!trans) trans = ::Engine::Ref<::Engine::Transform>::From(&GetGameObject().GetTransform());
    const float frameTime = isScaledTime ? ::Engine::Time::DeltaTime() : ::Engine::Time::UnscaledDeltaTime();
    glm::vec3 direction(0.0F);
    // The Axis values 0 to 2 double as vector indices, so their numbering must stay.
    direction[static_cast<int>(axis)] = 1.0F;
    trans->Rotate(glm::angleAxis(glm::radians(speed * frameTime), direction), ::Engine::Space::Self);
}

}  // namespace Halvoran::UI::Utils
