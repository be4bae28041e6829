#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/simulation/factories/BaseSpawner.h"
#include "platform/engine/Transform.h"

namespace Game {

// The ball factory's spawner: it also places an instance in the world under a parent.
class BowlingBallSpawner : public BaseSpawner {
public:
    using BaseSpawner::Spawn;

    // A new instance at that world position and rotation under parent (none: the scene root).
    ::Engine::Ref<::Engine::GameObject> Spawn(const ::Engine::ObjectTemplate& source, const glm::vec3& position,
                                              const glm::quat& rotation, ::Engine::Transform* parent);

    template <typename T>
    ::Engine::Ref<T> Spawn(const LoadedTemplate<T>& loaded, const glm::vec3& position, const glm::quat& rotation,
                           ::Engine::Transform* parent) {
        return ComponentOf(Spawn(*loaded.source, position, rotation, parent), loaded);
    }
};

}  // namespace Game
