/*
 * Asks two backend maintenance checks in turn on a timer and opens a window when the backend
 * reports maintenance. Initialize subscribes to the backend's status event and starts Loop as a
 * routine on the frame host. Loop uses no result of the checks: an answer comes back through that
 * event into OnMaintenanceStatusReceived. TearDown drops the subscription and stops the routine;
 * the destructor stops it too, since Loop works on this object's members.
 */
#include "game/flow/systems/MaintenanceCheckSystem.h"

#include <utility>

#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/MaintenanceUpdateWindow.h"

namespace Game {

MaintenanceCheckSystem::MaintenanceCheckSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer,
                                               Environment environment)
    : diContainer_(diContainer), environment_(std::move(environment)) {}

MaintenanceCheckSystem::~MaintenanceCheckSystem() { StopLoop(); }

void MaintenanceCheckSystem::Initialize() {
    if (diContainer_) {
        backend_ = diContainer_->GetReference<Halvoran::GameBackend::IBackendService>();
        gameplayConfigs_ = diContainer_->GetReference<GameplayConfigsProviderService>();
        frameHost_ = diContainer_->GetReference<Halvoran::Engine::IFrameHostService>();
        ui_ = diContainer_->GetReference<Halvoran::UI::IUIService>();
    }
    if (!backend_) {
        Halvoran::Log::Warning("MaintenanceCheckSystem: no backend service, so no maintenance poll.");
        return;
    }
    // Subscribed before the frame host is checked, so a report caused by another caller still
    // opens the window when there is no poll.
    maintenanceStatus_ =
        backend_->MaintenanceStatusReceived().Subscribe([this](bool maintenance) { OnMaintenanceStatusReceived(maintenance); });
    if (!frameHost_) {
        Halvoran::Log::Warning("MaintenanceCheckSystem: no frame host, so no maintenance poll.");
        return;
    }
    loop_ = frameHost_->StartRoutine(Loop());
}

void MaintenanceCheckSystem::TearDown() {
    maintenanceStatus_.Reset();
    canRunMaintenanceCheck = false;
    // The loop would otherwise wake once more and ask the backend on behalf of a system that is
    // gone.
    StopLoop();
}

// Clearing loop_ makes a second call do nothing, as when the destructor follows TearDown.
void MaintenanceCheckSystem::StopLoop() {
    if (frameHost_ && loop_ && loop_.IsRunning()) frameHost_->StopRoutine(loop_);
    loop_ = nullptr;
}

float MaintenanceCheckSystem::IntervalSeconds() const {
    float minutes = GameplayParametersConfig().BackendMaintenanceCheckIntervalMinutes;
    // Read anew for each wait, so a changed setting counts from the next wait on. A value of 5
    // minutes gives 300 seconds.
    if (gameplayConfigs_ && gameplayConfigs_->GameplayParameters())
        minutes = gameplayConfigs_->GameplayParameters()->BackendMaintenanceCheckIntervalMinutes;
    return minutes * 60.0F;
}

// Each wait comes before its ask. At 300 seconds the first source is asked at 300, the second at
// 600 and the first again at 900, so a single source is asked every second interval.
Halvoran::Routine MaintenanceCheckSystem::Loop() {
    canRunMaintenanceCheck = true;
    while (canRunMaintenanceCheck) {
        co_await Halvoran::WaitForSecondsRealtime(IntervalSeconds());
        backend_->CheckMaintenanceStatusAzure();
        co_await Halvoran::WaitForSecondsRealtime(IntervalSeconds());
        backend_->CheckMaintenanceStatusPlayFab();
    }
}

void MaintenanceCheckSystem::OnMaintenanceStatusReceived(bool maintenance) {
    // A report of no maintenance changes nothing here; a window already open is not closed.
    if (!maintenance) return;
    if (environment_.showMaintenance) {
        environment_.showMaintenance();
        return;
    }
    if (!ui_) return;
    if (const auto window = UIExtensions::GetOrLoadWindow<MaintenanceUpdateWindow>(*ui_)) window->ShowMaintenance();
}

}  // namespace Game
