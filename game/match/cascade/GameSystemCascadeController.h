#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeController.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Game {

// The match's cascade, one scene object per match made from the template "GameSystemCascade".
// The controller itself is the match's context: what the match registers goes under it, and
// its systems resolve their fields from it before the global context. Its systems talk on the
// project bus and use the project container; the transition into the match initializes it (the
// template leaves initializeOnStart off) once the match's objects stand in the context.
class GameSystemCascadeController : public Dalvo::SystemsCascadeController {
public:
    static constexpr const char* TemplatePath = "GameSystemCascade";

    GameSystemCascadeController() = default;

    Dalvo::DIContext Context() const { return Dalvo::DIContext(this); }

protected:
    // The match's systems, the controller itself as their context.
    std::unique_ptr<Dalvo::SystemsCascadeData> CreateSystems(Dalvo::IEventBus* eventBus,
                                                             Dalvo::IDIContainer* diContainer) override;
    Dalvo::IEventBus* GetEventBus() override;
    Dalvo::IDIContainer* GetDiContainer() override;
};

}  // namespace Game
