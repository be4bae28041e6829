#pragma once

#include <memory>
#include <string>

#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

// Loads the scene of the arena last shown as the menu's background (the configured first arena
// when none is stored) beside the open scenes, makes it the active scene, names it in the
// global context as the loaded arena and sets the main camera's far plane for it. An arena's
// record gives the scene to load: its id and its scene's name may differ. A scene that does
// not load is logged, and the menu goes on without its background.
class LoadInitialBackgroundLoaderCommand final : public Dalvo::LoaderStep {
public:
    LoadInitialBackgroundLoaderCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
        : LoaderStep(bus), diContainer_(diContainer) {}
    ~LoadInitialBackgroundLoaderCommand() override;

    bool IsReady() override { return mapLoaded_; }
    float GetProgress() override { return mapLoaded_ ? 1.0F : 0.0F; }
    std::string GetDescription() override { return "loadingMap"; }
    void PerformStep() override;

private:
    Halvoran::Routine LoadSceneAsync();
    void Finish(bool sceneActive);

    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost_;
    ArenaData lastArenaData_;
    Halvoran::Routine routine_;
    bool mapLoaded_ = false;
};

}  // namespace Game
