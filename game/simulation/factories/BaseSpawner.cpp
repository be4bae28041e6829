/*
 * Makes an instance of a template by handing it to the engine.
 */
#include "game/simulation/factories/BaseSpawner.h"

namespace Game {

::Engine::Ref<::Engine::GameObject> BaseSpawner::Spawn(const ::Engine::ObjectTemplate& source) {
    return ::Engine::Templates::Instantiate(source);
}

}  // namespace Game
