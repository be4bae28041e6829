/*
 * Starts one tutorial match for each request through the shared starter, then marks the request
 * destroyed so it isn't handled again.
 */
#include "game/flow/starters/AccuracyTutorialMatchStartHandlerSystem.h"

namespace Game {

void AccuracyTutorialMatchStartHandlerSystem::Execute(Events& events) {
    for (const auto& tutorialEvent : events) {
        starter_.Start(eventBus, TutorialArenaIndex, OpponentEquipmentVenue, "AccuracyTutorialMatchStartHandlerSystem");
        tutorialEvent->IsDestroyed = true;
    }
}

}  // namespace Game
