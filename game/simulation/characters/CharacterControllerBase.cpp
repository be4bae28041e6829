/*
 * Forwards calls to the shared characters proxy and does the little that belongs to the scene
 * object itself: placing the parent transform, playing the reaction voice and timing callbacks.
 * Fill hands over the proxy and Initialize fetches the injected fields, and both come before the
 * calls that rely on them. Without a proxy the forwarding calls do nothing. Timed work runs as
 * routines, and the throw wait also carries a lifetime token that OnDestroy revokes.
 */
#include "game/simulation/characters/CharacterControllerBase.h"

#include <utility>

#include "framework/facade/audio/IAudioService.h"
#include "framework/routines/WaitObjects.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/GameObject.h"

namespace Game {

void CharacterControllerBase::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<CharacterControllerBase>& fields) {
    HALVORAN_FIELD(charactersParent);
    HALVORAN_FIELD(arenaDataHolder).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(audio).NonPublic().Mark<Dalvo::DIInject>();
}

void CharacterControllerBase::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext,
                                         CharacterViewType viewType) {
    // The fetch supplies the fields marked DIInject, which ResetState and the reactions read
    // later. The proxy is initialised here only if Fill has already run.
    diContainer.Fetch(*this, diContext, true);
    if (charactersProxy_) charactersProxy_->Initialize(diContainer, diContext, viewType);
}

void CharacterControllerBase::ResetState() {
    // Placement needs both the parent and the arena data; if either is missing the set stays where
    // it is, while the pickup below is still triggered.
    if (charactersParent && arenaDataHolder) {
        charactersParent->SetPosition(arenaDataHolder->Data.CharacterPosition);
        charactersParent->SetRotation(::Engine::EulerRotation(arenaDataHolder->Data.CharacterRotation));
    }
    TriggerPickupAnimation(0.0F);
}

void CharacterControllerBase::TriggerPickupAnimation(float delay) {
    if (charactersProxy_) charactersProxy_->TriggerStartPickupAnimation(delay);
}

void CharacterControllerBase::PrepareForNextPossession(PlayerType playerType) { InitializeCurrentCharacter(playerType); }

void CharacterControllerBase::InitializeCurrentCharacter(PlayerType playerType) {
    if (charactersProxy_) charactersProxy_->InitCurrentCharacter(playerType);
}

void CharacterControllerBase::SetCharacterActive(PlayerType playerType, bool active) {
    if (charactersProxy_) charactersProxy_->SetCharacterActive(playerType, active);
}

void CharacterControllerBase::PositionChar(PlayerType playerType, const glm::vec3& newPos) {
    if (charactersProxy_) charactersProxy_->PositionChar(playerType, newPos);
}

void CharacterControllerBase::SwitchRenderersActive(bool active, PlayerType playerType) {
    if (charactersProxy_) charactersProxy_->SwitchRenderersActive(active, playerType);
}

void CharacterControllerBase::TriggerHappy(PlayerType playerType) {
    if (charactersProxy_) charactersProxy_->TriggerHappy(playerType);
}

void CharacterControllerBase::TriggerSad(PlayerType playerType) {
    if (charactersProxy_) charactersProxy_->TriggerSad(playerType);
}

void CharacterControllerBase::TriggerIdle(PlayerType playerType) {
    if (charactersProxy_) charactersProxy_->TriggerIdle(playerType);
}

void CharacterControllerBase::AttachBall(BowlingBallBase& ball) {
    if (charactersProxy_) charactersProxy_->AttachBall(ball);
}

void CharacterControllerBase::SetPositionX(float newX) {
    if (!charactersParent) return;
    // The position is read whole and written back, so only x changes: (1, 0, 5) with newX 0.3
    // becomes (0.3, 0, 5).
    glm::vec3 position = charactersParent->Position();
    position.x = newX;
    charactersParent->SetPosition(position);
}

void CharacterControllerBase::BeginThrowAnimation() {
    if (charactersProxy_) charactersProxy_->BeginThrowAnimation();
}

Halvoran::Routine CharacterControllerBase::WaitForThrowUnpinTime(Callback callback) {
    // With no proxy the caller gets an empty routine and the callback is dropped uncalled.
    if (!charactersProxy_) return {};
    // The token ties the wait to this object's lifetime, which ends in OnDestroy.
    return StartRoutine(charactersProxy_->WaitForThrowUnpinTime(std::move(callback), lifetime_.Token()));
}

void CharacterControllerBase::TriggerHappyWithDelayedEvent(Callback callback) {
    TriggerReactionWithDelayedEvent(true, std::move(callback));
}

void CharacterControllerBase::TriggerSadWithDelayedEvent(Callback callback) {
    TriggerReactionWithDelayedEvent(false, std::move(callback));
}

void CharacterControllerBase::TriggerReactionWithDelayedEvent(bool happy, Callback callback) {
    // With no proxy there is no animation, no voice and no callback.
    if (!charactersProxy_) return;
    if (happy)
        charactersProxy_->TriggerHappy();
    else
        charactersProxy_->TriggerSad();
    // The voice is the player's, whoever reacts: the reaction is to the player's result.
    const auto& player = charactersProxy_->PlayerCharacter();
    // A missing player character leaves this false, which selects the female clip.
    const bool male = player && player->IsMaleCharacter;
    if (audio) audio->Play(happy ? (male ? HappyMaleVoice : HappyFemaleVoice) : (male ? SadMaleVoice : SadFemaleVoice));
    const auto& active = charactersProxy_->CurrentlyActiveCharacter();
    // The wait lasts as long as the active bowler's own reaction, so a sad one uses
    // GetSadAnimationTime. With nobody active it is zero seconds, and the callback is still
    // scheduled.
    const float length = !active ? 0.0F : happy ? active->GetHappyAnimationTime() : active->GetSadAnimationTime();
    StartRoutine(CallAfter(length, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle once the caller has returned.
Halvoran::Routine CharacterControllerBase::CallAfter(float seconds, Callback callback) {
    co_await Halvoran::WaitForSeconds(seconds);
    // Calling an empty std::function throws, so callers may pass none.
    if (callback) callback();
}

void CharacterControllerBase::OnDestroy() {
    // Revoked ahead of the base teardown, so the token is already void while that runs.
    lifetime_.Revoke();
    RoutineBehaviour::OnDestroy();
}

}  // namespace Game
