#include "game/flow/starters/MatchmakingSystems.h"

#include "game/flow/starters/AccuracyTutorialMatchStartHandlerSystem.h"
#include "game/flow/starters/FirstMatchStartHandlerSystem.h"
#include "game/flow/starters/LocalCoopStartHandlerSystem.h"
#include "game/flow/starters/MatchmakingCancelHandlerSystem.h"
#include "game/flow/starters/MatchmakingStartHandlerSystem.h"
#include "game/flow/starters/PracticeStartHandlerSystem.h"
#include "game/flow/starters/SkillshotStartHandlerReactSystem.h"

namespace Game {

MatchmakingSystems::MatchmakingSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer) {
    Emplace<MatchmakingStartHandlerSystem>(eventBus, diContainer);
    Emplace<MatchmakingCancelHandlerSystem>(eventBus, diContainer);
    Emplace<FirstMatchStartHandlerSystem>(eventBus, diContainer);
    Emplace<PracticeStartHandlerSystem>(eventBus, diContainer);
    Emplace<LocalCoopStartHandlerSystem>(eventBus, diContainer);
    // The tutorial match of the first scenario comes here, with the tutorials.
    Emplace<AccuracyTutorialMatchStartHandlerSystem>(eventBus, diContainer);
    Emplace<SkillshotStartHandlerReactSystem>(eventBus, diContainer);
}

}  // namespace Game
