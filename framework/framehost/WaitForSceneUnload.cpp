#include "framework/framehost/WaitForSceneUnload.h"

namespace Halvoran {

WaitForSceneUnload::WaitForSceneUnload(std::string_view sceneName)
    : AsyncOperationWait(::Engine::SceneManager::UnloadSceneAsync(sceneName)) {}

WaitForSceneUnload::WaitForSceneUnload(int buildIndex)
    : AsyncOperationWait(::Engine::SceneManager::UnloadSceneAsync(buildIndex)) {}

WaitForSceneUnload::WaitForSceneUnload(::Engine::Scene& scene)
    : AsyncOperationWait(::Engine::SceneManager::UnloadSceneAsync(scene)) {}

}  // namespace Halvoran
