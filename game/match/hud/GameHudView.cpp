#include "game/match/hud/GameHudView.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/buttons/CustomButton.h"

namespace Game {

void GameHudView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameHudView>& fields) {
    HALVORAN_FIELD(ballChangeButton);
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
}

void GameHudView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    gameplayParameters = nullptr;
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        gameplayParameters = configs->GameplayParameters();
}

void GameHudView::OnPossessionStarted() {}

void GameHudView::OnPossessionEnded() {}

void GameHudView::OnTurnStarted(PlayerType whoThrowsNow) { (void)whoThrowsNow; }

void GameHudView::SetBallChangeActive(bool active) {
    if (!ballChangeButton) return;
    const bool autoPickup = gameplayParameters && gameplayParameters->AutoPickup;
    ballChangeButton->GetGameObject().SetActive(active && !autoPickup);
}

bool GameHudView::IsBallChangeShown() const { return ballChangeButton && ballChangeButton->GetGameObject().ActiveSelf(); }

}  // namespace Game
