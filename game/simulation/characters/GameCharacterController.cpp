/*
 * Plays a bowler's animations by writing a variant number and then a trigger to its animator, and
 * remembers the last variant of each kind. Init2 comes first: it stores what is needed to swap
 * equipment, subscribes to newly equipped items and starts the idle. TriggerIdle also starts a
 * routine that plays idle events at random pauses, and a pickup can be put off by a second
 * routine. Both routines need the game object to be active in the hierarchy. Without an animator
 * the triggers still choose and store a variant but play nothing.
 */
#include "game/simulation/characters/GameCharacterController.h"

#include <utility>

#include "framework/routines/WaitObjects.h"
#include "game/data/equipment/ComponentData.h"
#include "game/services/equipment/InventoryHelperService.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"

namespace Game {

namespace {

// Updates the stored variant in place and returns it. The forced number is applied last, so it
// wins over the draw, and a negative one means none is forced. With current 2 and amount 4, (-1,
// false) keeps 2, while (3, true) draws a number and then overwrites it with 3. The forced number
// is not compared with the amount, so the caller must pass one the animator knows.
int ChooseVariant(std::int32_t& current, std::int32_t amount, int forcedAnim, bool randomize) {
    if (randomize) current = ::Engine::Random::Range(0, amount);
    if (forcedAnim >= 0) current = forcedAnim;
    return current;
}

}  // namespace

// A field missing from this list is not described to reflection, so a new template field needs a
// line here as well as its declaration. The routine, loader, dresser and subscription are runtime
// state and stay out.
void GameCharacterController::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameCharacterController>& fields) {
    HALVORAN_FIELD(characterAnimator);
    HALVORAN_FIELD(attachmentsHolder);
    HALVORAN_FIELD(IsMaleCharacter);
    HALVORAN_FIELD(throwBallUnpinTime);
    HALVORAN_FIELD(throwBallSwingTime);
    HALVORAN_FIELD(happyAnimationTime);
    HALVORAN_FIELD(sadAnimationTime);
    HALVORAN_FIELD(idleAnimsAmount);
    HALVORAN_FIELD(pickupAnimsAmount);
    HALVORAN_FIELD(throwAnimsAmount);
    HALVORAN_FIELD(happyAnimsAmount);
    HALVORAN_FIELD(sadAnimsAmount);
    HALVORAN_FIELD(idleEventAnimsAmount);
    HALVORAN_FIELD(idleEventTimer);
    HALVORAN_FIELD(currentIdleAnim);
    HALVORAN_FIELD(currentPickUpAnim);
    HALVORAN_FIELD(currentThrowAnim);
    HALVORAN_FIELD(currentHappyAnim);
    HALVORAN_FIELD(currentSadAnim);
    HALVORAN_FIELD(currentIdleEventAnim);
}

void GameCharacterController::Init2(std::shared_ptr<ICharacterTemplateLoader> loader,
                                    std::shared_ptr<ICharacterDresser> spawner,
                                    const std::shared_ptr<InventoryHelperService>& equipment) {
    characterLoader_ = std::move(loader);
    characterSpawner_ = std::move(spawner);
    // Drops an earlier subscription first, so a second Init2 does not leave the bowler answering
    // the old service, even when no new one is given.
    equipped_ = {};
    if (equipment)
        equipped_ = equipment->ComponentEquipped().Subscribe(
            [this](const std::shared_ptr<ComponentData>& component, int setIndex) {
                OnNewComponentEquipped(component, setIndex);
            });
    TriggerIdle(-1, true);
}

void GameCharacterController::OnNewComponentEquipped(const std::shared_ptr<ComponentData>& component, int setIndex) {
    (void)setIndex;
    // Before Init2 has supplied both the loader and the dresser there is nothing to dress with, so
    // the item is ignored. An item whose template loads as null leaves the current model on.
    if (!component || !characterLoader_ || !characterSpawner_) return;
    if (const auto model = characterLoader_->LoadSync(*component)) characterSpawner_->Replace(component, model);
}

void GameCharacterController::SetVariantAndTrigger(const char* variant, int value, const char* trigger) {
    if (!characterAnimator) return;
    // The variant goes in before the trigger, so that the animator already has the right number
    // when it reacts to the trigger.
    characterAnimator->SetInteger(variant, value);
    characterAnimator->SetTrigger(trigger);
}

Halvoran::Routine GameCharacterController::StartOwnRoutine(Halvoran::Routine routine) {
    // An inactive bowler has no frames to wait in (the routine would never step); what it
    // would have waited for is dropped with the frames it misses.
    if (!GetGameObject().ActiveInHierarchy()) return {};
    return StartRoutine(std::move(routine));
}

void GameCharacterController::TriggerIdle(int forcedAnim, bool randomize) {
    // The old loop must stop before its handle is overwritten; otherwise it would go on beside the
    // new one with nothing left to stop it by. On an inactive bowler the handle ends up empty, but
    // the idle trigger is still sent.
    StopRoutine(idleEventRoutine_);
    idleEventRoutine_ = StartOwnRoutine(IdleEventLoop());
    SetVariantAndTrigger(IdleVariant, ChooseVariant(currentIdleAnim, idleAnimsAmount, forcedAnim, randomize), IdleTrigger);
}

Halvoran::Routine GameCharacterController::IdleEventLoop() {
    for (;;) {
        // The pause is drawn anew on every round, between 9 and 15 seconds with the default timer.
        // Waiting comes first, so no event plays at the very moment the idle starts.
        co_await Halvoran::WaitForSeconds(::Engine::Random::Range(idleEventTimer.x, idleEventTimer.y));
        TriggerIdleEvent(-1, true);
    }
}

void GameCharacterController::TriggerStartPickupAnimation(float delay, int forcedAnim, bool randomize) {
    const int variant = ChooseVariant(currentPickUpAnim, pickupAnimsAmount, forcedAnim, randomize);
    // The variant is already chosen and is passed by value, so a later pickup call cannot change
    // what this one plays. When the routine cannot start because the bowler is inactive, the empty
    // result falls through and the trigger is sent at once, as with a delay of 0.
    if (delay > 0.0F && StartOwnRoutine(DelayedPickup(delay, variant))) return;
    SetVariantAndTrigger(PickupVariant, variant, PickupTrigger);
}

Halvoran::Routine GameCharacterController::DelayedPickup(float delay, int variant) {
    co_await Halvoran::WaitForSeconds(delay);
    SetVariantAndTrigger(PickupVariant, variant, PickupTrigger);
}

void GameCharacterController::TriggerThrowAnimation(int forcedAnim, bool randomize) {
    SetVariantAndTrigger(ThrowVariant, ChooseVariant(currentThrowAnim, throwAnimsAmount, forcedAnim, randomize),
                         ThrowTrigger);
}

void GameCharacterController::TriggerHappy(int forcedAnim, bool randomize) {
    SetVariantAndTrigger(HappyVariant, ChooseVariant(currentHappyAnim, happyAnimsAmount, forcedAnim, randomize),
                         HappyTrigger);
}

void GameCharacterController::TriggerSad(int forcedAnim, bool randomize) {
    SetVariantAndTrigger(SadVariant, ChooseVariant(currentSadAnim, sadAnimsAmount, forcedAnim, randomize), SadTrigger);
}

void GameCharacterController::TriggerIdleEvent(int forcedAnim, bool randomize) {
    SetVariantAndTrigger(IdleEventVariant,
                         ChooseVariant(currentIdleEventAnim, idleEventAnimsAmount, forcedAnim, randomize),
                         IdleEventTrigger);
}

void GameCharacterController::TriggerHelloAnim() {
    if (characterAnimator) characterAnimator->SetTrigger(HelloTrigger);
}

void GameCharacterController::RestartIdle(CharacterViewType viewType) {
    (void)viewType;
    if (characterAnimator) characterAnimator->SetBool(IdleTrigger, true);
}

void GameCharacterController::SwitchRenderersActive(bool active) {
    for (const auto& renderer : GetGameObject().GetComponentsInChildren<::Engine::Renderer>(true))
        renderer->SetEnabled(active);
}

void GameCharacterController::AttachBall(BowlingBallBase& ball) {
    // A model without a hand point leaves the ball where it is rather than drop it at the root.
    if (!attachmentsHolder.ballAttachmentPoint) return;
    ball.SetParent(attachmentsHolder.ballAttachmentPoint.Get(), true, true);
}

void GameCharacterController::OnDestroy() {
    // The subscribed callback holds a bare this pointer, so it has to be released before the
    // bowler goes away.
    equipped_ = {};
    RoutineBehaviour::OnDestroy();
}

}  // namespace Game
