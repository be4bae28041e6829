#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/flow/WindowsLoaderStep.h"

namespace Game {

// Loads and registers, in order, the windows its transition lists for loading; one already
// registered is counted without a second load, and one without a template is logged and
// counted so that the run goes on.
class LoadWindowsLoaderCommand final : public WindowsLoaderStep {
public:
    LoadWindowsLoaderCommand(Dalvo::IEventBus* bus, std::string transitionKey, Dalvo::IDIContainer* diContainer)
        : WindowsLoaderStep(bus, std::move(transitionKey), diContainer) {}

    std::string GetDescription() override { return "loadingWindows"; }

protected:
    const std::vector<std::string>& Names(const WindowsLoaderData& entry) const override;
    Halvoran::Routine Work(std::vector<std::string> names) override;
};

}  // namespace Game
