#pragma once

#include <memory>

#include "game/framework/events/EventBus.h"

namespace Services {
class SaveDataService;
}

namespace Game {

// Answers the save requests of one frame with one try of the save gate: forced when any of them
// was forced. Handled requests are destroyed.
class ProjectDataSaveAllSystem {
public:
    ProjectDataSaveAllSystem(IEventBus& bus, std::shared_ptr<Services::SaveDataService> saveDataService)
        : bus_(bus), saveDataService_(std::move(saveDataService)) {}

    void Execute();

private:
    IEventBus& bus_;
    std::shared_ptr<Services::SaveDataService> saveDataService_;
};

// Gives a postponed save its chance every frame.
class ProjectDataSaveRetrySystem {
public:
    explicit ProjectDataSaveRetrySystem(std::shared_ptr<Services::SaveDataService> saveDataService)
        : saveDataService_(std::move(saveDataService)) {}

    void Execute();

private:
    std::shared_ptr<Services::SaveDataService> saveDataService_;
};

}  // namespace Game
