#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "base/Event.h"
#include "framework/properties/PropertyTree.h"
#include "framework/reflection/FieldList.h"
#include "game/data/match/EloWinner.h"
#include "game/framework/injection/DIContext.h"
#include "game/ui/BaseWindowView.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace Dalvo {
class IDIContainer;
class IEventBus;
}  // namespace Dalvo

namespace Halvoran::GameBackend {
class IBackendService;
class IBattlePassService;
class IMatchmakingService;
}  // namespace Halvoran::GameBackend

namespace Services {
class UserSaveDataService;
}  // namespace Services

namespace Game {

class AvatarsService;
class GameEmotesView;
class GameResultSummaryView;
class GameplayStateData;
class PlayerSummaryView;
class PrizesContainerView;
class ProjectSessionData;
struct GameplayMatchData;
struct GameplayRoundRulesConfigData;

// The drawing half of the result window: both panels with the crown or the draw sign, the
// trophy changes, the prize rows, the round table, the emotes, and the spinner that stands
// where the continue button comes once the backend has answered the match report.
class GameResultWindowView : public BaseWindowView {
public:
    // Seconds the spinner waits for the player's data after the window opened; then continue
    // shows anyway, so that a report whose answer never comes does not keep the player here.
    static constexpr float UserDataWaitTimeout = 10.0F;
    static constexpr const char* NoDataInTimeMessage =
        "GameResultWindow: no player data came within 10 s of the match report; continue is shown.";
    static constexpr const char* ReportFailedMessage =
        "GameResultWindow: the match report failed ({0}); continue is shown.";

    // Template fields.
    ::Engine::Ref<PlayerSummaryView> playerSummaryView;
    ::Engine::Ref<PlayerSummaryView> opponentSummaryView;
    ::Engine::Ref<PrizesContainerView> playerPrizesContainer;
    ::Engine::Ref<PrizesContainerView> opponentPrizesContainer;
    ::Engine::Ref<GameResultSummaryView> gameResultSummaryView;
    ::Engine::Ref<GameEmotesView> emotesView;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> drawLabel;
    ::Engine::Ref<::Engine::GameObject> continueButton;
    ::Engine::Ref<::Engine::GameObject> waitingSpinner;
    ::Engine::Ref<::Engine::GameObject> invitePlayerButton;
    ::Engine::Ref<::Engine::GameObject> reportPlayerButton;
    // The show sequence's pace after a tap.
    float animationSpeedUpFactor = 7.5F;

    // From the match context at Show.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameplayMatchData> gameMatchData;
    std::shared_ptr<ProjectSessionData> sessionData;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRulesConfigData;

    ::Engine::Tweening::Sequence animSequence;
    glm::vec2 initialPlayerSummaryAnchoredPosition{0.0F};
    // The decided result; both false for a draw.
    bool playerWin = false;
    bool opponentWin = false;
    int playerDiffPoints = 0;
    int opponentDiffPoints = 0;
    std::shared_ptr<Halvoran::GameBackend::IBackendService> backendService;

    // The field list is described with the injected types at hand (GameResultWindowView.cpp).
    HALVORAN_FIELDS(GameResultWindowView);

    GameResultWindowView();
    ~GameResultWindowView() override;

    void Initialize() override;
    void Deinitialize() override;

    // Fills the window from the finished match and starts waiting for the player's data.
    void Show(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext);
    void PrepareShow();
    void CalculateDiffPoints();
    void UpdateUI();
    void SetPlayerRewards(bool canAddTokens, int tokensReward);
    void SetOpponentRewards(bool canAddTokens, int tokensReward);
    void LaunchAnimation();
    ::Engine::Tweening::Sequence CreateShowSequence();
    // The player's data arrived (or will not): the spinner gives way to the continue button.
    void EnableContinueButtonAfterDataReceived(const std::shared_ptr<Halvoran::PropertyTree>& obj);
    // On hide: the content reset, the match let go, the show sequence completed and the wait
    // for the player's data ended.
    void Clear();

    // Every frame, with the real seconds since the last one: the wait's time-out.
    void UpdateDataWait(float unscaledDeltaTime);
    bool IsWaitingForData() const { return dataWait_.waiting; }
    // A tap hurries the running show sequence on.
    void SpeedUpAnimation();

private:
    void StartWaitingForData();
    void StopWaitingForData();
    bool IsSkillshot() const;
    bool IsLocalMatch() const;
    void SetSummaryPanelsLayout();
    // The pass tokens of this result; none when the venue's list has no entry for it.
    std::optional<int> TokensReward() const;

    std::shared_ptr<Halvoran::GameBackend::IMatchmakingService> matchmaking_;
    std::shared_ptr<Halvoran::GameBackend::IBattlePassService> battlePass_;
    std::shared_ptr<Services::UserSaveDataService> userSaveData_;
    std::shared_ptr<AvatarsService> avatars_;
    std::shared_ptr<Dalvo::IEventBus> eventBus_;

    // The wait for the player's data. A copy of the view (a pooled window's) starts with none.
    struct DataWait {
        DataWait() = default;
        DataWait(const DataWait&) {}
        DataWait& operator=(const DataWait&) {
            *this = DataWait{};
            return *this;
        }
        DataWait(DataWait&&) = default;
        DataWait& operator=(DataWait&&) = default;

        Halvoran::ScopedSubscription userDataReceived;
        Halvoran::ScopedSubscription reportAnswered;
        bool waiting = false;
        float waitedSeconds = 0.0F;
    };
    DataWait dataWait_;
};

}  // namespace Game
