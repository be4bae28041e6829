#pragma once

#include <memory>
#include <string>

#include "backend/records/InventoryUserData.h"
#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Halvoran::GameBackend {
class IUserDataService;
}  // namespace Halvoran::GameBackend

namespace Game {

class AnalyticsEventsWrapper;
class ComponentsService;

// A skillshot run: the player alone, in the equipment the mode prescribes with the own
// equipment in every slot it leaves open. The run's charge was taken before the request came;
// of several requests in one pass the last one runs.
class SkillshotStartHandlerReactSystem final : public Dalvo::ReactiveSystem<SkillshotStartEvent>,
                                               public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<SkillshotStartEvent>::Execute;

    SkillshotStartHandlerReactSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    // Takes the services from the global context.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void StartSkillshot(const SkillshotStartEvent& skillshotEvent);
    // The prescribed equipment completed with the player's own; the own equipment alone, with
    // an error line, when the prescription cannot be read.
    Halvoran::GameBackend::InventoryUserData PrescribedEquipment(const std::string& eq) const;

    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<ComponentsService> componentsService_;
    std::shared_ptr<Halvoran::GameBackend::IUserDataService> userDataService_;
    std::shared_ptr<AnalyticsEventsWrapper> analytics_;
};

}  // namespace Game
