/*
 * Keeps the bowlers of one set and forwards each call either to a named side or to the bowler now
 * active. The characters are handed in first, and then InitMenuCharacter or InitCurrentCharacter
 * picks the active one; until that happens, calls meant for the active bowler do nothing. Setting
 * a new character does not change the active reference, so one of those two has to run again
 * afterwards. The throw's timing is a routine that the caller runs, separate from the call that
 * starts the throw animation.
 */
#include "game/simulation/characters/GamePlayerCharactersProxy.h"

#include <algorithm>
#include <utility>

#include "framework/facade/audio/IAudioService.h"
#include "framework/routines/WaitObjects.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/GameObject.h"

namespace Game {

namespace {

// Switches the whole game object, unlike SwitchRenderersActive, which touches only the renderers.
// A bowler switched off here cannot start its idle-event loop or a delayed pickup.
void SetObjectActive(const GamePlayerCharactersProxy::CharacterRef& character, bool active) {
    if (character) character->GetGameObject().SetActive(active);
}

}  // namespace

void GamePlayerCharactersProxy::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext,
                                           CharacterViewType viewType) {
    viewType_ = viewType;
    // Worked out here and again in SetOpponentCharacter, so the flag is right whether the opponent
    // is set before or after this call.
    isSoloPlay_ = !opponentCharacter_;
    audio_ = diContainer.GetReference<Halvoran::Audio::IAudioService>(diContext);
}

void GamePlayerCharactersProxy::SetOpponentCharacter(CharacterRef character) {
    opponentCharacter_ = std::move(character);
    isSoloPlay_ = !opponentCharacter_;
}

// Returns an empty reference instead of falling back to the player's bowler, which is why each
// caller tests the result. InitCurrentCharacter does fall back, so in a solo set the opponent's
// throw is animated while TriggerHappy for the opponent's side does nothing.
GamePlayerCharactersProxy::CharacterRef GamePlayerCharactersProxy::Of(PlayerType playerType) const {
    if (playerType == PlayerType::Player) return playerCharacter_;
    return isSoloPlay_ ? CharacterRef{} : opponentCharacter_;
}

void GamePlayerCharactersProxy::InitMenuCharacter() {
    currentlyActiveCharacter_ = playerCharacter_;
    if (currentlyActiveCharacter_) currentlyActiveCharacter_->RestartIdle(viewType_);
}

void GamePlayerCharactersProxy::InitCurrentCharacter(PlayerType whoThrowsNow) {
    // Without an opponent bowler the player's stays up for the opponent's throws too, instead
    // of leaving the lane empty with nobody to swing.
    if (whoThrowsNow == PlayerType::Opponent && !isSoloPlay_) {
        currentlyActiveCharacter_ = opponentCharacter_;
        SetObjectActive(playerCharacter_, false);
    } else {
        currentlyActiveCharacter_ = playerCharacter_;
        // In a solo set there is no second bowler to hide.
        if (!isSoloPlay_) SetObjectActive(opponentCharacter_, false);
    }
    // Activation comes before any trigger the caller sends next: an idle triggered on an inactive
    // bowler would get no idle events.
    SetObjectActive(currentlyActiveCharacter_, true);
}

void GamePlayerCharactersProxy::SetCharacterActive(PlayerType playerType, bool active) {
    SetObjectActive(Of(playerType), active);
}

void GamePlayerCharactersProxy::PositionChar(PlayerType playerType, const glm::vec3& newPos) {
    if (const auto character = Of(playerType)) character->GetTransform().SetPosition(newPos);
}

void GamePlayerCharactersProxy::SwitchRenderersActive(bool active, PlayerType playerType) {
    if (const auto character = Of(playerType)) character->SwitchRenderersActive(active);
}

void GamePlayerCharactersProxy::TriggerHappy(PlayerType playerType) {
    if (const auto character = Of(playerType)) character->TriggerHappy(-1, true);
}

void GamePlayerCharactersProxy::TriggerSad(PlayerType playerType) {
    if (const auto character = Of(playerType)) character->TriggerSad(-1, true);
}

void GamePlayerCharactersProxy::TriggerIdle(PlayerType playerType) {
    if (const auto character = Of(playerType)) character->TriggerIdle(-1, true);
}

void GamePlayerCharactersProxy::TriggerStartPickupAnimation(float delay) {
    // The -1 forces no variant and true asks for a random one; the other animation calls here pass
    // the same pair.
    if (currentlyActiveCharacter_) currentlyActiveCharacter_->TriggerStartPickupAnimation(delay, -1, true);
}

void GamePlayerCharactersProxy::TriggerIdle() {
    if (currentlyActiveCharacter_) currentlyActiveCharacter_->TriggerIdle(-1, true);
}

void GamePlayerCharactersProxy::TriggerHappy() {
    if (currentlyActiveCharacter_) currentlyActiveCharacter_->TriggerHappy(-1, true);
}

void GamePlayerCharactersProxy::TriggerSad() {
    if (currentlyActiveCharacter_) currentlyActiveCharacter_->TriggerSad(-1, true);
}

void GamePlayerCharactersProxy::TriggerIdleEvent() {
    if (currentlyActiveCharacter_) currentlyActiveCharacter_->TriggerIdleEvent(-1, true);
}

void GamePlayerCharactersProxy::BeginThrowAnimation() {
    if (currentlyActiveCharacter_) currentlyActiveCharacter_->TriggerThrowAnimation(-1, true);
}

void GamePlayerCharactersProxy::AttachBall(BowlingBallBase& ball) {
    if (currentlyActiveCharacter_) currentlyActiveCharacter_->AttachBall(ball);
}

// The callback and the token are taken by value, so the routine owns them across its waits and the
// caller's copies may go out of scope.
Halvoran::Routine GamePlayerCharactersProxy::WaitForThrowUnpinTime(Callback callback,
                                                                   Halvoran::LifetimeToken cancellation) {
    // The times are the bowler's who starts the throw, and the routine keeps what it needs, as
    // the set may change its active bowler meanwhile.
    const float swingTime = currentlyActiveCharacter_ ? currentlyActiveCharacter_->GetThrowBallSwingTime()
                                                      : GameCharacterController::DefaultThrowTime;
    const float unpinTime = currentlyActiveCharacter_ ? currentlyActiveCharacter_->GetThrowBallUnpinTime()
                                                      : GameCharacterController::DefaultThrowTime;
    // A local copy of the shared pointer keeps the service alive for the whole wait, and the
    // routine touches no member after it.
    const auto audio = audio_;
    co_await Halvoran::WaitForSeconds(swingTime);
    // A cancelled throw makes no sound: the set it belonged to is gone.
    if (!cancellation.IsAlive()) co_return;
    if (audio) audio->Play(SwingSound);
    // Only the rest of the unpin time is waited, as the swing time has already passed. With swing
    // 0.5 and unpin 1.25 the second wait is 0.75 seconds; with unpin 0.25 the difference is -0.25,
    // which is raised to 0. The two defaults are equal, so they also give 0.
    co_await Halvoran::WaitForSeconds(std::max(0.0F, unpinTime - swingTime));
    // Checked again because the owner may have gone during the second wait, and the callback may
    // reach into it.
    if (!cancellation.IsAlive()) co_return;
    if (callback) callback();
}

}  // namespace Game
