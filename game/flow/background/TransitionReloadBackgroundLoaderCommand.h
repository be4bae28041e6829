#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"
#include "platform/engine/AsyncOperation.h"

namespace Game {

// The start recipe's swap of the background arena for the requested match's: the menu's
// character goes (the match makes its own bowlers), and unless the match plays on the arena
// shown, the shown arena's scene unloads and the match's loads in its place. The new holder is
// registered as soon as the load starts; the one it replaced learns the new arena too when the
// scene is in, for whoever kept it.
class TransitionReloadBackgroundLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "loadingMap";

    TransitionReloadBackgroundLoaderCommand(Dalvo::IDIContainer* container, Dalvo::IEventBus* bus);

    void PerformStep() override;
    bool IsReady() override { return mapLoaded; }
    // Unloading the first half, loading the second.
    float GetProgress() override;
    std::string GetDescription() override { return DescriptionKey; }

private:
    void UnloadOldBackground();
    void LoadNewBackground();
    void SceneLoadCompleted(bool loaded);

    Dalvo::IDIContainer* diContainer;
    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<::Engine::AsyncOperation> sceneLoadOperation;
    std::shared_ptr<::Engine::AsyncOperation> sceneUnloadOperation;
    std::shared_ptr<const ArenaData> newArenaData;
    std::string arenaToLoadId;
    bool mapLoaded = false;
    bool oldMapUnloaded = false;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
