#pragma once

#include <string>
#include <string_view>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

class IChestsCamera;

// Puts the chest view's object into the first scene from its built-in template, unless one is
// already up, and hands it the project container. A run whose registry does not know the
// object's types (a tool's, a lower area's) gets a warning and no chest view; the step never
// holds the run.
class InitializeChestCameraLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr std::string_view TemplatePath = "ChestsCamera";

    InitializeChestCameraLoaderCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
        : LoaderStep(bus), diContainer_(diContainer) {}

    bool IsReady() override { return true; }
    float GetProgress() override { return 1.0F; }
    std::string GetDescription() override { return "loadingMap"; }
    void PerformStep() override;

    // The live chest view among every scene's objects, those kept across scene changes included;
    // none when there is none.
    static IChestsCamera* Find();

private:
    Dalvo::IDIContainer* diContainer_;
};

}  // namespace Game
