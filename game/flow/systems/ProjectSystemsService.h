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
    // What the systems run on, read when the service is initialized.
    struct Environment {
        // Empty: Core::FrameHost(); without one, initialization fails.
        std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost;
        // Empty: Core::GetService<SaveDataService>(); without one, initialization fails.
        std::shared_ptr<Services::SaveDataService> saveDataService;
        // Empty: the project's event bus, EventBusSingleton<ProjectEventBus>::Instance().
        std::shared_ptr<IEventBus> bus;
    };

    explicit ProjectSystemsService(Environment environment = {}) : environment_(std::move(environment)) {}
    ~ProjectSystemsService() override;

    // One run of every system, as the frame host does once per frame.
    void Execute();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void Detach();

    Environment environment_;

    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost_;
    Halvoran::EventToken updateToken_;
    std::optional<ProjectDataSaveAllSystem> saveAllSystem_;
    std::optional<ProjectDataSaveRetrySystem> saveRetrySystem_;
};

}  // namespace Game
