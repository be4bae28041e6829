/*
 * Passes each tutorial request to the shared starter and marks it destroyed, even when no match
 * could start.
 */
#include "game/flow/starters/TutorialMatchStartHandlerSystem.h"

namespace Game {

void TutorialMatchStartHandlerSystem::Execute(Events& events) {
    for (const auto& tutorialEvent : events) {
        starter_.Start(eventBus, TutorialArenaIndex, OpponentEquipmentVenue, "TutorialMatchStartHandlerSystem");
        tutorialEvent->IsDestroyed = true;
    }
}

}  // namespace Game
