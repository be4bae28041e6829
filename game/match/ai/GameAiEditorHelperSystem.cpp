/*
 * Polls five function keys each frame and fires the matching opponent event on the bus, leaving
 * the action itself to whoever handles the event.
 */
#include "game/match/ai/GameAiEditorHelperSystem.h"

#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "platform/engine/Input.h"

namespace Game {

GameAiEditorHelperSystem::GameAiEditorHelperSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                   Dalvo::DIContext diContext)
    : MatchContextLookup(diContainer, diContext), bus_(bus) {}

void GameAiEditorHelperSystem::Initialize() { tutorialData_ = FromMatch<GameplayTutorialData>(); }

void GameAiEditorHelperSystem::Execute() {
    // The flag is read every frame, so a change takes effect at once; without tutorial data the
    // keys stay active.
    if (!bus_ || (tutorialData_ && tutorialData_->IsTutorial)) return;
    using ::Engine::Input;
    using ::Engine::KeyCode;
    // Separate tests, not a chain: keys pressed in the same frame all fire, in order from F1 to
    // F5.
    if (Input::GetKeyDown(KeyCode::F1)) bus_->Fire<GameAiPickupBallEvent>();
    if (Input::GetKeyDown(KeyCode::F2)) bus_->Fire<GameAiPositionBallEvent>();
    if (Input::GetKeyDown(KeyCode::F3)) bus_->Fire<GameAiRotateBallEvent>();
    if (Input::GetKeyDown(KeyCode::F4)) bus_->Fire<GameAiThrowBallEvent>();
    if (Input::GetKeyDown(KeyCode::F5)) bus_->Fire<GameAiReleaseBallEvent>();
}

}  // namespace Game
