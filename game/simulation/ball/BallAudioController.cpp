#include "game/simulation/ball/BallAudioController.h"

#include <utility>

#include "audio/sources/ICoreAudioSource.h"
#include "framework/Core.h"
#include "framework/facade/audio/IAudioService.h"

namespace Game {

void BallAudioController::SetEnvironment(Environment environment) { environment_ = std::move(environment); }

std::shared_ptr<Halvoran::Audio::IAudioService> BallAudioController::Audio() const {
    return environment_.audio ? environment_.audio : Core::Audio();
}

BallAudioController::SoundSource BallAudioController::Play(const char* key) const {
    const auto audio = Audio();
    return audio ? audio->Play(key) : nullptr;
}

void BallAudioController::PlayRollingSource() {
    if (rollinSource) return;
    if (const auto audio = Audio()) rollinSource = audio->FadeIn(RollingKey, RollingFadeIn);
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
    wooSource_ = Play(WooKey);
    playCrowdCreationStart = false;
    return true;
}

bool BallAudioController::TryPlayReaction(const char* key) {
    if (!useReactionSFX) return false;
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
