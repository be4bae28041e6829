/*
 * Assembles the match's systems and fixes their order. The top constructor adds five group
 * objects, and each group builds its own systems in its constructor with the same bus, container
 * and context. Nothing here connects the systems directly: they meet through events on the bus and
 * through objects of the match's context, so their place in these lists matters as much as their
 * presence.
 */
#include "game/match/systems/GameSystemCascadeData.h"

#include "game/match/ai/GameAISendEmotesSystem.h"
#include "game/match/ai/GameAiSystems.h"
#include "game/match/ai/InitializeGameplayAiStateDataSystem.h"
#include "game/match/end/GameEndReportResultSystem.h"
#include "game/match/end/GameEndedReactSystem.h"
#include "game/match/systems/GameClearDiContainerSystem.h"
#include "game/match/systems/GameAddPointsStandardReactSystem.h"
#include "game/match/systems/GameArenaIntroCompletedReactSystem.h"
#include "game/match/systems/GameArenaIntroStartedReactSystem.h"
#include "game/match/systems/GameBallAutoChooseReactSystem.h"
#include "game/match/systems/GameBallChosenReactSystem.h"
#include "game/match/systems/GameBallGroundHitReactiveSystem.h"
#include "game/match/systems/GameBallHitPinReactiveSystem.h"
#include "game/match/systems/GameChangeStopTimeReactSystem.h"
#include "game/match/systems/GameCheckPossessionReactSystem.h"
#include "game/match/systems/GameClearPossessionStartedSystem.h"
#include "game/match/systems/GameDeinitializeOthersSystem.h"
#include "game/match/systems/GameDeinitializeUiSystem.h"
#include "game/match/systems/GameDisplayEmoteOrMessageSystem.h"
#include "game/match/systems/GamePossessionStartedReactSystem.h"
#include "game/match/systems/GameRoundStartedReactSystem.h"
#include "game/match/systems/GameSlowMotionReactSystem.h"
#include "game/match/systems/GameSpeedupTimersAfterPauseSystem.h"
#include "game/match/systems/GameStartChoosingBallReactSystem.h"
#include "game/match/systems/GameStartedReactSystem.h"
#include "game/match/systems/GameThrowEndedReactSystem.h"
#include "game/match/systems/GameThrowStartedReactSystem.h"
#include "game/match/systems/GameTurnEndedReactSystem.h"
#include "game/match/systems/GameTurnStartedReactSystem.h"
#include "game/match/systems/GameUpdateForceMeterReactiveSystem.h"
#include "game/match/systems/GameUpdateStateSystem.h"
#include "game/match/systems/InitializeGameplayBallDataSystem.h"
#include "game/match/systems/InitializeGameplayCameraSystem.h"
#include "game/match/systems/InitializeGameplayControllersSystem.h"
#include "game/match/systems/InitializeGameplayMatchDataSystem.h"
#include "game/match/systems/InitializeGameplayStateDataSystem.h"
#include "game/match/systems/InitializeGameplayStatsSystem.h"
#include "game/match/systems/InitializeGameplayTutorialDataSystem.h"
#include "game/match/tutorial/GameTutorialStepFinishedReactSystem.h"
#include "game/match/tutorial/GameTutorialStepUpdatedReactSystem.h"
#include "game/simulation/systems/GamePinHitPinReactiveSystem.h"
#include "game/simulation/systems/GameUpdateBallStateReactiveSystem.h"
#include "game/simulation/trajectory/GameUpdateCameraDirectionReactiveSystem.h"
#include "game/simulation/trajectory/GameUpdateTrajectoryReactiveSystem.h"

namespace Game {

// Each group is a temporary handed to Add, already filled by its own constructor. A new system
// therefore belongs in one of the groups below, chosen by when in a pass it must act, rather than
// here.
GameSystemCascadeData::GameSystemCascadeData(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                             Dalvo::DIContext diContext) {
    Add(GameInitializationSystems(eventBus, diContainer, diContext));
    // Begin, standard and end together make up the loop and must stay in this order: time stops
    // and the match's start come ahead of the turn logic, emotes and messages after it.
    Add(GameStateLoopBeginSystems(eventBus, diContainer, diContext));
    Add(GameStandardLoopSystems(eventBus, diContainer, diContext));
    Add(GameStateLoopEndSystems(eventBus, diContainer, diContext));
    Add(GameDeinitializationSystems(eventBus, diContainer, diContext));
}

// Sets up what the later groups fetch. GameThrowEndedReactSystem, for one, takes GameplayStateData
// in its Initialize and keeps the pointer; with a null there, its Execute returns early on every
// release.
GameInitializationSystems::GameInitializationSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                                     Dalvo::DIContext diContext) {
    Emplace<InitializeGameplayMatchDataSystem>(eventBus, diContainer, diContext);
    Emplace<InitializeGameplayStateDataSystem>(eventBus, diContainer, diContext);
    Emplace<InitializeGameplayBallDataSystem>(eventBus, diContainer, diContext);
    Emplace<InitializeGameplayCameraSystem>(eventBus, diContainer, diContext);
    Emplace<InitializeGameplayTutorialDataSystem>(eventBus, diContainer, diContext);
    // Stands after the match, state, ball, camera and tutorial entries and before the opponent's
    // and the statistics' ones, so moving it changes what is ready at its turn.
    Emplace<InitializeGameplayControllersSystem>(eventBus, diContainer, diContext);
    Emplace<InitializeGameplayAiStateDataSystem>(eventBus, diContainer, diContext);
    Emplace<InitializeGameplayStatsSystem>(eventBus, diContainer, diContext);
}

GameStateLoopBeginSystems::GameStateLoopBeginSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                                     Dalvo::DIContext diContext) {
    Emplace<GameChangeStopTimeReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameSlowMotionReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameSpeedupTimersAfterPauseSystem>(eventBus, diContainer, diContext);
    Emplace<GameClearPossessionStartedSystem>(eventBus, diContainer, diContext);
    // Its last step fires GameArenaIntroStartedEvent, so it stands ahead of the two intro systems
    // and the list reads in the order of the events.
    Emplace<GameStartedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameArenaIntroStartedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameArenaIntroCompletedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameEndReportResultSystem>(eventBus, diContainer, diContext);
}

// The first entries follow the course of a turn, from possession and round through choosing and
// throwing to the points and the match's end. A system whose event did not come has nothing to do:
// GameThrowEndedReactSystem, for example, returns on an empty list.
GameStandardLoopSystems::GameStandardLoopSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                                 Dalvo::DIContext diContext) {
    Emplace<GameTutorialStepUpdatedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameTutorialStepFinishedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GamePossessionStartedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameRoundStartedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameTurnStartedReactSystem>(eventBus, diContainer, diContext);
    // The turn's serial rises in this system, which stands ahead of the throw's systems. Work that
    // a throw wrapped in ThisTurnOnly during an earlier turn is stale from then on.
    Emplace<GameStartChoosingBallReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameBallChosenReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameThrowStartedReactSystem>(eventBus, diContainer, diContext);
    // Sets the ball-animation phase and its timer and fills the release record, ahead of the
    // entries for the turn's end and the points.
    Emplace<GameThrowEndedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameTurnEndedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameAddPointsStandardReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameCheckPossessionReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameEndedReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameUpdateStateSystem>(eventBus, diContainer, diContext);
    // A nested group built from the same three arguments: the opponent's systems take this one
    // place in the loop, after the state update and before the automatic ball choice.
    Add(GameAiSystems(eventBus, diContainer, diContext));
    Emplace<GameBallAutoChooseReactSystem>(eventBus, diContainer, diContext);
    // From here down come the simulation's reactions: the path, the camera's direction, the ball's
    // state, the hits and the force meter.
    Emplace<GameUpdateTrajectoryReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameUpdateCameraDirectionReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameUpdateBallStateReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameBallHitPinReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GamePinHitPinReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameBallGroundHitReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameUpdateForceMeterReactiveSystem>(eventBus, diContainer, diContext);
}

// The attributes only keep the compiler quiet should a parameter go unused, and they change
// nothing about how the systems are built.
GameStateLoopEndSystems::GameStateLoopEndSystems([[maybe_unused]] Dalvo::IEventBus* eventBus,
                                                 [[maybe_unused]] Dalvo::IDIContainer* diContainer,
                                                 [[maybe_unused]] Dalvo::DIContext diContext) {
    Emplace<GameAISendEmotesSystem>(eventBus, diContainer, diContext);
    Emplace<GameDisplayEmoteOrMessageSystem>(eventBus, diContainer, diContext);
}

// Tear-down has a group of its own, apart from the loop groups, so nothing that reacts during play
// belongs in it.
GameDeinitializationSystems::GameDeinitializationSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                                         Dalvo::DIContext diContext) {
    Emplace<GameClearDiContainerSystem>(eventBus, diContainer, diContext);
    Emplace<GameDeinitializeUiSystem>(eventBus, diContainer, diContext);
    Emplace<GameDeinitializeOthersSystem>(eventBus, diContainer, diContext);
}

}  // namespace Game
