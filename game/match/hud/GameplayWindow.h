#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "framework/reflection/FieldList.h"
#include "game/data/match/PlayerType.h"
#include "game/data/match/ThrowLevel.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/hud/GameplayWindowView.h"
#include "game/match/hud/ITutorialFadeTargetSource.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/Ref.h"
#include "game/ui/BaseHudWindow.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::UI {
class IUIService;
}  // namespace Halvoran::UI

namespace Game {

class BallRotator;
struct EmoteItem;
class GameplayStateData;
class GameplayTutorialData;

// The match HUD, shown over the lane during a match. It holds no match logic: the match systems
// call it as the match advances, and it reads the match data from the match's context. The
// aiming path below reads the needle and the aim control through IThrowAimSource, the tutorial
// overlay the control its step is about through ITutorialFadeTargetSource.
class GameplayWindow : public BaseHudWindow<GameplayWindowView>,
                       public IThrowAimSource,
                       public ITutorialFadeTargetSource,
                       public Halvoran::UI::IBackRequestHandler {
public:
    // From the match context at StartGame.
    std::shared_ptr<GameplayTutorialData> tutorialData;

    // The field list is described with the injected types at hand (GameplayWindow.cpp).
    HALVORAN_FIELDS(GameplayWindow);

    GameplayWindow();
    ~GameplayWindow() override;

    // Banner keys.
    static constexpr const char* YourTurnKey = "yourTurn";
    static constexpr const char* StrikeForBonusKey = "strikeForBonus";
    static constexpr const char* RivalTurnKey = "rivalTurn";

    // Called by the last step of the loading into a match.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // The game cascade's tear-down: ends the running result-text animation.
    void EndGame();
    // Possession start outside a tutorial: the panels follow the thrower and the local player
    // is told it is their turn.
    void OnPossessionStarted(PlayerType playerType, bool showAdditionalText);
    // In a tutorial match the panels and the settings button stay away.
    void CheckTutorialVisibility();
    void OnTurnStarted(PlayerType whoThrowsNow, GameModeNames gameMode);
    void OnPossessionEnded();
    void SetBallRotatorActive(bool active, bool reset);
    // Shown only while active and AutoPickup is off.
    void SetBallChangeActive(bool active);
    void SetPitcherViewActive(bool active);
    void SetPowerMeterViewActive(bool active);
    void AdjustBoardNumber(PlayerType playerType, int numberOfRounds, bool tieBreakerTile);
    // That side's ball pane; nothing in a tutorial match.
    void SetBallInfoViewActive(bool active, PlayerType playerType);
    // While a throw is under way the opponent's emotes are dropped.
    void SetIfEnemyIsThrowing(bool state);
    void ShowEmoticon(const EmoteItem& emote, bool isSentByPlayer, float delay);
    void ShowMessage(const std::string& messageKey, bool isSentByPlayer, float delay);
    // The throw overlay's after-throw: the level's word, then the fade-out.
    void HideUiAfterThrow(ThrowLevel throwLevel);
    void ShowInfo(const std::string& titleText, const std::string& addText, bool isPlayer, bool withAnim);
    void ResetOverlay(PlayerType playerType, GameModeNames gameMode);
    // Bound to the ball-change button: the match goes back to choosing a ball.
    void OnChangeBallPressed();
    // Bound to the settings button: the in-match settings, loaded the first time.
    void OnSettingsWindowPressed();
    // The back key during a match: the emotes panel closes.
    void ProcessBackRequest() override;
    // The control the current tutorial step is about; none outside a tutorial step that names one.
    ::Engine::Ref<::Engine::UI::RectTransform> GetTutorialFadeTarget() const override;
    // The throw overlay gauge's needle, 0..1.
    float GetPrecisionFactor() const override;
    // The aim control; read by the aiming path and the computer opponent.
    ::Engine::Ref<BallRotator> GetBallRotator() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    bool IsTutorialMatch() const;

    Halvoran::ScopedSubscription ballChangeClick_;
    Halvoran::ScopedSubscription settingsClick_;
    // From the match context at StartGame; the settings window is loaded through it.
    std::shared_ptr<Halvoran::UI::IUIService> uiService_;
};

}  // namespace Game
