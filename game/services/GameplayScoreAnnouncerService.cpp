/*
 * Holds the gameplay parameters from initialization to deinitialization and rates throws against
 * them. The strike sound uses only the audio partner, so it does not depend on those parameters.
 */
#include "game/services/GameplayScoreAnnouncerService.h"

#include <cmath>


namespace Game {

void GameplayScoreAnnouncerService::OnInitialize() {
    gameplayParameters_ = environment_.gameplayParameters ? environment_.gameplayParameters() : nullptr;
}

void GameplayScoreAnnouncerService::OnDeinitialize() { gameplayParameters_.reset(); }

ThrowLevel GameplayScoreAnnouncerService::GetThrowLevel(float gaugeFactor) const {
    if (!gameplayParameters_) return ThrowLevel::Bad;
    const GameplayParametersConfig& parameters = *gameplayParameters_;
    const float distance = std::abs(parameters.PerfectThrowPoint - gaugeFactor);
    // GreatThrowThreshold is where Perfect ends and Great begins, and so on down. The tests rely
    // on rising thresholds: with 0.05, 0.1 and 0.2, a distance of 0.07 fails the first, passes the
    // second and is Great.
    if (distance < parameters.GreatThrowThreshold) return ThrowLevel::Perfect;
    if (distance < parameters.GoodThrowThreshold) return ThrowLevel::Great;
    if (distance < parameters.BadThrowThreshold) return ThrowLevel::Good;
    return ThrowLevel::Bad;
}

void GameplayScoreAnnouncerService::PlayStrikeAudio(int /*strikesNumber*/, float time) const {
    const auto& audio = environment_.audio;
    if (!audio) return;
    Halvoran::Audio::SoundPlayOptions options;
    if (time > 0.0F) options.From(time);
    audio->Play(StrikeSoundKey, std::move(options));
}

}  // namespace Game
