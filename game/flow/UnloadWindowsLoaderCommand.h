#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/flow/WindowsLoaderStep.h"

namespace Game {

// Unloads and unregisters, in order, the windows its transition lists for unloading, a frame
// apart; one that is not there is counted at once.
class UnloadWindowsLoaderCommand final : public WindowsLoaderStep {
public:
    UnloadWindowsLoaderCommand(Dalvo::IEventBus* bus, std::string transitionKey, Dalvo::IDIContainer* diContainer)
        : WindowsLoaderStep(bus, std::move(transitionKey), diContainer) {}

    std::string GetDescription() override { return "unloadingWindows"; }

protected:
    const std::vector<std::string>& Names(const WindowsLoaderData& entry) const override;
    Halvoran::Routine Work(std::vector<std::string> names) override;
};

}  // namespace Game
