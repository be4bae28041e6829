#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "base/LifetimeGuard.h"
#include "framework/routines/Routine.h"
#include "game/data/match/PlayerType.h"
#include "game/framework/injection/DIContext.h"
#include "game/simulation/characters/CharacterViewType.h"
#include "game/simulation/characters/GameCharacterController.h"
#include "platform/engine/Ref.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Game {

class BowlingBallBase;

// The bowlers of one set, the player's, the opponent's (none in a set without one) and the
// one who throws now, with every call routed to the right one. Calls addressed to the
// opponent's side do nothing in a set without opponent. Every animation it starts plays a
// random variant.
class GamePlayerCharactersProxy {
public:
    using Callback = std::function<void()>;
    using CharacterRef = ::Engine::Ref<GameCharacterController>;

    static constexpr const char* SwingSound = "ball_whoosh";

    // The set's sounds come from the context's audio service; silent without one.
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, CharacterViewType viewType);

    void SetPlayerCharacter(CharacterRef character) { playerCharacter_ = std::move(character); }
    void SetOpponentCharacter(CharacterRef character);
    const CharacterRef& PlayerCharacter() const { return playerCharacter_; }
    const CharacterRef& OpponentCharacter() const { return opponentCharacter_; }
    const CharacterRef& CurrentlyActiveCharacter() const { return currentlyActiveCharacter_; }
    CharacterViewType ViewType() const { return viewType_; }
    bool IsSoloPlay() const { return isSoloPlay_; }

    // The menu's one bowler becomes the active one and idles.
    void InitMenuCharacter();
    // The thrower's bowler becomes the active one and the only one shown. In a set without
    // opponent the player's bowler throws for both sides.
    void InitCurrentCharacter(PlayerType whoThrowsNow);

    void SetCharacterActive(PlayerType playerType, bool active);
    // At a world position.
    void PositionChar(PlayerType playerType, const glm::vec3& newPos);
    void SwitchRenderersActive(bool active, PlayerType playerType);
    void TriggerHappy(PlayerType playerType);
    void TriggerSad(PlayerType playerType);
    void TriggerIdle(PlayerType playerType);

    // The active bowler's.
    void TriggerStartPickupAnimation(float delay);
    void TriggerIdle();
    void TriggerHappy();
    void TriggerSad();
    void TriggerIdleEvent();
    void BeginThrowAnimation();
    void AttachBall(BowlingBallBase& ball);

    // The swing of the active bowler's throw, for the caller to start on its own runner: the
    // whoosh at the swing time, then the callback (the ball's release) at the unpin time,
    // both from the start. A release timed before the swing comes with the whoosh. Once the
    // cancellation's owner is gone nothing more happens, neither whoosh nor release.
    Halvoran::Routine WaitForThrowUnpinTime(Callback callback, Halvoran::LifetimeToken cancellation);

private:
    // The bowler of that side; none for the opponent's side of a set without opponent.
    CharacterRef Of(PlayerType playerType) const;

    CharacterRef playerCharacter_;
    CharacterRef opponentCharacter_;
    CharacterRef currentlyActiveCharacter_;
    CharacterViewType viewType_ = CharacterViewType::Player;
    bool isSoloPlay_ = true;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio_;
};

}  // namespace Game
