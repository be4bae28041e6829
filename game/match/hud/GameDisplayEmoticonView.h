#pragma once

#include <memory>
#include <string>

#include "framework/facade/audio/IAudioService.h"
#include "framework/reflection/FieldList.h"
#include "game/services/emotes/EmotesConfig.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Game {

class Emote;

// One speech bubble of the HUD's emotes: it pops in with an emote or a message, holds it for the
// pop's length and clears itself. The pop and the bubble's bounce run on real time, so slow
// motion does not hold a bubble longer.
class GameDisplayEmoticonView : public ::Engine::Behaviour {
public:
    static constexpr float BounceScale = 1.15F;
    static constexpr float BounceDuration = 0.3F;

    // Template fields.
    // Seconds the bubble shows an item, from the pop to its clearing.
    float popDuration = 3.0F;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> messageLabel;
    ::Engine::Ref<::Engine::UI::RectTransform> messageTransform;
    ::Engine::Ref<::Engine::GameObject> messageBox;
    // Bounced by the bubble for emotes up to MaxPoppedEmoteId and for every message.
    ::Engine::Ref<::Engine::UI::RectTransform> emoticonAnimation;
    ::Engine::Ref<::Engine::UI::RectTransform> emoteParent;
    std::string sound;
    // The tail points the other way.
    bool invertTick = false;

    // Set by the emotes view; none: silent.
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;

    // The field list is described with the emote's type at hand (GameDisplayEmoticonView.cpp).
    HALVORAN_FIELDS(GameDisplayEmoticonView);

    // Emotes past this id bring their own animation, so the bubble's bounce would fight it.
    static constexpr int MaxPoppedEmoteId = 7;

    // Hidden, with nothing shown.
    void Initialize();
    void ShowEmoticon(const EmoteItem& emoteItem);
    void ShowText(const std::string& messageKey);
    // Removes the emote shown.
    void ClearEmote();
    // Stops the pop, hides the bubble and removes the emote.
    void Clear();

    ::Engine::Ref<Emote> CurrentEmote() const { return currentEmote_; }
    bool IsBouncing() const { return bounce_.IsActive(); }
    bool IsShowing() const { return pop_.IsActive(); }

private:
    void Pop(bool bounce);

    ::Engine::Ref<Emote> currentEmote_;
    ::Engine::Tweening::Tween pop_;
    ::Engine::Tweening::Sequence bounce_;
};

}  // namespace Game
