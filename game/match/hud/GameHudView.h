#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/match/PlayerType.h"
#include "game/data/match/ThrowResult.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Ref.h"
#include "ui/widgets/buttons/CustomButton.h"
#include "game/ui/BaseWindowViewPart.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class GamePlayerHUDView;
class GameplayParametersConfig;
class GameplayStateData;
struct GameplayRoundRulesConfigData;

// The HUD's own part: the two player panels and the ball-change button. It routes each call to
// the panel of the side named, the local player's or the opponent's.
class GameHudView : public BaseWindowViewPart {
public:
    // Template fields.
    ::Engine::Ref<Halvoran::UI::Buttons::CustomButton> ballChangeButton;
    ::Engine::Ref<GamePlayerHUDView> playerHud;
    ::Engine::Ref<GamePlayerHUDView> enemyHud;

    // From the match context at StartGame.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRulesConfigData;
    // From the gameplay configuration service at StartGame: AutoPickup.
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;

    HALVORAN_FIELDS(GameHudView);

    GameHudView();
    ~GameHudView() override;

    // Starts both panels: the local player's and the opponent's.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // At the first possession of a tie-breaker round both boards gain the tie-breaker tile; then
    // the thrower's panel comes forward and the other steps back.
    void OnPossessionStarted();
    void OnPossessionEnded();
    // The thrower's timer starts again.
    void OnTurnStarted(PlayerType whoThrowsNow);
    // The button shows only while active and the balls are not picked up by themselves.
    void SetBallChangeActive(bool active);
    bool IsBallChangeShown() const;
    void AdjustBoardNumber(PlayerType playerType, int numberOfRounds, bool tieBreakerTile);
    // The throw's cell on the thrower's board, at its round and attempt, and its pins on the
    // diagram.
    void ScorePins(PlayerType playerType, const GameplayStateData& state, int score, const std::vector<int>& pinsToScore);
    void RefreshFullScoreLabel(PlayerType playerType, int allPoints);
    void RecalculateBoard(int round, int fullScore, PlayerType playerType);
    void ResetPinsLayout(PlayerType playerType);
    // Only the panel of playerType shows its diagram (and only when active).
    void SetPinsLayoutActive(PlayerType playerType, bool active);
    // Both panels' boards.
    void SetScoreBoardActive(bool active);
    // The panel of that side: the local player's for Player, the opponent's for any other.
    const ::Engine::Ref<GamePlayerHUDView>& Panel(PlayerType playerType) const;

private:
    // Both panels the template holds.
    template <typename Call>
    void EachPanel(Call call) const {
        for (const auto* panel : {&playerHud, &enemyHud})
            if (*panel) call(**panel);
    }
};

}  // namespace Game
