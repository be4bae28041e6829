/*
 * Fills the cascade in its constructor, handing every starter the same bus and the same container.
 * The Emplace calls set the order the starters run in, so moving a line moves that starter's turn
 * within a pass.
 */
#include "game/flow/starters/MatchmakingSystems.h"

#include "game/flow/starters/AccuracyTutorialMatchStartHandlerSystem.h"
#include "game/flow/starters/FirstMatchStartHandlerSystem.h"
#include "game/flow/starters/LocalCoopStartHandlerSystem.h"
#include "game/flow/starters/MatchmakingCancelHandlerSystem.h"
#include "game/flow/starters/MatchmakingStartHandlerSystem.h"
#include "game/flow/starters/PracticeStartHandlerSystem.h"
#include "game/flow/starters/SkillshotStartHandlerReactSystem.h"
#include "game/flow/starters/TutorialMatchStartHandlerSystem.h"

namespace Game {

MatchmakingSystems::MatchmakingSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer) {
    Emplace<MatchmakingStartHandlerSystem>(eventBus, diContainer);
    Emplace<MatchmakingCancelHandlerSystem>(eventBus, diContainer);
    // The ranked starter marks a first match's event handled too; this one still gathers that
    // event for itself.
    Emplace<FirstMatchStartHandlerSystem>(eventBus, diContainer);
    Emplace<PracticeStartHandlerSystem>(eventBus, diContainer);
    Emplace<LocalCoopStartHandlerSystem>(eventBus, diContainer);
    Emplace<TutorialMatchStartHandlerSystem>(eventBus, diContainer);
    Emplace<AccuracyTutorialMatchStartHandlerSystem>(eventBus, diContainer);
    Emplace<SkillshotStartHandlerReactSystem>(eventBus, diContainer);
}

}  // namespace Game
