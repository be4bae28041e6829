/*
 * Replaces the lobby's arena with the one named by the start request found in the event collector.
 * PerformStep removes the menu character and decides whether a swap is needed; if so, the unload's
 * callback starts the load, and the load's callback sets mapLoaded, which ends the step. Members
 * carry the arena's id and data from one callback to the next.
 */
#include "game/flow/background/TransitionReloadBackgroundLoaderCommand.h"

#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/flow/background/ArenaBackground.h"
#include "game/framework/bus/EventCollector.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {

TransitionReloadBackgroundLoaderCommand::TransitionReloadBackgroundLoaderCommand(Dalvo::IDIContainer* container,
                                                                                 Dalvo::IEventBus* bus)
    : LoaderStep(bus), diContainer(container) {}

void TransitionReloadBackgroundLoaderCommand::PerformStep() {
    if (!diContainer) return;
    // Comes before the checks on the arena, so the menu character goes even when the background
    // stays. The local pointer keeps the controller alive until it has left the container.
    if (const auto menuCharacter = diContainer->GetReference<CharacterControllerBase>()) {
        ::Engine::Object::Destroy(&menuCharacter->GetGameObject());
        diContainer->Unregister<CharacterControllerBase>();
    }
    arenaDataHolder = diContainer->GetReference<LoadedArenaDataHolder>();
    const auto collector = diContainer->GetReference<Dalvo::EventCollector>();
    const auto request = collector ? collector->GetFirstEventWithType<StartGameRequestEvent>() : nullptr;
    if (!request || !arenaDataHolder) {
        Halvoran::Log::Error("TransitionReloadBackgroundLoaderCommand: no start request or no loaded arena; the "
                             "background stays.");
        mapLoaded = true;
        return;
    }
    // Requests name arenas by id, which for the first arena is not its scene's name.
    if (request->ArenaId == arenaDataHolder->Data.ArenaId) {
        mapLoaded = true;
        return;
    }
    // Kept in a member because the load begins in a later callback, when the request is no longer
    // at hand.
    arenaToLoadId = request->ArenaId;
    UnloadOldBackground();
}

void TransitionReloadBackgroundLoaderCommand::UnloadOldBackground() {
    sceneUnloadOperation = ArenaBackground::UnloadScene(arenaDataHolder->Data.SceneName, lifetime_.Guard([this] {
        // Set before the load starts, as it moves GetProgress to its second half. With no scene to
        // unload this callback runs at once, inside the call.
        oldMapUnloaded = true;
        LoadNewBackground();
    }));
}

void TransitionReloadBackgroundLoaderCommand::LoadNewBackground() {
    const auto arenas = diContainer->GetReference<Services::ArenasManagementService>();
    newArenaData = arenas ? arenas->GetArenaData(arenaToLoadId) : nullptr;
    if (!newArenaData) {
        Halvoran::Log::Error("TransitionReloadBackgroundLoaderCommand: no arena to load for \"" + arenaToLoadId + "\".");
        return;
    }
    sceneLoadOperation = ArenaBackground::LoadArenaScene(
        *newArenaData, lifetime_.Guard([this](::Engine::Scene* scene) { SceneLoadCompleted(scene != nullptr); }));
    diContainer->Unregister<LoadedArenaDataHolder>();
    auto holder = std::make_shared<LoadedArenaDataHolder>();
    holder->Data = *newArenaData;
    diContainer->Register(holder);
}

void TransitionReloadBackgroundLoaderCommand::SceneLoadCompleted(bool loaded) {
    // A scene that did not load holds the transition: the match has no lane to play on.
    if (!loaded) return;
    mapLoaded = true;
    if (const auto arenas = diContainer->GetReference<Services::ArenasManagementService>())
        arenas->SetLastLoadedArenaId(newArenaData->ArenaId);
    if (const auto camera = diContainer->GetReference<GameMainCameraController>())
        camera->SetClipping(newArenaData->farClipPlane);
    // arenaDataHolder is still the holder found in PerformStep, not the one registered by
    // LoadNewBackground.
    arenaDataHolder->Data = *newArenaData;
}

float TransitionReloadBackgroundLoaderCommand::GetProgress() {
    if (mapLoaded) return 1.0F;
    if (!oldMapUnloaded) return sceneUnloadOperation ? sceneUnloadOperation->Progress() * 0.5F : 0.0F;
    // An unload at 0.4 shows 0.2, and a built-in scene's load at 0.4 shows 0.7. A bundle arena
    // stays at 0.5 for its whole load and jumps to 1 with mapLoaded.
    if (!sceneLoadOperation || (newArenaData && newArenaData->IsArenaFromBundle)) return 0.5F;
    return 0.5F + sceneLoadOperation->Progress() * 0.5F;
}

}  // namespace Game
