#pragma once

#include <functional>
#include <memory>

#include "framework/facade/audio/IAudioService.h"
#include "framework/services/CoreService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/match/ThrowLevel.h"

namespace Game {

// Rates a release from the precision gauge and plays the announcer's strike sound.
class GameplayScoreAnnouncerService : public Halvoran::CoreService {
public:
    static constexpr const char* StrikeSoundKey = "strike_result";

    // Its partners, as the registration entry takes them from Core when the service is made.
    struct Environment {
        // The thresholds, asked for at Initialize: the configuration is read after the service is
        // made. None (or none given): every throw is bad.
        std::function<std::shared_ptr<GameplayParametersConfig>()> gameplayParameters;
        // None: the strike sound is silent.
        std::shared_ptr<Halvoran::Audio::IAudioService> audio;
    };

    explicit GameplayScoreAnnouncerService(Environment environment) : environment_(std::move(environment)) {}

    // The distance of the gauge from the perfect point against the three thresholds; a distance
    // equal to a threshold falls to the next lower level. Bad before initialization.
    ThrowLevel GetThrowLevel(float gaugeFactor) const;
    // The strike sound, from `time` seconds into it when above 0; the number of strikes does not
    // change it.
    void PlayStrikeAudio(int strikesNumber, float time) const;

    const std::shared_ptr<GameplayParametersConfig>& GameplayParameters() const { return gameplayParameters_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    Environment environment_;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters_;
};

}  // namespace Game
