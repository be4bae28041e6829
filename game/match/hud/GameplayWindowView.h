#pragma once

#include <memory>

#include <string>

#include "framework/reflection/FieldList.h"
#include "game/data/match/PlayerType.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "game/ui/BaseWindowView.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class BallRotator;
class ForceMeterView;
class FullscreenBlendView;
class GameAnimatedHandView;
class GameBallInfoView;
class GameEmotesView;
class GameHudView;
class GameInfoView;
class GamePitcherView;
class GameScoreView;
class GameplayStateData;
struct EmoteItem;
struct GameTutorialStepData;

// The drawing half of the match HUD: the panels, the turn banners and overlays, the aim control,
// the throw overlay and the force meter.
class GameplayWindowView : public BaseWindowView {
public:
    // The opponent's overlay fades in, then pulses between these alphas.
    static constexpr float OpponentOverlayFadeTime = 2.0F;
    static constexpr float OpponentOverlayLowAlpha = 0.84F;

    // Template fields.
    // Fade-out of the throw overlay in a tutorial match.
    float tutorialFadeTime = 0.3F;
    ::Engine::Ref<::Game::GamePitcherView> gamePitcherView;
    ::Engine::Ref<::Game::BallRotator> ballRotator;
    ::Engine::Ref<::Game::ForceMeterView> forceMeterView;
    ::Engine::Ref<::Game::GameHudView> hudView;
    ::Engine::Ref<::Game::GameInfoView> infoView;
    ::Engine::Ref<::Game::FullscreenBlendView> fullscreenBlendView;
    // The centre result texts.
    ::Engine::Ref<::Game::GameScoreView> scoreView;
    ::Engine::Ref<::Engine::GameObject> settingsButton;
    // The tutorial's and the hints' pointing hand.
    ::Engine::Ref<::Game::GameAnimatedHandView> handView;
    // The ball panes and the emotes.
    ::Engine::Ref<::Game::GameBallInfoView> ballInfoView;
    ::Engine::Ref<::Game::GameEmotesView> emotesView;
    // Pulses over the screen during the opponent's turn.
    ::Engine::Ref<::Engine::UI::CanvasGroup> opponentTurnsCanvas;
    // The opponent overlay's fade-in and then its endless pulse; none when off.
    ::Engine::Tweening::Tween opponentOverlayFade;
    ::Engine::Tweening::Sequence opponentOverlaySequence;

    // From the match context at StartGame.
    std::shared_ptr<GameplayStateData> stateData;

    // The field list is described with the parts' types at hand (GameplayWindowView.cpp).
    HALVORAN_FIELDS(GameplayWindowView);

    ::Engine::Ref<::Game::GamePitcherView> GamePitcherView() const { return gamePitcherView; }
    ::Engine::Ref<::Game::BallRotator> BallRotator() const { return ballRotator; }
    ::Engine::Ref<::Game::ForceMeterView> ForceMeterView() const { return forceMeterView; }
    ::Engine::Ref<::Game::GameHudView> HUDView() const { return hudView; }
    ::Engine::Ref<::Game::GameInfoView> InfoView() const { return infoView; }
    ::Engine::Ref<::Game::FullscreenBlendView> FullscreenBlendView() const { return fullscreenBlendView; }
    ::Engine::Ref<::Game::GameScoreView> ScoreView() const { return scoreView; }
    ::Engine::Ref<::Engine::GameObject> SettingsButton() const { return settingsButton; }
    ::Engine::Ref<::Game::GameAnimatedHandView> HandView() const { return handView; }
    ::Engine::Ref<::Game::GameBallInfoView> BallInfoView() const { return ballInfoView; }
    ::Engine::Ref<::Game::GameEmotesView> GameEmotesView() const { return emotesView; }

    // Start of a match: injects from the match context and starts the aim control and the throw
    // overlay.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // Shows or hides the aim control, its direction back to straight ahead when reset.
    void SetBallRotatorActive(bool active, bool reset);
    // Shown: the overlay fades in for a pull. Hidden: it fades out, over tutorialFadeTime in a
    // tutorial match, else over its own fade time.
    void SetPitcherViewActive(bool active);
    void SetPowerMeterViewActive(bool active);
    // The aim control's arrows.
    ::Engine::Ref<::Engine::UI::RectTransform> GetRightArrow() const;
    ::Engine::Ref<::Engine::UI::RectTransform> GetLeftArrow() const;
    // Ends the running result-text animation.
    void Clear();
    // The turn overlay: the opponent's turn outside a two-player match blocks touches behind the
    // blend and pulses the opponent overlay; any other turn clears both.
    void ResetOverlay(PlayerType playerType, GameModeNames gameMode);
    void SetOpponentOverlayActive(bool active);
    void SetSettingsButtonActive(bool active);
    // The player's (isPlayer) or the opponent's banner tab.
    void ShowInfo(const std::string& titleText, const std::string& addText, bool isPlayer, bool withAnim);
    // What the tutorial window points at for that step; none for a step without a target.
    ::Engine::Ref<::Engine::UI::RectTransform> GetTutorialFadeTarget(const GameTutorialStepData& step) const;
    void ShowEmoticon(const EmoteItem& emote, bool isSentByPlayer, float delay);
    void ShowMessage(const std::string& messageKey, bool isSentByPlayer, float delay);
    void HideImmediately() {}
    bool IsTutorialMatch() const;
};

}  // namespace Game
