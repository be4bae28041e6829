#pragma once

#include <memory>

#include "game/data/events/ProjectEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Services {
class SaveDataService;
}

namespace Game {

// Answers the save requests of one pass with one try of the save gate: forced when any of them
// was forced. Handled requests are destroyed.
class ProjectDataSaveAllSystem final : public Dalvo::ReactiveSystem<DataSaveAllRequestEvent>,
                                       public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<DataSaveAllRequestEvent>::Execute;

    ProjectDataSaveAllSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer);

    // Takes the save gate from the global context; without one it logs an error and saves
    // nothing.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Services::SaveDataService> saveDataService_;
};

// Gives a postponed save its chance on every pass.
class ProjectDataSaveRetrySystem final : public Dalvo::IInitializeSystem, public Dalvo::IExecuteSystem {
public:
    ProjectDataSaveRetrySystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer);

    // Takes the save gate as the save system does.
    void Initialize() override;
    void Execute() override;

private:
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Services::SaveDataService> saveDataService_;
};

}  // namespace Game
