#pragma once

#include <memory>
#include <utility>

#include "audio/sources/ICoreAudioSource.h"
#include "ui/effects/EffectorDataTypes.h"
#include "ui/effects/Effector.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace Halvoran::Effects {

// Plays a sound by key once each time its curve value rises above zero; a value back at zero,
// or Reset, arms it again. Without an audio service it counts as fired and plays nothing.
class PlaySoundEffector final : public Effector {
public:
    // Plays through the environment's audio service.
    explicit PlaySoundEffector(UI::Widgets::WidgetEnvironment environment) : environment_(std::move(environment)) {}

    bool AssignData(std::shared_ptr<EffectorData> data) override;
    void ProcessPlayForward(float t, bool isTransition) override;
    void ProcessPlayReversed(float t, bool isTransition) override;
    // Stops the sound it played if it still plays, and arms it again.
    void Reset() override;

    void PlayEffect();
    bool HasPlayed() const { return hasPlayed_; }
    // The sound played last; none before the first firing.
    const std::shared_ptr<Audio::ICoreAudioSource>& Sound() const { return sound_; }
    const std::shared_ptr<Internal::PlaySoundEffectorData>& Data() const { return data_; }

private:
    void Step(float t);

    UI::Widgets::WidgetEnvironment environment_;
    std::shared_ptr<Internal::PlaySoundEffectorData> data_;
    std::shared_ptr<Audio::ICoreAudioSource> sound_;
    bool hasPlayed_ = false;
};

}  // namespace Halvoran::Effects
