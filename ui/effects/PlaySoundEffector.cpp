/*
 * Turns the curve value into a one-shot sound trigger shared by both directions: Step guards with
 * hasPlayed_, and PlayEffect starts the sound and keeps its source for Reset.
 */
#include "ui/effects/PlaySoundEffector.h"

#include "framework/facade/audio/IAudioService.h"
#include "framework/logging/Log.h"
#include "ui/effects/EffectMath.h"

namespace Halvoran::Effects {

bool PlaySoundEffector::AssignData(std::shared_ptr<EffectorData> data) {
    data_ = AssignAs<Internal::PlaySoundEffectorData>(std::move(data), "PlaySoundEffectorData");
    if (data_) return true;
    // PlayEffect dereferences data_, so a failed assignment still leaves an object here.
    data_ = std::make_shared<Internal::PlaySoundEffectorData>();
    return false;
}

void PlaySoundEffector::ProcessPlayForward(float t, bool) { Step(t); }

void PlaySoundEffector::ProcessPlayReversed(float t, bool) { Step(t); }

void PlaySoundEffector::Step(float t) {
    if (t <= Math::Epsilon)
        hasPlayed_ = false;
    else if (!hasPlayed_)
        PlayEffect();
}

void PlaySoundEffector::PlayEffect() {
    // A definition without the slot has no key either.
    const bool hasKey = !data_->stringValues.empty() && !data_->SoundKey().empty();
    if (!hasKey) {
        Log::Error("Audio key is not filled");
        // Returning before hasPlayed_ is set means the error repeats on each step above zero.
        return;
    }
    auto audio = environment_.audioService();
    sound_ = audio ? audio->Play(data_->SoundKey()) : nullptr;
    hasPlayed_ = true;
}

void PlaySoundEffector::Reset() {
    if (sound_ && sound_->IsPlaying()) sound_->Stop();
    // Dropped even if the sound has already ended, so Sound() returns none after a reset.
    sound_.reset();
    hasPlayed_ = false;
}

}  // namespace Halvoran::Effects
