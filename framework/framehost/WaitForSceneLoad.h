#pragma once

#include <string_view>

#include "framework/framehost/AsyncOperationWait.h"
#include "platform/engine/SceneManager.h"

namespace Halvoran {

// Starts the engine's asynchronous load of the scene when made; a routine that awaits it
// resumes once the scene is loaded. An unknown scene is logged and the wait does not wait.
class WaitForSceneLoad : public AsyncOperationWait {
public:
    WaitForSceneLoad(std::string_view sceneName, ::Engine::LoadSceneMode loadMode);
    WaitForSceneLoad(int buildIndex, ::Engine::LoadSceneMode loadMode);
};

}  // namespace Halvoran
