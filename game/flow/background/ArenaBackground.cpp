/*
 * Loads and unloads arena scenes and picks the balls out of an equipment set, holding no state of
 * its own. Both scene calls report through a callback: it runs from the engine operation's
 * completion, or before the call returns when there is no operation to wait for. A caller that
 * replaces one arena with another therefore starts the load inside the unload's callback.
 */
#include "game/flow/background/ArenaBackground.h"

#include <algorithm>
#include <utility>

#include "framework/logging/Log.h"
#include "platform/engine/DownloadableBundles.h"
#include "platform/engine/SceneManager.h"

namespace Game {

std::shared_ptr<::Engine::AsyncOperation> ArenaBackground::LoadArenaScene(const ArenaData& arena, Loaded done) {
    std::shared_ptr<::Engine::AsyncOperation> operation;
    std::shared_ptr<::Engine::BundleLoadOperation> bundleLoad;
    // bundleLoad keeps the derived type for the handler, which asks it for Succeeded and Error;
    // operation holds the same object as its base, so both kinds of arena share the code below.
    // For a built-in scene bundleLoad stays null.
    if (arena.IsArenaFromBundle) {
        bundleLoad = ::Engine::DownloadableBundles::LoadSceneAsync(arena.SceneName);
        operation = bundleLoad;
    } else {
        operation = ::Engine::SceneManager::LoadSceneAsync(arena.SceneName, ::Engine::LoadSceneMode::Additive);
    }
    if (!operation) {
        Halvoran::Log::Error("ArenaBackground: the scene \"" + arena.SceneName + "\" of arena \"" + arena.ArenaId +
                             "\" can't be loaded.");
        if (done) done(nullptr);
        return nullptr;
    }
    // The operation raises its completion once; the handler goes with it.
    operation->Completed() += [sceneName = arena.SceneName, bundleLoad, done = std::move(done)](::Engine::AsyncOperation&) {
        ::Engine::Scene* scene = ::Engine::SceneManager::GetSceneByName(sceneName);
        if (bundleLoad && !bundleLoad->Succeeded())
            Halvoran::Log::Error("ArenaBackground: the scene \"" + sceneName + "\" did not load from its bundle: " +
                                 bundleLoad->Error());
        // The scene becomes the active one before done runs, so the callback already works in it.
        if (scene) ::Engine::SceneManager::SetActiveScene(*scene);
        if (done) done(scene);
    };
    return operation;
}

std::shared_ptr<::Engine::AsyncOperation> ArenaBackground::UnloadScene(const std::string& sceneName,
                                                                        std::function<void()> done) {
    auto operation = ::Engine::SceneManager::GetSceneByName(sceneName)
                         ? ::Engine::SceneManager::UnloadSceneAsync(sceneName)
                         : nullptr;
    // No loaded scene and an unload that did not start end alike: done runs here, before the
    // caller has received the returned null.
    if (!operation) {
        if (done) done();
        return nullptr;
    }
    operation->Completed() += [done = std::move(done)](::Engine::AsyncOperation&) {
        if (done) done();
    };
    return operation;
}

std::shared_ptr<PropsBallsSpawnEvent> ArenaBackground::EquippedBallsEvent(
    const ComponentsService& components, const Halvoran::GameBackend::IInventoryService& inventory) {
    const auto* set = inventory.GetCurrentEquippedSet();
    const auto equipment = set ? components.GetComponents(*set) : std::nullopt;
    if (!equipment || equipment->empty()) return nullptr;
    auto spawn = std::make_shared<PropsBallsSpawnEvent>();
    spawn->ballsNames = BallIdsOf(*equipment);
    return spawn;
}

std::vector<std::string> ArenaBackground::BallIdsOf(const std::vector<ComponentsService::ComponentPtr>& equipment) {
    std::vector<std::string> ids;
    for (const char* type : BallItemTypes) {
        const auto item = std::ranges::find_if(equipment, [type](const auto& c) { return c && c->Type() == type; });
        // A type that is not found still takes its place, so an id's position tells its type.
        // Equipment holding just a fast ball "f1" gives {"", "f1", ""}.
        ids.push_back(item == equipment.end() ? std::string() : (*item)->ItemId());
    }
    return ids;
}

}  // namespace Game
