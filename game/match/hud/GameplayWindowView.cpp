#include "game/match/hud/GameplayWindowView.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/ForceMeterView.h"
#include "game/match/hud/GamePitcherView.h"
#include "game/simulation/ball/BallRotator.h"

namespace Game {

void GameplayWindowView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameplayWindowView>& fields) {
    HALVORAN_FIELD(tutorialFadeTime);
    HALVORAN_FIELD(gamePitcherView);
    HALVORAN_FIELD(ballRotator);
    HALVORAN_FIELD(forceMeterView);
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
}

void GameplayWindowView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    if (ballRotator) ballRotator->StartGame(diContainer, diContext);
    if (gamePitcherView) gamePitcherView->StartGame(diContainer, diContext);
    if (forceMeterView)
        forceMeterView->Initialize(diContainer.GetReference<GameplayConfigsProviderService>(diContext).get());
}

void GameplayWindowView::SetBallRotatorActive(bool active, bool reset) {
    if (!ballRotator) return;
    ballRotator->SetActive(active);
    if (reset) ballRotator->Reset();
}

void GameplayWindowView::SetPitcherViewActive(bool active) {
    if (!gamePitcherView) return;
    if (active) {
        gamePitcherView->Show(true, true, true);
        return;
    }
    if (stateData && stateData->gameMode == GameModeNames::Tutorial)
        gamePitcherView->Hide(tutorialFadeTime, true, false, false);
    else
        gamePitcherView->Hide(true, false, false);
}

void GameplayWindowView::SetPowerMeterViewActive(bool active) {
    if (forceMeterView) forceMeterView->SetActiveForceMeterView(active);
}

::Engine::Ref<::Engine::UI::RectTransform> GameplayWindowView::GetRightArrow() const {
    return ballRotator ? ballRotator->GetRightArrowRectTransform() : nullptr;
}

::Engine::Ref<::Engine::UI::RectTransform> GameplayWindowView::GetLeftArrow() const {
    return ballRotator ? ballRotator->GetLeftArrowRectTransform() : nullptr;
}

}  // namespace Game
