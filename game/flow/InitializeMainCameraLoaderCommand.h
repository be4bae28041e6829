#pragma once

#include <string>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

// Puts the scene's one main camera into the global context, where the lobby, the transitions
// and the match find it. A scene without one (a tool's, the headless menu's) registers none,
// and every consumer asks; the step never holds the run.
class InitializeMainCameraLoaderCommand final : public Dalvo::LoaderStep {
public:
    InitializeMainCameraLoaderCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
        : LoaderStep(bus), diContainer_(diContainer) {}

    bool IsReady() override { return true; }
    float GetProgress() override { return 1.0F; }
    std::string GetDescription() override { return "loadingMap"; }
    void PerformStep() override;

private:
    Dalvo::IDIContainer* diContainer_;
};

}  // namespace Game
