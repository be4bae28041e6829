#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "base/LifetimeGuard.h"
#include "framework/reflection/FieldList.h"
#include "framework/routines/Routine.h"
#include "framework/routines/RoutineBehaviour.h"
#include "game/data/match/PlayerType.h"
#include "game/framework/injection/DIContext.h"
#include "game/simulation/characters/CharacterViewType.h"
#include "game/simulation/characters/GamePlayerCharactersProxy.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Game {

class BowlingBallBase;
class LoadedArenaDataHolder;

// The scene object of a set of bowlers (the match's two, the menu's one): it places the set
// on the arena and passes the match loop's calls on to its bowlers. Whatever it waits for ends
// silently when it is destroyed.
class CharacterControllerBase : public Halvoran::RoutineBehaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* HappyMaleVoice = "yeah_male";
    static constexpr const char* HappyFemaleVoice = "yeah_female";
    static constexpr const char* SadMaleVoice = "sigh_male";
    static constexpr const char* SadFemaleVoice = "sigh_female";

    // Template field: both bowlers hang under it.
    ::Engine::Ref<::Engine::Transform> charactersParent;

    // From the context.
    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;

    HALVORAN_FIELDS(CharacterControllerBase);

    // The factory's hand-over of the bowlers it dressed.
    void Fill(std::shared_ptr<GamePlayerCharactersProxy> proxy) { charactersProxy_ = std::move(proxy); }
    const std::shared_ptr<GamePlayerCharactersProxy>& CharactersProxy() const { return charactersProxy_; }
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, CharacterViewType viewType);

    // At the arena's bowler spot, the active bowler picking the ball up at once.
    void ResetState();
    // After delay seconds; at once for a delay <= 0.
    void TriggerPickupAnimation(float delay);
    void PrepareForNextPossession(PlayerType playerType);
    void InitializeCurrentCharacter(PlayerType playerType);
    void SetCharacterActive(PlayerType playerType, bool active);
    void PositionChar(PlayerType playerType, const glm::vec3& newPos);
    void SwitchRenderersActive(bool active, PlayerType playerType);
    void TriggerHappy(PlayerType playerType);
    void TriggerSad(PlayerType playerType);
    void TriggerIdle(PlayerType playerType);
    void AttachBall(BowlingBallBase& ball);
    // Sideways, onto the line the ball was let go on.
    void SetPositionX(float newX);
    void BeginThrowAnimation();
    // The active bowler's swing: the callback lets the ball go at its unpin time.
    Halvoran::Routine WaitForThrowUnpinTime(Callback callback);
    // The active bowler cheers (sighs) with the voice of the player's body type; the callback
    // comes when the reaction has played.
    void TriggerHappyWithDelayedEvent(Callback callback);
    void TriggerSadWithDelayedEvent(Callback callback);

protected:
    void OnDestroy() override;

private:
    void TriggerReactionWithDelayedEvent(bool happy, Callback callback);
    Halvoran::Routine CallAfter(float seconds, Callback callback);

    std::shared_ptr<GamePlayerCharactersProxy> charactersProxy_;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
