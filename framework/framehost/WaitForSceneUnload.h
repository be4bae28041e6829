#pragma once

#include <string_view>

#include "framework/framehost/AsyncOperationWait.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Halvoran {

// Starts the engine's asynchronous unload of the scene when made; a routine that awaits it
// resumes once the scene is gone. A scene that cannot be unloaded is logged and the wait does
// not wait.
class WaitForSceneUnload : public AsyncOperationWait {
public:
    explicit WaitForSceneUnload(std::string_view sceneName);
    explicit WaitForSceneUnload(int buildIndex);
    explicit WaitForSceneUnload(::Engine::Scene& scene);
};

}  // namespace Halvoran
