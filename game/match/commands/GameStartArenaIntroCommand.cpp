/*
 * Plays the arena's opening flight with two cameras: the main one is switched off and posed, the
 * intro one flies, and Land swaps them back. PerformCommand marks the match state as INTRO, then
 * picks the pose and the flight from the arena data, the tutorial scenario and the gameplay
 * parameters. Land is the single end of both the flight and the case without one.
 */
#include "game/match/commands/GameStartArenaIntroCommand.h"

#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/intro/GameIntroCameraController.h"

namespace Game {

namespace {

// The main camera outlives the matches and is the scene's one when the match names none.
GameMainCameraController* MainCamera(const std::shared_ptr<GameMainCameraController>& named) {
    return named ? named.get() : GameMainCameraController::Instance().Get();
}

}  // namespace

GameStartArenaIntroCommand::GameStartArenaIntroCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                       Dalvo::DIContext diContext)
    : MatchCommand(bus, diContainer, diContext) {
    // Without the provider parameters_ stays null, and the intro then treats auto pick-up as off.
    if (const auto configs = FromMatch<GameplayConfigsProviderService>()) parameters_ = configs->GameplayParameters();
}

void GameStartArenaIntroCommand::PerformCommand() {
    if (const auto stateData = FromMatch<GameplayStateData>()) stateData->gameplayStates = GameplayStates::INTRO;
    const auto arena = FromMatch<LoadedArenaDataHolder>();
    const auto intro = FromMatch<GameIntroCameraController>();
    // With no flight to wait for, landing at once still raises the completed event and frees the
    // queue.
    if (!intro || !arena) {
        Land();
        return;
    }
    const ArenaData& data = arena->Data;
    // The accuracy tutorial lands facing the pins, where its demonstration throw goes.
    const auto tutorial = FromMatch<GameplayTutorialData>();
    const bool accuracy =
        tutorial && tutorial->IsCurrentScenario(Services::TutorialProgressionService::AccuracyScenarioId);
    if (auto* camera = MainCamera(FromMatch<GameMainCameraController>())) {
        camera->Disable();
        camera->StopIdleAnimation();
        // The accuracy scenario wins over auto pick-up. Only the auto pick-up pose sets a field of
        // view; the other two leave it as it is.
        if (accuracy) {
            camera->SetPosAndRot(data.CamPositionAccuracy, data.CamRotationAccuracy);
        } else if (parameters_ && parameters_->AutoPickup) {
            camera->SetPosAndRot(data.CamPosition, data.CamRotation);
            camera->SetFoV(data.CamChosenBallFoV);
        } else {
            camera->SetPosAndRot(data.CamChooseBallPosition, data.CamChooseBallRotation);
        }
    }
    intro->SetState(true);
    // A flight that lands after the queue dropped the command (the match left) raises nothing.
    auto land = [self = weak_from_this()] {
        if (const auto alive = self.lock()) static_cast<GameStartArenaIntroCommand&>(*alive).Land();
    };
    // The long flight takes no accuracy flag, though the main camera's pose above has already been
    // chosen by it.
    if (data.LongIntro)
        intro->StartLongArenaIntroAnimation(land);
    else
        intro->StartArenaIntroAnimation(land, accuracy);
}

void GameStartArenaIntroCommand::Land() {
    // The cameras are looked up again, since the flight may have taken a while and PerformCommand
    // kept no pointers to them.
    if (auto* camera = MainCamera(FromMatch<GameMainCameraController>())) camera->Enable();
    if (const auto intro = FromMatch<GameIntroCameraController>()) intro->SetState(false);
    // Ready before the event, so its handlers already find this command done.
    MakeReady();
    if (eventBus) eventBus->Fire<GameArenaIntroCompletedEvent>();
}

}  // namespace Game
