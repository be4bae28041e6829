/*
 * Passes match events on to the two player panels and controls the ball-change button. StartGame
 * comes first, since it fetches the match data, starts the panels and reads the gameplay
 * parameters that later calls consult. Calls about one side pick their panel through Panel, while
 * calls about the whole board go through EachPanel; both routes skip a panel the template lacks.
 * Little is kept here: scores, rounds and turns are read from the state passed in or handed
 * straight on.
 */
#include "game/match/hud/GameHudView.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GamePlayerHUDView.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/buttons/CustomButton.h"

namespace Game {

void GameHudView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameHudView>& fields) {
    HALVORAN_FIELD(ballChangeButton);
    HALVORAN_FIELD(playerHud);
    HALVORAN_FIELD(enemyHud);
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(roundRulesConfigData).NonPublic().Mark<Dalvo::DIInject>();
}

// Constructor and destructor are defined here because the header only forward-declares the panel
// and data types, which are complete in this file.
GameHudView::GameHudView() = default;
GameHudView::~GameHudView() = default;

void GameHudView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    if (playerHud) playerHud->Initialize(diContainer, diContext, true);
    if (enemyHud) enemyHud->Initialize(diContainer, diContext, false);
    // Reset first, so that a start without the configuration service does not keep the parameters
    // of an earlier match.
    gameplayParameters = nullptr;
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        gameplayParameters = configs->GameplayParameters();
}

const ::Engine::Ref<GamePlayerHUDView>& GameHudView::Panel(PlayerType playerType) const {
    return playerType == PlayerType::Player ? playerHud : enemyHud;
}

void GameHudView::OnPossessionStarted() {
    // The tile is added before the panels hear of the possession, and only on the round's first
    // move, so later possessions of the same round do not ask for it again. With ten entries in
    // RoundRulesDataList, both boards receive AdjustBoardNumber(10, true).
    if (stateData && stateData->FirstMoveOfFirstPlayerInRound && roundRulesConfigData &&
        roundRulesConfigData->CurrentRoundBaseConfigData.IsTieBreaker) {
        const int rounds = static_cast<int>(roundRulesConfigData->RoundRulesDataList.size());
        EachPanel([&](GamePlayerHUDView& panel) { panel.AdjustBoardNumber(rounds, true); });
    }
    EachPanel([&](GamePlayerHUDView& panel) { panel.OnPossessionStarted(); });
}

void GameHudView::OnPossessionEnded() {
    EachPanel([&](GamePlayerHUDView& panel) { panel.OnPossessionEnded(); });
}

void GameHudView::OnTurnStarted(PlayerType whoThrowsNow) {
    if (const auto& panel = Panel(whoThrowsNow)) panel->OnTurnStarted();
}

void GameHudView::SetBallChangeActive(bool active) {
    if (!ballChangeButton) return;
    // Without parameters AutoPickup counts as off, and the button simply follows active.
    const bool autoPickup = gameplayParameters && gameplayParameters->AutoPickup;
    ballChangeButton->GetGameObject().SetActive(active && !autoPickup);
}

bool GameHudView::IsBallChangeShown() const { return ballChangeButton && ballChangeButton->GetGameObject().ActiveSelf(); }

void GameHudView::AdjustBoardNumber(PlayerType playerType, int numberOfRounds, bool tieBreakerTile) {
    if (const auto& panel = Panel(playerType)) panel->AdjustBoardNumber(numberOfRounds, tieBreakerTile);
}

void GameHudView::ScorePins(PlayerType playerType, const GameplayStateData& state, int score,
                            const std::vector<int>& pinsToScore) {
    const auto& panel = Panel(playerType);
    if (!panel) return;
    // Round and turn are read from state at the time of the call, so call this while state still
    // stands at the throw being scored.
    const int round = state.GetRound(playerType);
    const int turn = state.GetTurn(playerType);
    const int allPoints = state.GetPointsSumFromRound(playerType, round - 1);
    // The board takes zero-based positions: round 3, turn 2 goes to round index 2 and attempt
    // index 1, with the points sum requested for round 2.
    panel->AddScore(allPoints, score, turn - 1, round - 1, state.lastThrowResult);
    panel->ScorePins(pinsToScore);
}

void GameHudView::RefreshFullScoreLabel(PlayerType playerType, int allPoints) {
    if (const auto& panel = Panel(playerType)) panel->RefreshFullScoreLabel(allPoints);
}

// The round is passed on unchanged, without the step down by one that ScorePins makes.
void GameHudView::RecalculateBoard(int round, int fullScore, PlayerType playerType) {
    if (const auto& panel = Panel(playerType)) panel->RecalculateBoard(round, fullScore);
}

void GameHudView::ResetPinsLayout(PlayerType playerType) {
    if (const auto& panel = Panel(playerType)) panel->ResetPinsLayout();
}

// Both panels are set on each call, so switching one side on switches the other off. With active
// false both diagrams are hidden, whichever side is named.
void GameHudView::SetPinsLayoutActive(PlayerType playerType, bool active) {
    if (playerHud) playerHud->SetPinsLayoutActive(playerType == PlayerType::Player && active);
    if (enemyHud) enemyHud->SetPinsLayoutActive(playerType != PlayerType::Player && active);
}

void GameHudView::SetScoreBoardActive(bool active) {
    EachPanel([&](GamePlayerHUDView& panel) { panel.SetScoreBoardActive(active); });
}

}  // namespace Game
