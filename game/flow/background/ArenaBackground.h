#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/inventory/IInventoryService.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/events/ProjectEvents.h"
#include "game/services/equipment/ComponentsService.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Scene.h"

namespace Game {

// The background arena's scene work that the lobby's preview and the transition steps share.
// An arena is named two ways: stakes, requests and the preview name it by ArenaId, while its
// scene (and a bundle's key) is its SceneName; the first arena ships as "Arena1" in the scene
// "Arena_0". Arenas are compared by id; scenes are loaded, unloaded and asked for by scene name.
class ArenaBackground {
public:
    // The loaded scene, made the active one; null when the load failed (said in the log).
    using Loaded = std::function<void(::Engine::Scene*)>;

    // Loads the arena's scene beside the others: from its downloadable bundle (fetched first
    // when missing) when IsArenaFromBundle, else the built-in one. The operation, whose progress
    // a step may show; null when the load could not start (done has been told).
    static std::shared_ptr<::Engine::AsyncOperation> LoadArenaScene(const ArenaData& arena, Loaded done);
    // Unloads the scene of that name when one is loaded; done once it is gone, at once when
    // there was none. The operation, null when there was nothing to unload.
    static std::shared_ptr<::Engine::AsyncOperation> UnloadScene(const std::string& sceneName,
                                                                 std::function<void()> done);

    // The ball items' types, in the order of the stand's and the balls controller's lists.
    static constexpr const char* BallItemTypes[] = {"heavy_ball", "fast_ball", "accurate_ball"};

    // The first item of each ball type of an equipment list; an empty id for a type it lacks.
    static std::vector<std::string> BallIdsOf(const std::vector<ComponentsService::ComponentPtr>& equipment);

    // The equipped set's first heavy, fast and accurate balls for every slot of the stand; none
    // when the set has no components, and the stand keeps what it shows.
    static std::shared_ptr<PropsBallsSpawnEvent> EquippedBallsEvent(
        const ComponentsService& components, const Halvoran::GameBackend::IInventoryService& inventory);
};

}  // namespace Game
