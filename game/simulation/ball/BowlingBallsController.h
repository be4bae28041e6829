#pragma once

#include <memory>
#include <vector>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/match/ThrowResult.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/spline/Spline.h"

namespace Services {
class TutorialProgressionService;
}  // namespace Services

namespace Game {

class BowlingBallBase;
class GameplayBallData;
class GameplayBallsConfig;
class GameplayParametersConfig;
class GameplayStateData;
class LoadedArenaDataHolder;
struct EquipmentStatisticsData;
struct GameplayRoundRulesConfigData;

// The match's owner of its three balls: it lays them out on their choose spots at each turn,
// makes one the chosen ball and rolls it to the throw spot, throws it, switches every ball's
// owner side at each possession and suggests the ball that suits the last throw. The match
// systems reach the balls only through it.
class BowlingBallsController : public ::Engine::Component {
public:
    static constexpr const char* WrongIndexMessage = "Wrong index of ball, returning default 0 ball";

    using BallList = std::vector<::Engine::Ref<BowlingBallBase>>;

    // Nodes and services in place of those of the injection context (a rig's or a test's own).
    struct Environment {
        // Empty: the gameplay configuration of the context's GameplayConfigsProviderService at
        // Initialize.
        std::shared_ptr<GameplayParametersConfig> gameplayParameters;
        std::shared_ptr<GameplayBallsConfig> ballsConfig;
        // Empty: the context's service at Initialize; without one, no tutorial scenario counts as
        // pending.
        std::shared_ptr<Services::TutorialProgressionService> tutorialProgressionService;
    };

    // From the match context.
    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameplayBallData> ballData;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRulesConfigData;

    // Set on the template.
    ::Engine::Ref<::Engine::Transform> bowlingBallParent;

    HALVORAN_FIELDS(BowlingBallsController);

    // Taken at Initialize.
    ArenaData arenaData;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
    std::shared_ptr<GameplayBallsConfig> ballsConfig;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgressionService;

    // The HEAVY ball first; a ball's list index is its BallIndex.
    BallList bowlingBalls;
    Halvoran::Event<> OnThrow;
    Halvoran::Event<const ::Engine::Ref<BowlingBallBase>&> OnBallSelected;

    void SetEnvironment(Environment environment);

    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    void InitializeStats(const EquipmentStatisticsData& stats, int playerType, int ballType);
    void ResetBalls();
    void SetProperBallsActive();
    void SetAllBallsActive(bool active);
    void ResetBallOwner(int whoThrowsNow);
    void StartBallChoosing(bool canEnableInput);
    void ChooseBall(int ballIndex, bool enableInput, bool noAnim);
    void Throw(const ::Engine::Ref<::Engine::Spline>& spline, float power, float overPower);
    void DisableAllBalls();

    // Ball 0 (with an error in the log) while no ball, or no ball in range, is chosen; none
    // only when the list is empty.
    ::Engine::Ref<BowlingBallBase> GetChosenBall() const;
    bool IsBallChosen() const { return chosenBallIndex_ >= 0; }
    // The first ball of the type; none without one.
    ::Engine::Ref<BowlingBallBase> GetBall(int type) const;
    // None out of range.
    ::Engine::Ref<BowlingBallBase> GetBallWithIndex(int index) const;
    // None when the list is empty.
    ::Engine::Ref<BowlingBallBase> GetRandomBall() const;
    ::Engine::Ref<BowlingBallBase> GetBestBallForSituation(ThrowResult lastResult) const;
    ::Engine::Ref<BowlingBallBase> GetBestBallForSituation(int lastResult) const {
        return GetBestBallForSituation(static_cast<ThrowResult>(lastResult));
    }
    const ::Engine::Ref<::Engine::Transform>& GetBallParent() const { return bowlingBallParent; }
    void Fill(BallList balls);

    int ChosenBallIndex() const { return chosenBallIndex_; }

private:
    bool IsTieBreakerRound() const;
    bool AutoPickup() const;
    bool CanFocus(const BowlingBallBase& ball) const;
    bool AccuracyTutorialPending() const;
    void ShowOnly(const ::Engine::Ref<BowlingBallBase>& shown);

    Environment environment_;
    int chosenBallIndex_ = -1;
};

}  // namespace Game
