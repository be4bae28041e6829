#include "framework/framehost/WaitForSceneLoad.h"

namespace Halvoran {

WaitForSceneLoad::WaitForSceneLoad(std::string_view sceneName, ::Engine::LoadSceneMode loadMode)
    : AsyncOperationWait(::Engine::SceneManager::LoadSceneAsync(sceneName, loadMode)) {}

WaitForSceneLoad::WaitForSceneLoad(int buildIndex, ::Engine::LoadSceneMode loadMode)
    : AsyncOperationWait(::Engine::SceneManager::LoadSceneAsync(buildIndex, loadMode)) {}

}  // namespace Halvoran
