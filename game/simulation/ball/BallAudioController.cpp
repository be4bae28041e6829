/*
 * Starts and releases the sounds of one ball through an audio service that may be absent. The
 * rolling loop is held in rollinSource from its start until a stop or the destruction, and that
 * held reference is what blocks a second loop. The crowd reactions spend flags that are set from
 * outside.
 */
#include "game/simulation/ball/BallAudioController.h"

#include "audio/sources/ICoreAudioSource.h"
#include "framework/facade/audio/IAudioService.h"
#include "game/framework/injection/DIInject.h"

namespace Game {

void BallAudioController::HalvoranDescribeFields(::Halvoran::Reflection::FieldListBuilder<BallAudioController>& fields) {
    HALVORAN_FIELD(audio).NonPublic().Mark<Dalvo::DIInject>();
}

BallAudioController::SoundSource BallAudioController::Play(const char* key) const {
    return audio ? audio->Play(key) : nullptr;
}

void BallAudioController::PlayRollingSource() {
    if (rollinSource) return;
    if (audio) rollinSource = audio->FadeIn(RollingKey, RollingFadeIn);
}

void BallAudioController::OnGroundHit() {
    PlayRollingSource();
    Play(GroundHitKey);
}

void BallAudioController::OnBorderHit() { Play(BorderHitKey); }

void BallAudioController::SlideFinishHit() {
    Play(FinishHitKey);
    // Faded but still held: the next stop releases it, and no second loop starts meanwhile.
    if (rollinSource) rollinSource->FadeOut(FinishRollingFade);
}

void BallAudioController::StopRollingSound(float fadeTime) {
    if (!rollinSource) return;
    rollinSource->FadeOut(fadeTime);
    rollinSource.reset();
}

void BallAudioController::ResetWithFade() { StopRollingSound(ResetFade); }

bool BallAudioController::TryPlayWooReaction() {
    if (!playCrowdCreationStart) return false;
    // The flag is spent even when Play returns null, so the result says that the reaction was due,
    // not that it was heard.
    wooSource_ = Play(WooKey);
    playCrowdCreationStart = false;
    return true;
}

bool BallAudioController::TryPlayReaction(const char* key) {
    if (!useReactionSFX) return false;
    // A woo that still sounds makes way for the score or miss sound. Both share one flag, so
    // whichever comes first shuts the other out until it is armed again.
    if (wooSource_ && wooSource_->IsPlaying()) wooSource_->FadeOut(WooFadeOut);
    wooSource_.reset();
    Play(key);
    useReactionSFX = false;
    return true;
}

bool BallAudioController::TryPlayHitReaction() { return TryPlayReaction(ScoreKey); }

bool BallAudioController::TryPlayMissReaction() { return TryPlayReaction(MissKey); }

void BallAudioController::OnDestroy() {
    if (rollinSource) rollinSource->Stop();
    rollinSource.reset();
    wooSource_.reset();
}

}  // namespace Game
