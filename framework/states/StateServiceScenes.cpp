/*
 * Keeps the engine's loaded scenes in step with the scenes that states need. LockScenes and
 * ReleaseScenes change only the records in requiredScenes_; UpdateScenes later compares those
 * records with the engine, unloads what is unlocked and then loads what is locked. LoadNewScenes
 * joins locking and updating and chooses the active scene. UpdateScenes suspends while it works,
 * so runs can overlap; they share scenesLoading_ and scenesUnloading_ to leave each other's scenes
 * alone.
 */
#include "framework/states/StateService.h"

#include <algorithm>

#include "framework/framehost/WaitForSceneLoad.h"
#include "framework/framehost/WaitForSceneUnload.h"
#include "framework/logging/Log.h"
#include "platform/engine/SceneManager.h"

namespace Halvoran::States {

namespace {

// Routines are made in a statement of their own and then awaited: g++ 12 can destroy the
// temporaries of an argument list inside a co_await expression twice.

template <typename Wait>
Routine AwaitWithProgress(Wait& wait, std::shared_ptr<CumulativeProgress> progress) {
    // The subscription has to live until the wait ends, so it is a named local of the routine. The
    // handler holds its own reference to the progress object, while `wait` is only borrowed: the
    // caller must keep it alive until this routine has finished.
    const auto progressing = wait.ProgressChangedTo().Subscribe([progress](float value) { progress->SetProgress(value); });
    co_await wait;
}

}  // namespace

// The position in the list becomes the load priority: {"A", "B"} gives A 0 and B 1. A scene that
// is locked again keeps its record but takes the newest position. Nothing is loaded until
// UpdateScenes runs.
void StateService::LockScenes(const std::vector<std::string>& scenes) {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto& record = requiredScenes_[scenes[i]];
        if (!record) record = std::make_unique<SceneLoadData>(scenes[i]);
        record->lastAssignedPriority = static_cast<std::int32_t>(i);
        record->semaphore.Raise();
    }
}

// The counterpart of LockScenes, to be called with the same list. The record stays in the map
// after its release, and the scene itself stays loaded until an UpdateScenes finds it unlocked.
void StateService::ReleaseScenes(const std::vector<std::string>& scenes) {
    for (const auto& scene : scenes) {
        auto found = requiredScenes_.find(scene);
        if (found == requiredScenes_.end()) {
            Log::InfoFormat("Can't release '{0}' scene since it doesn't belong to required scenes in StateService.",
                            scene);
            continue;
        }
        found->second->ResetPriority();
        found->second->semaphore.Release();
    }
}

// Null for a scene that was never locked. A record that is found may be unlocked, because
// releasing does not remove it.
const SceneLoadData* StateService::FindSceneRecord(const std::string& sceneName) const {
    auto found = requiredScenes_.find(sceneName);
    return found == requiredScenes_.end() ? nullptr : found->second.get();
}

// Without a list nothing new is locked, and the run only catches up with locks taken earlier. With
// two scenes, index 1 activates the second, -1 keeps the active scene, and 2 logs an error and
// keeps it too.
Routine StateService::LoadNewScenes(std::optional<std::vector<std::string>> scenes, int activeSceneIndex) {
    if (scenes) LockScenes(*scenes);
    std::string sceneToActivate = ::Engine::SceneManager::GetActiveScene().Name();
    if (scenes && activeSceneIndex >= 0 && !scenes->empty()) {
        if (static_cast<std::size_t>(activeSceneIndex) < scenes->size()) {
            sceneToActivate = (*scenes)[static_cast<std::size_t>(activeSceneIndex)];
        } else {
            Log::ErrorFormat("Active scene index {0} is outside the {1} scenes of the state; the active scene stays.",
                             activeSceneIndex, scenes->size());
        }
    }
    {
        Routine step = UpdateScenes(false, sceneToActivate);
        co_await step;
    }
    // An empty name can't be looked up as a scene to activate, so the framework's scene takes that
    // role.
    if (sceneToActivate.empty()) ::Engine::SceneManager::SetActiveScene(FrameworkScene());
}

// The progress is split into 0.4 for unloading, 0.2 for the memory step and 0.4 for loading, which
// adds up to 1. Unloading comes first, so that old scenes are gone before new ones are added.
Routine StateService::UpdateScenes(bool releaseMemoryAfterUnloading, std::optional<std::string> sceneNameToActivate) {
    auto operation = operationsProgressTracker_->RegisterOperation();
    const std::string frameworkSceneName = FrameworkScene().Name();

    // The names are copied out before anything is awaited, because another routine may lock scenes
    // and so change requiredScenes_ while this one is suspended.
    std::vector<std::string> toUnload;
    for (const auto& [name, record] : requiredScenes_) {
        // The framework's scene is never unloaded, whatever its record says; it also serves as the
        // fallback active scene below.
        if (name == frameworkSceneName || record->semaphore.IsLocked()) continue;
        if (scenesUnloading_.count(name)) continue;
        if (!::Engine::SceneManager::GetSceneByName(name)) continue;
        toUnload.push_back(name);
    }

    auto unloading = operation->StartSubprogress(0.4f);
    const std::string activeName = ::Engine::SceneManager::GetActiveScene().Name();
    // The active scene is about to go, so the framework's scene takes over and one frame passes
    // before the first unload starts.
    if (std::find(toUnload.begin(), toUnload.end(), activeName) != toUnload.end()) {
        ::Engine::SceneManager::SetActiveScene(FrameworkScene());
        co_await NextFrame{};
    }
    for (const auto& name : toUnload) {
        if (name.empty()) continue;
        Log::InfoFormat("Unloading scene '{0}'", name);
        // Four scenes get 0.25 of the unloading share each. The division is reached only inside
        // the loop, so the size is not zero here.
        auto sceneProgress = unloading->StartSubprogress(1.0f / static_cast<float>(toUnload.size()));
        // Marked before the first suspension, so that an overlapping run skips this scene, and
        // unmarked as soon as the wait is over.
        scenesUnloading_.insert(name);
        {
            // The wait is declared outside the block of the routine that refers to it, so the
            // routine is destroyed first.
            WaitForSceneUnload wait(name);
            {
                Routine step = AwaitWithProgress(wait, sceneProgress);
                co_await step;
            }
        }
        scenesUnloading_.erase(name);
        unloading->FinishSubprogress();
    }
    operation->FinishSubprogress();

    if (releaseMemoryAfterUnloading && !toUnload.empty()) {
        Routine step = TryFreeMemory();
        co_await step;
    }
    // This share is added whether or not memory was freed, so the total does not depend on the
    // flag.
    AddProgress(operation, 0.2f);

    struct SceneToLoad {
        std::string name;
        std::int32_t priority;
    };
    std::vector<SceneToLoad> toLoad;
    // The records are read again here, after the unloading was awaited, so locks taken or released
    // in the meantime count.
    for (const auto& [name, record] : requiredScenes_) {
        if (record->semaphore.IsUnlocked()) continue;
        // One that another reconciliation is loading right now is not loaded a second time.
        if (scenesLoading_.count(name)) continue;
        if (::Engine::SceneManager::GetSceneByName(name)) continue;
        toLoad.push_back({name, record->lastAssignedPriority});
    }
    // Lower list positions load first. When two lists are locked, both first scenes come before
    // both second ones; equal priorities keep the order in which the map gave them.
    std::stable_sort(toLoad.begin(), toLoad.end(),
                     [](const SceneToLoad& a, const SceneToLoad& b) { return a.priority < b.priority; });

    auto loading = operation->StartSubprogress(0.4f);
    // Covers a scene that is loaded already. One that still has to load is activated in the loop
    // below, right after its own load.
    if (sceneNameToActivate) {
        if (auto* scene = ::Engine::SceneManager::GetSceneByName(*sceneNameToActivate)) {
            ::Engine::SceneManager::SetActiveScene(*scene);
        }
    }
    for (const auto& scene : toLoad) {
        if (scene.name.empty()) {
            Log::Warning("Core is unable to load the scene since its name is empty.");
            continue;
        }
        Log::InfoFormat("Loading scene '{0}' additively.", scene.name);
        auto sceneProgress = loading->StartSubprogress(1.0f / static_cast<float>(toLoad.size()));
        scenesLoading_.insert(scene.name);
        {
            WaitForSceneLoad wait(scene.name, ::Engine::LoadSceneMode::Additive);
            {
                Routine step = AwaitWithProgress(wait, sceneProgress);
                co_await step;
            }
        }
        scenesLoading_.erase(scene.name);
        if (sceneNameToActivate && scene.name == *sceneNameToActivate) {
            if (auto* loaded = ::Engine::SceneManager::GetSceneByName(scene.name)) {
                ::Engine::SceneManager::SetActiveScene(*loaded);
            }
        }
        loading->FinishSubprogress();
    }
    // The needed scenes that another reconciliation is still loading are waited for, so that
    // this one ends with every locked scene loaded, as a caller expects.
    WaitWhile othersLoading([this] {
        // The names this run loaded are already erased from the set, so it doesn't wait for
        // itself. A scene that was released while it loads doesn't hold the run up either.
        return std::any_of(scenesLoading_.begin(), scenesLoading_.end(), [this](const std::string& name) {
            auto found = requiredScenes_.find(name);
            return found != requiredScenes_.end() && found->second->semaphore.IsLocked();
        });
    });
    co_await othersLoading;
    operation->FinishSubprogress();

    // Subscribers hear only of runs that had something to load; a run that just unloads scenes
    // stays silent.
    if (!toLoad.empty()) scenesWereUpdated_.Invoke();
    operationsProgressTracker_->UnregisterOperation(operation);
}

// Spans three frames, with the canvas clean-up after the first. Without a UI service the clean-up
// is skipped and the frames still pass.
Routine StateService::TryFreeMemory() {
    co_await NextFrame{};
    if (auto ui = environment_.uiService()) ui->CleanUpCanvases();
    // The engine stand-in keeps no unreferenced resources or collectable memory of its own;
    // the frames are kept so that callers see the same timing.
    co_await NextFrame{};
    co_await NextFrame{};
}
}  // namespace Halvoran::States
