/*
 * Shows one emote or one localized message in a bubble for popDuration seconds, then clears it.
 * ShowEmoticon and ShowText both go through Pop, which restarts the timer, the sound and the
 * optional bounce; the timer ends in Clear. The bubble tracks one emote at a time and destroys it
 * before the next item is shown. audio should be set before a show, because it is read and handed
 * to the emote at that moment.
 */
#include "game/match/hud/GameDisplayEmoticonView.h"

#include <glm/glm.hpp>

#include "framework/logging/Log.h"
#include "game/ui/emotes/Emote.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

void GameDisplayEmoticonView::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<GameDisplayEmoticonView>& fields) {
    HALVORAN_FIELD(popDuration);
    HALVORAN_FIELD(messageLabel);
    HALVORAN_FIELD(messageTransform);
    HALVORAN_FIELD(messageBox);
    HALVORAN_FIELD(emoticonAnimation);
    HALVORAN_FIELD(emoteParent);
    HALVORAN_FIELD(sound);
    HALVORAN_FIELD(invertTick);
}

void GameDisplayEmoticonView::Initialize() {
    GetGameObject().SetActive(false);
}

void GameDisplayEmoticonView::Pop(bool bounce) {
    // The timer of the previous item must not clear the new one. With the default 3 s, an item
    // shown at 0 s and another at 2 s clear at 5 s, not at 3 s.
    pop_.Kill();
    bounce_.Kill();
    GetGameObject().SetActive(true);
    if (audio && !sound.empty()) audio->Play(sound);
    // The delayed call holds a checked reference, so it does nothing if the bubble has been
    // destroyed meanwhile.
    const auto self = ::Engine::Ref<GameDisplayEmoticonView>::From(this);
    pop_ = Tweening::DelayedCall(popDuration, [self] {
        if (self) self->Clear();
    });
    pop_.SetIgnoreTimeScale();
    if (!bounce || !emoticonAnimation) return;
    // A killed bounce can stop at a scale between 1 and 1.15, so the new one starts from 1. It
    // grows for 0.15 s and shrinks for 0.15 s.
    emoticonAnimation->SetLocalScale(glm::vec3(1.0F));
    bounce_ = Tweening::NewSequence();
    bounce_.Append(Tweening::Scale(emoticonAnimation, glm::vec3(BounceScale), BounceDuration / 2.0F))
        .Append(Tweening::Scale(emoticonAnimation, glm::vec3(1.0F), BounceDuration / 2.0F));
    bounce_.SetIgnoreTimeScale();
}

void GameDisplayEmoticonView::ShowEmoticon(const EmoteItem& emoteItem) {
    // Id 7 still bounces, id 8 does not. The timer starts before the template is loaded, so the
    // bubble closes on time even when loading fails.
    Pop(emoteItem.ID <= MaxPoppedEmoteId);
    ClearEmote();
    if (messageBox) messageBox->SetActive(false);
    const auto loaded = ::Engine::Templates::Load(emoteItem.TemplatePath);
    if (!loaded) {
        Halvoran::Log::Error("GameDisplayEmoticonView: emote " + std::to_string(emoteItem.ID) + " has no template \"" +
                             emoteItem.TemplatePath + "\": " + loaded.error);
        return;
    }
    const auto object = ::Engine::Templates::Instantiate(*loaded.value, emoteParent ? emoteParent.Get() : nullptr);
    if (!object) return;
    object->GetTransform().SetLocalPosition(glm::vec3(0.0F));
    currentEmote_ = object->GetComponent<Emote>();
    if (!currentEmote_) return;
    currentEmote_->audio = audio;
    if (const auto& tail = currentEmote_->tail) {
        tail->SetActive(true);
        if (invertTick) {
            // Mirrors the tail about the parent's vertical axis: an x of 12 becomes -12 and a
            // scale of 1 becomes -1. The emote is freshly instantiated each time, so the flip is
            // applied once.
            auto& transform = tail->GetTransform();
            auto position = transform.LocalPosition();
            position.x = -position.x;
            transform.SetLocalPosition(position);
            auto scale = transform.LocalScale();
            scale.x = -scale.x;
            transform.SetLocalScale(scale);
        }
    }
    currentEmote_->StartAnimation();
}

void GameDisplayEmoticonView::ShowText(const std::string& messageKey) {
    ClearEmote();
    if (messageBox) messageBox->SetActive(true);
    if (messageLabel) {
        messageLabel->GetGameObject().SetActive(true);
        messageLabel->Text().SetLocalizedStringKey(messageKey);
    }
    Pop(true);
}

// Destroys the emote's whole game object, not just the component. The reference is then reset,
// which makes a second call do nothing.
void GameDisplayEmoticonView::ClearEmote() {
    if (!currentEmote_) return;
    ::Engine::Object::Destroy(&currentEmote_->GetGameObject());
    currentEmote_ = nullptr;
}

// Also the timer's own end step, reached from the delayed call in Pop.
void GameDisplayEmoticonView::Clear() {
    pop_.Kill();
    bounce_.Kill();
    GetGameObject().SetActive(false);
    ClearEmote();
}

}  // namespace Game
