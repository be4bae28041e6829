#pragma once

#include <memory>
#include <optional>

#include "base/Event.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/services/CoreService.h"
#include "game/framework/events/EventBus.h"
#include "game/flow/systems/ProjectDataSaveAllSystem.h"

namespace Game {

// Runs the game's per-frame systems on the frame host: first the answer to the frame's save
// requests, then the retry of a postponed save.
class ProjectSystemsService : public Halvoran::CoreService {
public:
    // Uses Core's frame host and save gate and the project's event bus.
    ProjectSystemsService() = default;
    // Uses the given ones (empty pointers: Core's).
    ProjectSystemsService(std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost,
                          std::shared_ptr<Services::SaveDataService> saveDataService, IEventBus& bus)
        : explicitFrameHost_(std::move(frameHost)), explicitSaveDataService_(std::move(saveDataService)), bus_(&bus) {}
    ~ProjectSystemsService() override;

    // One run of every system, as the frame host does once per frame.
    void Execute();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void Detach();

    std::shared_ptr<Halvoran::Engine::IFrameHostService> explicitFrameHost_;
    std::shared_ptr<Services::SaveDataService> explicitSaveDataService_;
    IEventBus* bus_ = nullptr;

    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost_;
    Halvoran::EventToken updateToken_;
    std::optional<ProjectDataSaveAllSystem> saveAllSystem_;
    std::optional<ProjectDataSaveRetrySystem> saveRetrySystem_;
};

}  // namespace Game
