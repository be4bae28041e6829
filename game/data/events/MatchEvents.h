#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/data/ai/AiForcedThrows.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/matchstate/GameplayStates.h"
#include "game/data/match/PlayerType.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/tutorial/IngameMessageData.h"
#include "game/framework/bus/EventData.h"
#include "platform/tween/Ease.h"

namespace Game {

// The events of a match, on the project bus. They live with the game's data so that the
// simulation, the match's windows and the match loop above can all fire and hear them; the
// events that carry a ball or a pin live with the simulation.

class GameStartedEvent : public Dalvo::EventData {};
class GameArenaIntroStartedEvent : public Dalvo::EventData {};
class GameArenaIntroCompletedEvent : public Dalvo::EventData {};

class GamePossessionStartedEvent : public Dalvo::EventData {
public:
    GamePossessionStartedEvent() = default;
    explicit GamePossessionStartedEvent(PlayerType thrower) : throwingPlayer(thrower) {}
    PlayerType throwingPlayer = PlayerType::Player;
};

class GameRoundStartedEvent : public Dalvo::EventData {};

class GameTurnStartedEvent : public Dalvo::EventData {
public:
    GameTurnStartedEvent() = default;
    explicit GameTurnStartedEvent(bool reset) : resetPins(reset) {}
    bool resetPins = false;
};

class GameStartChoosingBallEvent : public Dalvo::EventData {};
class GameBallAutoChooseEvent : public Dalvo::EventData {};

class GameBallChosenEvent : public Dalvo::EventData {
public:
    GameBallChosenEvent() = default;
    GameBallChosenEvent(int index, bool withoutAnimation) : chosenBallIndex(index), noAnim(withoutAnimation) {}
    // -1: none.
    int chosenBallIndex = -1;
    bool noAnim = true;
};

class GameThrowStartedEvent : public Dalvo::EventData {};

class GameThrowEndedEvent : public Dalvo::EventData {
public:
    GameThrowEndedEvent() = default;
    GameThrowEndedEvent(float power, float throwAngle, float over)
        : powerFactor(power), angle(throwAngle), overPower(over) {}
    float powerFactor = 0.0F;
    float angle = 0.0F;
    float overPower = 0.0F;
};

class GameForceMeterUpdateEvent : public Dalvo::EventData {
public:
    GameForceMeterUpdateEvent() = default;
    GameForceMeterUpdateEvent(float force, float speed) : forceValue(force), speedValue(speed) {}
    float forceValue = 0.0F;
    float speedValue = 0.0F;
};

class GameUpdateTrajectoryEvent : public Dalvo::EventData {
public:
    // -1: take the precision from the gauge.
    float precisionFactor = -1.0F;
    bool forcedThrow = false;
    std::vector<glm::vec3> forcedPos;
};

class GameUpdateCameraDirectionEvent : public Dalvo::EventData {
public:
    GameUpdateCameraDirectionEvent() = default;
    explicit GameUpdateCameraDirectionEvent(float aimDelta) : delta(aimDelta) {}
    // The aim angle in degrees.
    float delta = 0.0F;
};

class GameUpdateBallStateEvent : public Dalvo::EventData {
public:
    GameUpdateBallStateEvent() = default;
    GameUpdateBallStateEvent(BallStates states, bool hitPin) : newStates(states), alreadyHitPin(hitPin) {}
    BallStates newStates = BallStates::POSITIONING;
    bool alreadyHitPin = false;
};

// Two pins have struck each other for the first time this turn.
class GamePinHitPinEvent : public Dalvo::EventData {};

class GameBallGroundHitEvent : public Dalvo::EventData {
public:
    GameBallGroundHitEvent() = default;
    explicit GameBallGroundHitEvent(BowlingBallType ballType) : type(ballType) {}
    BowlingBallType type = BowlingBallType::HEAVY;
};

class GameSlowMotionEvent : public Dalvo::EventData {
public:
    GameSlowMotionEvent() = default;
    GameSlowMotionEvent(float timeScale, float seconds, ::Engine::Tweening::Ease curve)
        : targetTimeScale(timeScale), duration(seconds), ease(curve) {}
    float targetTimeScale = 0.0F;
    float duration = 0.0F;
    ::Engine::Tweening::Ease ease = ::Engine::Tweening::Ease::Linear;
};

class GameChangeStopTimeEvent : public Dalvo::EventData {
public:
    bool StopTime = false;
};

class ReturnFromPauseEvent : public Dalvo::EventData {
public:
    float TimeInPause = 0.0F;
};

class GameTurnEndedEvent : public Dalvo::EventData {};

class GameAddPointsEvent : public Dalvo::EventData {
public:
    GameAddPointsEvent() = default;
    GameAddPointsEvent(int player, int enemy) : playerPoints(player), enemyPoints(enemy) {}
    int playerPoints = 0;
    int enemyPoints = 0;
};

class GameCheckPossessionEvent : public Dalvo::EventData {};
class GameEndedEvent : public Dalvo::EventData {};
class GameEndResultEvent : public Dalvo::EventData {};

// The backend has answered the match's result report (ranked and local matches only): success,
// or the failure text. On a success the player's new data has reached the modules already; on a
// failure no data is coming, so nothing should wait for it.
class GameResultReportedEvent : public Dalvo::EventData {
public:
    GameResultReportedEvent() = default;
    GameResultReportedEvent(bool succeeded, std::string failureText) : success(succeeded), error(std::move(failureText)) {}
    bool success = false;
    std::string error;
};

class GameTimeForEmoteEvent : public Dalvo::EventData {
public:
    bool IsOnResult = false;
    bool IsResponse = false;
    EmoteOrMessageContextType OpponentContextType = EmoteOrMessageContextType::Negative;
};

class GameSendMessageOrEmoteEvent : public Dalvo::EventData {
public:
    int Id = 0;
    bool IsMessage = false;
    bool IsSentByPlayer = false;
    bool IsSentOnResult = false;
    // Seconds.
    float Delay = 0.0F;
};

class GameAiPickupBallEvent : public Dalvo::EventData {};
class GameAiPositionBallEvent : public Dalvo::EventData {};
class GameAiRotateBallEvent : public Dalvo::EventData {};
class GameAiReleaseBallEvent : public Dalvo::EventData {};
class GameAiThrowBallEvent : public Dalvo::EventData {};

class GameTutorialStepUpdatedEvent : public Dalvo::EventData {};

// The project events that start or stop a match.

// Stays in the event collector: the match's initialization and the round rules' loading read
// it back from there.
class StartGameRequestEvent : public Dalvo::EventData {
public:
    std::string ArenaId;
    // Every starter sets 0; nothing reads it.
    int startingNo = 0;
    GameModeNames gameModeName = GameModeNames::Practice;
    bool forcePlayerStart = false;
    std::shared_ptr<AiForcedThrows> forcedAiThrows;
};

class MatchmakingStartEvent : public Dalvo::EventData {
public:
    GameModeNames gameMode = GameModeNames::Practice;
    int VenueId = 0;
    bool PlayByAds = false;
    bool IsFirstMatch = false;
};

class MatchmakingCancelEvent : public Dalvo::EventData {
public:
    int ArenaId = 0;
    bool IsSpecialEvent = false;
    bool IsFriendlyBattle = false;
    bool ShowErrorPopup = false;
};

class LocalCoopStartEvent : public Dalvo::EventData {
public:
    std::string arenaId;
};

class PracticeStartEvent : public Dalvo::EventData {
public:
    std::string arenaId;
    int arenaNo = 0;
};

class SkillshotStartEvent : public Dalvo::EventData {
public:
    std::string arenaId;
    std::string modeName;
    bool premium = false;
    // The equipment to use, an inventory as JSON.
    std::string eq;
};

// Starts the first tutorial match ("Pitcher") from the initial loading.
class TutorialMatchStartEvent : public Dalvo::EventData {
public:
    // Not read: the tutorial match has an arena of its own.
    std::string arenaId;
};

class AccuracyTutorialMatchStartEvent : public Dalvo::EventData {
public:
    // Not read: the tutorial match has an arena of its own.
    std::string arenaId;
};

}  // namespace Game
