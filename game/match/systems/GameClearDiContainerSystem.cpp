/*
 * Takes a finished match out of the container in three steps: the context holder goes, then the
 * game objects behind the match's components, then the context itself. The clearing must come
 * last, because the components are found through that same context and could no longer be listed
 * after it.
 */
#include "game/match/systems/GameClearDiContainerSystem.h"

#include "game/data/matchstate/GameplayMatchData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {

GameClearDiContainerSystem::GameClearDiContainerSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer,
                                                       Dalvo::DIContext diContext)
    : diContainer_(diContainer), diContext_(diContext) {}

void GameClearDiContainerSystem::TearDown() {
    if (!diContainer_) return;
    // Only while the holder names this match: the next match's may have taken its place.
    if (auto holder = diContainer_->GetReference<GameplayContextsHolder>(); holder && holder->GameContext.Key() == diContext_.Key())
        diContainer_->Unregister<GameplayContextsHolder>();
    for (const auto& component : diContainer_->GetReferences<::Engine::Component>(diContext_)) {
        // Null and already destroyed components are passed over, so the game object is asked only
        // of a live one.
        if (component && !component->IsDestroyed()) ::Engine::Object::Destroy(&component->GetGameObject());
    }
    diContainer_->ClearContext(diContext_);
}

}  // namespace Game
