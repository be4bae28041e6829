#pragma once

#include <memory>
#include <vector>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/data/match/ThrowResult.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/hud/GamePinsLayoutView.h"
#include "game/match/hud/GameRoundTimerView.h"
#include "game/match/hud/GameScoreBoardView.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class AvatarsService;
class BowlingBallBase;
class BowlingBallsController;
class GameModesConfigProviderService;
class GameplayStateData;
class GameplayTutorialData;
struct GameplayBallsConfig;
struct GameplayMatchData;
struct GameplayRoundRulesConfigData;

// One side's panel on the match HUD: avatar, name, total, possession timer, score board and the
// mini pin diagram. The thrower's panel is full size and opaque; the other is shrunk and faded.
class GamePlayerHUDView : public ::Engine::Behaviour {
public:
    static constexpr float StateTweenTime = 1.0F;
    static constexpr float InactiveScale = 0.81F;
    static constexpr float InactiveAlpha = 0.5F;
    static constexpr float OnlyTimerAlpha = 0.75F;
    static constexpr float PinsLayoutScale = 0.87F;
    static constexpr float ShowHideTime = 1.0F;
    static constexpr const char* DefaultAvatarSprite = "default_avatar";

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> avatar;
    ::Engine::Ref<::Engine::UI::Image> avatarBorder;
    ::Engine::Ref<::Engine::UI::Text> nameLabel;
    ::Engine::Ref<::Engine::UI::Text> scoreLabel;
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    ::Engine::Ref<GameRoundTimerView> timer;
    ::Engine::Ref<GameScoreBoardView> scoreBoard;
    ::Engine::Ref<GamePinsLayoutView> pinsLayout;

    // From the match context at Initialize.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameplayMatchData> matchData;
    std::shared_ptr<BowlingBallsController> ballsController;
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRulesConfigData;
    // From the services at Initialize; each may be absent.
    std::shared_ptr<GameplayBallsConfig> ballsConfig;
    std::shared_ptr<GameModesConfigProviderService> gameModesProvider;
    std::shared_ptr<AvatarsService> avatarsService;
    bool isPlayerHud = false;

    // The field list is described with the injected types at hand (GamePlayerHUDView.cpp).
    HALVORAN_FIELDS(GamePlayerHUDView);

    GamePlayerHUDView();
    ~GamePlayerHUDView() override;

    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, bool isPlayerPanel);
    void OnPossessionStarted();
    void OnPossessionEnded();
    void OnTurnStarted();
    void AddScore(int allPoints, int points, int attempt, int round, ThrowResult result);
    void ScorePins(const std::vector<int>& indexes);
    void RefreshFullScoreLabel(int allPoints);
    // Nothing in a tutorial match.
    void RecalculateBoard(int round, int fullScore);
    void AdjustBoardNumber(int numberOfRounds, bool tieBreakerTile);
    void ResetPinsLayout();
    void SetPinsLayoutActive(bool active);
    void SetScoreBoardActive(bool active);
    // Names are shown as plain text: no tag in a player's name is read.
    void UpdateAvatarAndName();
    void SetAsActive();
    void SetAsInactive();
    void SetAsOnlyTimerActive();
    void OnBallSelected(const ::Engine::Ref<BowlingBallBase>& ball);

protected:
    void OnDestroy() override;

private:
    void TweenPanel(float scale, float alpha);
    bool ThrowsNow() const;

    ::Engine::Tweening::Tween scaleTween_;
    ::Engine::Tweening::Tween fadeTween_;
    ::Engine::Tweening::Tween pinsLayoutTween_;
    ::Engine::Tweening::Tween scoreBoardTween_;
    Halvoran::ScopedSubscription ballSelected_;
};

}  // namespace Game
