#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/simulation/factories/BaseFactory.h"
#include "game/simulation/factories/FactoryBuild.h"
#include "game/simulation/factories/PinsLoader.h"
#include "game/simulation/factories/PinsSpawner.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"

namespace Game {

// Builds the pin rack controller with one pin per place of a layout, the special places from
// the special pin's template, positioned by the rack.
class PinsFactory : public BaseFactory<PinsLoader, PinsSpawner> {
public:
    using BaseFactory::BaseFactory;

    std::string GetControllerPath() const override { return gameplayParameters->PinsControllerTemplate; }
    std::string GetObjectPath() const override { return gameplayParameters->PinsPath; }

    // Fails when one of the three templates is missing or the cancellation source is cancelled
    // first. The factory must outlive the build.
    std::shared_ptr<FactoryBuild<PinsController>> GetControllerWithObjects(
        const std::string& pinToLoad, const std::string& specialPinToLoad, PinsLayout pinsLayout,
        std::shared_ptr<CancellationSource> cancellation = {});

private:
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
