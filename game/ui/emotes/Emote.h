#pragma once

#include <memory>
#include <string>

#include "framework/facade/audio/IAudioService.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// The view of one emote: an animated picture on a background, with a sound. Every place that
// shows an emote creates one from the emote's template and plays it. After each play the picture
// waits animationDuration seconds of real time, gives the background a small bump and resets,
// so a looping clip settles between plays.
class Emote : public ::Engine::Behaviour {
public:
    static constexpr float BumpScale = 1.05F;
    static constexpr float BumpDuration = 0.2F;

    // Template fields.
    // The clip the view plays; none: the view never animates.
    std::string animationClip;
    ::Engine::Ref<::Engine::UI::RectTransform> emoteBackground;
    std::string soundKey;
    // The speech-bubble tail, shown and mirrored by the in-match bubble.
    ::Engine::Ref<::Engine::GameObject> tail;
    float animationDuration = 3.0F;
    float scaleToReset = 1.0F;

    // Set by whoever places the view; none: the view stays silent.
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;

    HALVORAN_FIELDS(Emote) {
        HALVORAN_FIELD(animationClip);
        HALVORAN_FIELD(emoteBackground);
        HALVORAN_FIELD(soundKey);
        HALVORAN_FIELD(tail);
        HALVORAN_FIELD(animationDuration);
        HALVORAN_FIELD(scaleToReset);
    }

    // True while the clip plays.
    bool IsPlaying() const { return playing_; }
    // Ignored without a clip, while inactive in the scene or while the clip plays.
    void StartAnimation(bool playSound = true);
    // Stops the sound and the clip (back to its first frame) and the scales and rotation.
    void ResetEmote();
    void ResetPosition();
    // The handle of the sound playing; none when silent.
    const Halvoran::Audio::IAudioService::SoundSourcePtr& PlayingSound() const { return sound_; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetOwnScale(float scale);
    void SetBackgroundScale(float scale);

    bool playing_ = false;
    Halvoran::Audio::IAudioService::SoundSourcePtr sound_;
    ::Engine::Tweening::Tween replay_;
    ::Engine::Tweening::Tween bump_;
};

}  // namespace Game
