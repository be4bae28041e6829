#pragma once

#include <memory>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"

namespace Halvoran::Audio {
class IAudioService;
class ICoreAudioSource;
}  // namespace Halvoran::Audio

namespace Game {

// The ball's sounds: the rolling loop from the lane contact on, the lane, gutter and finish
// hits, and the crowd's reactions to a throw that may hit pins. The two crowd flags are armed by
// the ball at the throw; each Try... plays its reaction only while its flag is armed and tells
// the ball whether it did, so that the ball starts or ends the slow motion with it.
class BallAudioController : public ::Engine::Behaviour {
public:
    static constexpr const char* RollingKey = "ball_running_1";
    static constexpr const char* GroundHitKey = "hit_ground";
    static constexpr const char* BorderHitKey = "hit_border";
    static constexpr const char* FinishHitKey = "hit_finish";
    static constexpr const char* WooKey = "crowd_woo";
    static constexpr const char* ScoreKey = "crowd_score";
    static constexpr const char* MissKey = "crowd_miss";
    static constexpr float RollingFadeIn = 0.21F;
    static constexpr float FinishRollingFade = 0.15F;
    static constexpr float ResetFade = 0.15F;
    static constexpr float WooFadeOut = 0.1F;

    using SoundSource = std::shared_ptr<Halvoran::Audio::ICoreAudioSource>;

    HALVORAN_FIELDS(BallAudioController);

    // The playing rolling sound, or none.
    SoundSource rollinSource;
    // The "woo" reaction is armed.
    bool playCrowdCreationStart = false;
    // A crowd reaction (score or miss) is armed for this throw.
    bool useReactionSFX = false;

    void PlayRollingSource();
    void OnGroundHit();
    void OnBorderHit();
    void SlideFinishHit();
    // Fades the held rolling sound out over fadeTime seconds and lets it go.
    void StopRollingSound(float fadeTime);
    void ResetWithFade();
    bool TryPlayWooReaction();
    bool TryPlayHitReaction();
    bool TryPlayMissReaction();

protected:
    void OnDestroy() override;

private:
    SoundSource Play(const char* key) const;
    bool TryPlayReaction(const char* key);

    // Injected by the ball with its own fields; without a service nothing plays, the crowd flags
    // still answer.
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;
    // The "woo" that is playing, so that a score or miss reaction can fade it out.
    SoundSource wooSource_;
};

}  // namespace Game
