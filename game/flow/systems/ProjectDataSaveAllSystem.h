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

// The save gate the two save systems work on, taken when their cascade initializes.
struct ProjectDataSaveEnvironment {
    // Empty: Core::GetService<SaveDataService>(). Without one the systems log an error at
    // initialization and save nothing.
    std::shared_ptr<Services::SaveDataService> saveDataService;
};

// Answers the save requests of one pass with one try of the save gate: forced when any of them
// was forced. Handled requests are destroyed.
class ProjectDataSaveAllSystem final : public Dalvo::ReactiveSystem<DataSaveAllRequestEvent>,
                                       public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<DataSaveAllRequestEvent>::Execute;
    using Environment = ProjectDataSaveEnvironment;

    ProjectDataSaveAllSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                             Environment environment = {});

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    Environment environment_;
    std::shared_ptr<Services::SaveDataService> saveDataService_;
};

// Gives a postponed save its chance on every pass.
class ProjectDataSaveRetrySystem final : public Dalvo::IInitializeSystem, public Dalvo::IExecuteSystem {
public:
    using Environment = ProjectDataSaveEnvironment;

    ProjectDataSaveRetrySystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                               Environment environment = {});

    void Initialize() override;
    void Execute() override;

private:
    Environment environment_;
    std::shared_ptr<Services::SaveDataService> saveDataService_;
};

}  // namespace Game
