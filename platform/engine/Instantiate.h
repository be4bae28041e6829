#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine {

// A component that can be copied onto the copy of its object. Components cannot be copied by
// the engine by themselves (they are not copyable), so a component that should travel with
// Instantiate implements this and adds its twin to the copy.
class ICloneableComponent {
public:
    virtual ~ICloneableComponent() = default;
    // Adds to copy a component of the same type with the same settings (enabled flag included).
    virtual void CloneTo(GameObject& copy) const = 0;
};

// Copies a game object with its children into the active scene: names (the copy of the
// original itself gets "(Clone)"), tags, layers, active flags, local transforms and the
// components. A component that implements ICloneableComponent puts its own twin on the copy;
// any other component whose type the templates' type hook knows (a registered type) is copied
// field by field through its field descriptors, with its enabled flag, and its fields that refer
// to objects or components inside the copied tree refer to their copies. Other components are
// left out with a warning in the engine's log. The copy is put together while inactive, so Awake
// and OnEnable run once every component is in place, as with a loaded object.
//
// The first form places the copy where the original is in the world; the second at the given
// position and rotation.
Ref<GameObject> Instantiate(const GameObject& original);
Ref<GameObject> Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation);

}  // namespace Engine
