#pragma once

#include <functional>
#include <memory>

#include "backend/IBackendService.h"
#include "base/Event.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"

namespace Game {

// The maintenance poll: every BackendMaintenanceCheckIntervalMinutes (frame time the game's time
// scale does not touch) it asks one of the backend's two maintenance sources, the cloud
// functions' flag first, then the title itself, in turn. Whatever reports maintenance, the poll
// or any other caller of the backend, brings up the maintenance window.
class MaintenanceCheckSystem final : public Dalvo::IInitializeSystem, public Dalvo::ITearDownSystem {
public:
    struct Environment {
        // Empty: the maintenance window, fetched or loaded through the UI service of the global
        // context, shows its maintenance view.
        std::function<void()> showMaintenance;
    };

    MaintenanceCheckSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Environment environment = {});
    ~MaintenanceCheckSystem() override;

    // Takes the backend, the gameplay configuration, the frame host and the UI service from the
    // global context.
    // Without a backend or a frame host there is no poll; without the configuration the default
    // interval holds.
    void Initialize() override;
    // Ends the poll: no source is asked after it.
    void TearDown() override;

    // Seconds between two asks.
    float IntervalSeconds() const;

private:
    Halvoran::Routine Loop();
    void OnMaintenanceStatusReceived(bool maintenance);
    void StopLoop();

    Dalvo::IDIContainer* diContainer_;
    Environment environment_;
    std::shared_ptr<Halvoran::GameBackend::IBackendService> backend_;
    std::shared_ptr<GameplayConfigsProviderService> gameplayConfigs_;
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    Halvoran::ScopedSubscription maintenanceStatus_;
    Halvoran::Routine loop_;
    bool canRunMaintenanceCheck = false;
};

}  // namespace Game
