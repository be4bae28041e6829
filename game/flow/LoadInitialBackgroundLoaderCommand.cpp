/*
 * Loads the last loaded arena's scene as the menu's background and, once that scene is active,
 * publishes the arena's data in the container. PerformStep picks the arena and starts
 * LoadSceneAsync on the frame host; the routine polls the load frame by frame and passes the
 * outcome to Finish. mapLoaded_ is cleared at the start and set again even when the container, the
 * arena, the host or the scene is missing.
 */
#include "game/flow/LoadInitialBackgroundLoaderCommand.h"

#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/DownloadableBundles.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Game {

LoadInitialBackgroundLoaderCommand::~LoadInitialBackgroundLoaderCommand() {
    // The routine uses this object's members, so it must not be resumed after the object is gone.
    if (frameHost_ && routine_) frameHost_->StopRoutine(routine_);
}

void LoadInitialBackgroundLoaderCommand::PerformStep() {
    mapLoaded_ = false;
    if (!diContainer_) {
        mapLoaded_ = true;
        return;
    }
    const auto arenas = diContainer_->GetReference<Services::ArenasManagementService>();
    const auto arena = arenas ? arenas->GetArenaData(arenas->GetLastLoadedArenaId()) : nullptr;
    frameHost_ = diContainer_->GetReference<Halvoran::Engine::IFrameHostService>();
    if (!arena || !frameHost_) {
        Halvoran::Log::Warning("LoadInitialBackgroundLoaderCommand: there is no arena to show or no frame host; the menu "
                             "has no background arena.");
        mapLoaded_ = true;
        return;
    }
    // Kept as a copy because the routine and Finish read it in later frames, when the local
    // pointer no longer exists.
    lastArenaData_ = *arena;
    routine_ = frameHost_->StartRoutine(LoadSceneAsync());
}

Halvoran::Routine LoadInitialBackgroundLoaderCommand::LoadSceneAsync() {
    const std::string sceneName = lastArenaData_.SceneName;
    bool loaded = false;
    if (lastArenaData_.IsArenaFromBundle) {
        const auto operation = ::Engine::DownloadableBundles::LoadSceneAsync(sceneName);
        while (!operation->IsDone()) co_await Halvoran::NextFrame{};
        loaded = operation->Succeeded();
        if (!loaded) Halvoran::Log::Error("LoadInitialBackgroundLoaderCommand: " + operation->Error());
    } else {
        // Additive loading leaves the scenes already open in place. A null operation counts as a
        // failed load.
        const auto operation = ::Engine::SceneManager::LoadSceneAsync(sceneName, ::Engine::LoadSceneMode::Additive);
        if (operation)
            while (!operation->IsDone()) co_await Halvoran::NextFrame{};
        loaded = operation != nullptr;
    }
    ::Engine::Scene* scene = loaded ? ::Engine::SceneManager::GetSceneByName(sceneName) : nullptr;
    if (!scene) Halvoran::Log::Error("LoadInitialBackgroundLoaderCommand: the scene \"" + sceneName + "\" did not load.");
    // A null scene short-circuits to false, so Finish publishes nothing but still ends the step.
    Finish(scene && ::Engine::SceneManager::SetActiveScene(*scene));
}

void LoadInitialBackgroundLoaderCommand::Finish(bool sceneActive) {
    if (sceneActive) {
        // The previous arena's holder is taken out first, so that lookups find the new arena's
        // data.
        diContainer_->Unregister<LoadedArenaDataHolder>();
        auto holder = std::make_shared<LoadedArenaDataHolder>();
        holder->Data = lastArenaData_;
        diContainer_->Register(holder);
        // The camera is there only if it was registered earlier, as
        // InitializeMainCameraLoaderCommand does; otherwise the clipping is left alone.
        if (const auto camera = diContainer_->GetReference<GameMainCameraController>())
            camera->SetClipping(lastArenaData_.farClipPlane);
    }
    mapLoaded_ = true;
}

}  // namespace Game
