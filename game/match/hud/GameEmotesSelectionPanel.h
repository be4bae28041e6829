#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/facade/audio/IAudioService.h"
#include "framework/reflection/FieldList.h"
#include "game/services/emotes/EmotesConfig.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Game {

class Emote;

// One emote slot of the in-match panel: the slot's emote view on a button, or an empty button
// that cannot be pressed.
class GameEmoteSelectionSlot : public ::Engine::Behaviour {
public:
    // Template fields.
    ::Engine::Ref<::Engine::UI::RectTransform> emoteParent;
    ::Engine::Ref<::Engine::UI::Button> emoteButton;
    float emotesScale = 1.0F;

    // Handed on to the views it creates.
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;

    // The field list is described with the emote's type at hand (GameEmotesSelectionPanel.cpp).
    HALVORAN_FIELDS(GameEmoteSelectionSlot);

    void SetEmote(std::optional<EmoteItem> emote, float scale);
    // Creates the emote's view from its template, or clears the slot without an emote.
    void UpdateView();

    const std::optional<EmoteItem>& CurrentEmote() const { return currentEmote_; }
    ::Engine::Ref<Emote> SpawnedEmote() const { return spawnedEmote_; }

protected:
    void OnDestroy() override;

private:
    void RemoveEmote();

    std::optional<EmoteItem> currentEmote_;
    ::Engine::Ref<Emote> spawnedEmote_;
};

// One message slot of the in-match panel; a slot without a key is hidden.
class GameMessageSelectionSlot : public ::Engine::Behaviour {
public:
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> messageLabel;

    HALVORAN_FIELDS(GameMessageSelectionSlot) { HALVORAN_FIELD(messageLabel); }

    void SetMessage(const std::string& messageKey);
    const std::string& MessageKey() const { return messageKey_; }

private:
    std::string messageKey_;
};

// The selection panel the emotes button opens: the equipped emotes and the messages the player
// may send. A plain record of the emotes view's template.
struct GameEmotesSelectionPanel {
    static constexpr float FadeDuration = 0.25F;

    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    std::vector<::Engine::Ref<GameEmoteSelectionSlot>> emoteSlots;
    std::vector<::Engine::Ref<GameMessageSelectionSlot>> messageSlots;
    float emoteScale = 0.7F;

    // The field list is described with the slots' types at hand (GameEmotesSelectionPanel.cpp).
    HALVORAN_FIELDS(GameEmotesSelectionPanel);

    // Slot i shows equippedEmotes[i]; slots past the list are empty.
    void InitializeEmoteSlots(const std::vector<EmoteItem>& equippedEmotes);
    // The messages the computer may also send fill the slots in order; the result maps a slot
    // to its message's index.
    std::map<int, int> InitializeMessageSlots(const std::vector<IngameMessageData>& messages);
    void Show();
    void HideImmediately();
    bool IsVisible() const;
    // Completes a running fade.
    void Clear();

    ::Engine::Tweening::Tween canvasGroupTween;
};

}  // namespace Game
