#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "platform/engine/AsyncOperation.h"

namespace Game {

class WaitingWindow;

// The lobby's arena preview: swaps the background scene to the arena the lobby browses to,
// behind the waiting window, and fills the new arena's stand with the equipped balls. A preview
// is not a visit: the stored last loaded arena stays what the last match or lobby load left.
class ProjectSceneChangeSystem final : public Dalvo::ReactiveSystem<ProjectSceneChangeEvent> {
public:
    using Dalvo::ReactiveSystem<ProjectSceneChangeEvent>::Execute;

    ProjectSceneChangeSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer);

    // A swap still under way: its scene operations have not all finished.
    bool IsChangingScene() const { return changing_; }

protected:
    // The last request of the pass counts; a preview of the arena shown does nothing.
    void Execute(Events& events) override;

private:
    void LoadNewBackground(const std::string& arenaId);
    void SceneLoaded(const std::shared_ptr<const ArenaData>& arena, bool loaded);
    void SetupBalls();
    void Done();

    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<WaitingWindow> waitingWindow_;
    std::shared_ptr<::Engine::AsyncOperation> operation_;
    bool changing_ = false;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
