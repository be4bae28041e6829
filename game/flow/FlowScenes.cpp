#include "game/flow/FlowScenes.h"

#include "platform/engine/SceneManager.h"

namespace Game {

void FlowScenes::Register() {
    // The scenes hold nothing of their own: the windows and the arena content are loaded into
    // them by their own systems.
    Engine::SceneManager::RegisterScene(Init);
    Engine::SceneManager::RegisterScene(Main);
}

}  // namespace Game
