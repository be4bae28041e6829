#include "game/match/hud/GameplayWindow.h"

#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GamePitcherView.h"
#include "game/simulation/ball/BallRotator.h"

namespace Game {

void GameplayWindow::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameplayWindow>& fields) {
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
}

GameplayWindow::GameplayWindow() = default;
GameplayWindow::~GameplayWindow() = default;

void GameplayWindow::Initialize() {
    BaseHudWindow::Initialize();
    view.Initialize();
}

void GameplayWindow::Deinitialize() {
    BaseHudWindow::Deinitialize();
    view.Deinitialize();
}

void GameplayWindow::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    view.StartGame(diContainer, diContext);
}

void GameplayWindow::SetBallRotatorActive(bool active, bool reset) { view.SetBallRotatorActive(active, reset); }

void GameplayWindow::SetPitcherViewActive(bool active) { view.SetPitcherViewActive(active); }

void GameplayWindow::SetPowerMeterViewActive(bool active) { view.SetPowerMeterViewActive(active); }

// A HUD without its throw overlay is a broken template: reading it fails loudly.
float GameplayWindow::GetPrecisionFactor() const { return view.gamePitcherView->PrecisionAimingView().gaugeFactor; }

::Engine::Ref<BallRotator> GameplayWindow::GetBallRotator() const { return view.ballRotator; }

}  // namespace Game
