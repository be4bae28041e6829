/*
 * Looks for a live chest view in the loaded scenes, instantiates the template only when none is
 * found, and then initializes whichever one it has. Both the search and the fresh instance go
 * through FindUnder, so they recognise the view by the same test.
 */
#include "game/flow/InitializeChestCameraLoaderCommand.h"

#include "framework/logging/Log.h"
#include "game/ui/chests/IChestsCamera.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace Game {

namespace {

// Returns the first behaviour under the root that also implements IChestsCamera; the cast gives
// null for the others.
IChestsCamera* FindUnder(const ::Engine::GameObject& root) {
    for (const auto& behaviour : root.GetComponentsInChildren<::Engine::Behaviour>(true))
        if (auto* camera = dynamic_cast<IChestsCamera*>(behaviour.Get())) return camera;
    return nullptr;
}

}  // namespace

IChestsCamera* InitializeChestCameraLoaderCommand::Find() {
    for (const ::Engine::Scene* scene : ::Engine::World::Instance().Scenes()) {
        if (!scene) continue;
        for (const auto& root : scene->GetRootGameObjects())
            if (auto* camera = FindUnder(*root)) return camera;
    }
    return nullptr;
}

void InitializeChestCameraLoaderCommand::PerformStep() {
    IChestsCamera* camera = Find();
    if (!camera) {
        const auto loaded = ::Engine::Templates::Load(std::string(TemplatePath));
        if (!loaded) {
            Halvoran::Log::WarningFormat("InitializeChestCameraLoaderCommand: there is no chest view: {0}", loaded.error);
            return;
        }
        if (const auto placed = ::Engine::Templates::Instantiate(*loaded.value)) camera = FindUnder(*placed);
    }
    // A view that was already up is initialized again on each run; without a container the view is
    // placed but left uninitialized.
    if (camera && diContainer_) camera->Initialize(*diContainer_);
}

}  // namespace Game
