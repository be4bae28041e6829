/*
 * Plays an emote once per StartAnimation: the scales go to 1, the sound starts, and a delayed call
 * leads to the background bump and then to ResetEmote. The playing_ flag spans that whole chain,
 * and disabling the view cuts it short through the same reset.
 */
#include "game/ui/emotes/Emote.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/sources/ICoreAudioSource.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

void Emote::SetOwnScale(float scale) { GetTransform().SetLocalScale(glm::vec3(scale)); }

void Emote::SetBackgroundScale(float scale) {
    if (emoteBackground) emoteBackground->SetLocalScale(glm::vec3(scale));
}

void Emote::StartAnimation(bool playSound) {
    // With the default 3.0 s duration and a background, playing_ stays true for about 3.2 s, bump
    // included, and further starts are ignored until then.
    if (animationClip.empty() || !GetGameObject().ActiveInHierarchy() || playing_) return;
    SetOwnScale(1.0F);
    SetBackgroundScale(1.0F);
    playing_ = true;
    if (playSound && audio) sound_ = audio->Play(soundKey);
    replay_.Kill();
    // The callbacks hold a Ref and test it, since the emote may be destroyed before they run.
    const auto self = ::Engine::Ref<Emote>::From(this);
    replay_ = Tweening::DelayedCall(animationDuration, [self] {
        if (!self) return;
        if (!self->emoteBackground) {
            self->ResetEmote();
            return;
        }
        Tweening::KillByTarget(*self->emoteBackground);
        self->bump_ = Tweening::Scale(self->emoteBackground, glm::vec3(BumpScale), BumpDuration)
                          .SetEase(Tweening::Ease::OutCubic)
                          .SetIgnoreTimeScale()
                          .OnComplete([self] {
                              if (self) self->ResetEmote();
                          });
    });
    replay_.SetIgnoreTimeScale();
}

void Emote::ResetEmote() {
    if (sound_) {
        if (sound_->IsPlaying()) sound_->Stop();
        sound_.reset();
    }
    SetOwnScale(scaleToReset);
    GetTransform().SetLocalRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    // Without this, a reset in mid-play would leave the delayed bump to fire on an emote already
    // at rest.
    replay_.Kill();
    bump_.Kill();
    SetBackgroundScale(1.0F);
    playing_ = false;
}

// Unlike ResetEmote, leaves the sound, the pending tweens and playing_ as they are.
void Emote::ResetPosition() {
    if (auto* rect = dynamic_cast<::Engine::UI::RectTransform*>(&GetTransform())) rect->SetAnchoredPosition({0.0F, 0.0F});
    GetTransform().SetLocalRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    SetOwnScale(scaleToReset);
    SetBackgroundScale(1.0F);
}

void Emote::OnDisable() { ResetEmote(); }

void Emote::OnDestroy() {
    replay_.Kill();
    bump_.Kill();
}

}  // namespace Game
