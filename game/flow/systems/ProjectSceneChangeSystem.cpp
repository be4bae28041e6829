/*
 * Replaces the loaded arena scene with a requested one in asynchronous steps. Execute picks the
 * request and compares it with the arena in the holder, then LoadNewBackground unloads the old
 * scene and, from that callback, loads the new one. SceneLoaded updates the holder, the camera and
 * the balls on success, and ends in Done either way. changing_ is true from the start of the
 * unload until Done, and a swap asked for in between is refused, not queued.
 */
#include "game/flow/systems/ProjectSceneChangeSystem.h"

#include "backend/inventory/IInventoryService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/flow/background/ArenaBackground.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/WaitingWindow.h"

namespace Game {

ProjectSceneChangeSystem::ProjectSceneChangeSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
    : ReactiveSystem(bus), diContainer_(diContainer) {}

void ProjectSceneChangeSystem::Execute(Events& events) {
    // All requests of the pass are used up here, including those passed over for the last one and
    // those that lead to no swap.
    Dalvo::MarkDestroyed(events);
    // The event's sceneName is treated as an arena id from here on.
    const std::string arenaId = events.back()->sceneName;
    if (!diContainer_ || arenaId.empty()) return;
    // Looked up afresh: the transition steps register a new holder when they swap the arena.
    arenaDataHolder = diContainer_->GetReference<LoadedArenaDataHolder>();
    if (!arenaDataHolder) return;
    // The preview names arenas by id, and the first arena's id is not its scene's name.
    if (arenaDataHolder->Data.ArenaId == arenaId) return;
    LoadNewBackground(arenaId);
}

void ProjectSceneChangeSystem::LoadNewBackground(const std::string& arenaId) {
    const auto arenas = diContainer_->GetReference<Services::ArenasManagementService>();
    if (!arenas) {
        Halvoran::Log::Error("ProjectSceneChangeSystem: no arenas service, so the lobby can't show arena \"" + arenaId +
                             "\".");
        return;
    }
    if (changing_) {
        Halvoran::Log::Warning("ProjectSceneChangeSystem: arena \"" + arenaId +
                               "\" asked for while the background still changes; it is not shown.");
        return;
    }
    const auto arena = arenas->GetArenaData(arenaId);
    if (!arena) {
        Halvoran::Log::Error("ProjectSceneChangeSystem: no arena is configured, so the lobby can't show arena \"" +
                             arenaId + "\".");
        return;
    }
    // Set only after the checks that can still return, because Done is the one place that clears
    // it.
    changing_ = true;
    // The window is optional: without a UI service or a window the swap runs uncovered. Hold is
    // paired with the Release in Done.
    if (const auto ui = diContainer_->GetReference<Halvoran::UI::IUIService>()) {
        waitingWindow_ = UIExtensions::GetOrLoadWindow<WaitingWindow>(*ui);
        if (waitingWindow_) waitingWindow_->Hold(0.0F);
    }
    // The load starts only once the unload has called back, and its operation then takes the place
    // of the unload's in operation_. The callbacks capture this, hence the lifetime_ guard, and
    // their copy of the arena pointer keeps its data alive until the load has ended.
    operation_ = ArenaBackground::UnloadScene(arenaDataHolder->Data.SceneName, lifetime_.Guard([this, arena] {
        operation_ = ArenaBackground::LoadArenaScene(
            *arena, lifetime_.Guard([this, arena](::Engine::Scene* scene) { SceneLoaded(arena, scene != nullptr); }));
    }));
}

void ProjectSceneChangeSystem::SceneLoaded(const std::shared_ptr<const ArenaData>& arena, bool loaded) {
    // The holder is checked again because an Execute during the swap looks it up afresh and may
    // have left it null. A failed load skips the updates but still reaches Done, so the window is
    // released and later requests are accepted.
    if (loaded && arenaDataHolder) {
        // The registered holder stays: whoever keeps it sees the arena shown.
        arenaDataHolder->Data = *arena;
        if (const auto camera = diContainer_->GetReference<GameMainCameraController>())
            camera->SetClipping(arena->farClipPlane);
        SetupBalls();
    }
    Done();
}

// Fires an event instead of touching the stand itself. A missing service, or no event made from
// the equipped balls, leaves the stand as it is without failing the swap.
void ProjectSceneChangeSystem::SetupBalls() {
    const auto components = diContainer_->GetReference<ComponentsService>();
    const auto inventory = diContainer_->GetReference<Halvoran::GameBackend::IInventoryService>();
    if (!components || !inventory || !eventBus) return;
    if (auto spawn = ArenaBackground::EquippedBallsEvent(*components, *inventory)) eventBus->Fire(spawn);
}

void ProjectSceneChangeSystem::Done() {
    operation_ = nullptr;
    changing_ = false;
    if (waitingWindow_) waitingWindow_->Release();
    waitingWindow_ = nullptr;
}

}  // namespace Game
