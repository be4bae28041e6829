#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "framework/routines/Routine.h"
#include "framework/routines/RoutineBehaviour.h"
#include "game/simulation/characters/CharacterAttachmentsHolder.h"
#include "game/simulation/characters/CharacterViewType.h"
#include "game/simulation/characters/ICharacterDresser.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"

namespace Game {

class BowlingBallBase;
class InventoryHelperService;
struct ComponentData;

// One bowler's model: which animation its animator plays and in which variant, the idle events
// it plays by itself, its body type, the ball in its hand and the times of a throw. The
// animator has no clips here; the match times every animation from the fields below.
//
// Every trigger picks its variant the same way: a random one of the animation's amount when
// asked to randomize, then the forced one when given (>= 0), else the last one stays.
class GameCharacterController : public Halvoran::RoutineBehaviour {
public:
    static constexpr const char* PickupTrigger = "StartPickupBall";
    static constexpr const char* IdleTrigger = "Idle";
    static constexpr const char* ThrowTrigger = "ThrowBall";
    static constexpr const char* HappyTrigger = "Happy";
    static constexpr const char* SadTrigger = "Sad";
    static constexpr const char* IdleEventTrigger = "IdleEvent";
    static constexpr const char* HelloTrigger = "Hello";
    static constexpr const char* PickupVariant = "pickUpAnimNo";
    static constexpr const char* IdleVariant = "idleAnimNo";
    static constexpr const char* ThrowVariant = "throwAnimNo";
    static constexpr const char* HappyVariant = "happyAnimNo";
    static constexpr const char* SadVariant = "sadAnimNo";
    static constexpr const char* IdleEventVariant = "idleEventNo";

    // Both throw times of a bowler whose template sets none.
    static constexpr float DefaultThrowTime = 1.5F;

    // Template fields.
    ::Engine::Ref<::Engine::Animator> characterAnimator;
    CharacterAttachmentsHolder attachmentsHolder;
    bool IsMaleCharacter = false;
    // From the start of the throw animation to the moment the ball leaves the hand, and to
    // the swing's whoosh.
    float throwBallUnpinTime = DefaultThrowTime;
    float throwBallSwingTime = DefaultThrowTime;
    float happyAnimationTime = 2.0F;
    float sadAnimationTime = 2.0F;
    std::int32_t idleAnimsAmount = 4;
    std::int32_t pickupAnimsAmount = 1;
    std::int32_t throwAnimsAmount = 1;
    std::int32_t happyAnimsAmount = 4;
    std::int32_t sadAnimsAmount = 4;
    std::int32_t idleEventAnimsAmount = 1;
    // Shortest and longest pause between two idle events, in seconds.
    glm::vec2 idleEventTimer{9.0F, 15.0F};

    // The variant each animation played last.
    std::int32_t currentIdleAnim = 0;
    std::int32_t currentPickUpAnim = 0;
    std::int32_t currentThrowAnim = 0;
    std::int32_t currentHappyAnim = 0;
    std::int32_t currentSadAnim = 0;
    std::int32_t currentIdleEventAnim = 0;

    HALVORAN_FIELDS(GameCharacterController);

    // The spawner's calls: the body type when it makes the model, then, once the model is
    // dressed, what re-dresses it when the player equips an item (no equipment service: the
    // bowler keeps what it wears), which also starts it idling.
    void SetGender(bool isMaleCharacter) { IsMaleCharacter = isMaleCharacter; }
    void Init2(std::shared_ptr<ICharacterTemplateLoader> loader, std::shared_ptr<ICharacterDresser> spawner,
               const std::shared_ptr<InventoryHelperService>& equipment = nullptr);
    // An item the player has just equipped goes on at once when it has a model.
    void OnNewComponentEquipped(const std::shared_ptr<ComponentData>& component, int setIndex);

    // Also restarts the idle-event loop, so that one loop runs however often idle comes.
    void TriggerIdle(int forcedAnim, bool randomize);
    // With delay > 0 the animation starts after that many seconds of game time.
    void TriggerStartPickupAnimation(float delay, int forcedAnim, bool randomize);
    void TriggerThrowAnimation(int forcedAnim, bool randomize);
    void TriggerHappy(int forcedAnim, bool randomize);
    void TriggerSad(int forcedAnim, bool randomize);
    void TriggerIdleEvent(int forcedAnim, bool randomize);
    void TriggerHelloAnim();
    void RestartIdle(CharacterViewType viewType);
    // Shows or hides the model and what it wears; the model keeps animating either way.
    void SwitchRenderersActive(bool active);
    void AttachBall(BowlingBallBase& ball);

    float GetThrowBallUnpinTime() const { return throwBallUnpinTime; }
    float GetThrowBallSwingTime() const { return throwBallSwingTime; }
    float GetHappyAnimationTime() const { return happyAnimationTime; }
    float GetSadAnimationTime() const { return sadAnimationTime; }

    // The idle-event loop, running while the bowler idles.
    const Halvoran::Routine& IdleEventRoutine() const { return idleEventRoutine_; }

protected:
    void OnDestroy() override;

private:
    Halvoran::Routine IdleEventLoop();
    Halvoran::Routine DelayedPickup(float delay, int variant);
    void SetVariantAndTrigger(const char* variant, int value, const char* trigger);
    // Starts the routine when the bowler has frames to run it in.
    Halvoran::Routine StartOwnRoutine(Halvoran::Routine routine);

    Halvoran::Routine idleEventRoutine_;
    std::shared_ptr<ICharacterTemplateLoader> characterLoader_;
    std::shared_ptr<ICharacterDresser> characterSpawner_;
    Halvoran::ScopedSubscription equipped_;
};

}  // namespace Game
