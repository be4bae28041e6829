/*
 * Instantiates a template under a parent and then sets its world pose, passing an empty reference
 * on when no instance was made.
 */
#include "game/simulation/factories/BowlingBallSpawner.h"

namespace Game {

::Engine::Ref<::Engine::GameObject> BowlingBallSpawner::Spawn(const ::Engine::ObjectTemplate& source,
                                                              const glm::vec3& position, const glm::quat& rotation,
                                                              ::Engine::Transform* parent) {
    auto instance = ::Engine::Templates::Instantiate(source, parent);
    if (!instance) return instance;
    // Set after the parenting, so the parent's own placement does not shift it.
    instance->GetTransform().SetPosition(position);
    instance->GetTransform().SetRotation(rotation);
    return instance;
}

}  // namespace Game
