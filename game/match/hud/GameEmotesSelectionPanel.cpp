/*
 * Fills a panel of emote and message slots and fades it in or hides it at once. The panel deals
 * its lists out to the slots by index, and an emote slot spawns the emote's template under its
 * parent. InitializeMessageSlots also returns which message each slot shows, since messages not
 * marked as default are skipped and the slot number alone would not tell. Show and HideImmediately
 * share one tween, which each kills before changing the group.
 */
#include "game/match/hud/GameEmotesSelectionPanel.h"

#include <cstddef>
#include <utility>

#include <glm/glm.hpp>

#include "framework/logging/Log.h"
#include "game/match/hud/GroupFade.h"
#include "game/ui/emotes/Emote.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

void GameEmoteSelectionSlot::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameEmoteSelectionSlot>& fields) {
    HALVORAN_FIELD(emoteParent);
    HALVORAN_FIELD(emoteButton);
    HALVORAN_FIELD(emotesScale);
}

// The scale is stored before UpdateView, which applies it to the spawned object. An empty optional
// clears the slot and disables its button.
void GameEmoteSelectionSlot::SetEmote(std::optional<EmoteItem> emote, float scale) {
    currentEmote_ = std::move(emote);
    emotesScale = scale;
    UpdateView();
}

void GameEmoteSelectionSlot::RemoveEmote() {
    if (spawnedEmote_) ::Engine::Object::Destroy(&spawnedEmote_->GetGameObject());
    spawnedEmote_ = nullptr;
}

void GameEmoteSelectionSlot::UpdateView() {
    // The old emote goes first, so repeated updates do not stack emotes in one slot.
    RemoveEmote();
    if (emoteButton) emoteButton->SetInteractable(currentEmote_.has_value());
    if (!currentEmote_) return;
    const auto loaded = ::Engine::Templates::Load(currentEmote_->TemplatePath);
    if (!loaded) {
        Halvoran::Log::Error("GameEmoteSelectionSlot: emote " + std::to_string(currentEmote_->ID) +
                             " has no template \"" + currentEmote_->TemplatePath + "\": " + loaded.error);
        return;
    }
    const auto object = ::Engine::Templates::Instantiate(*loaded.value, emoteParent ? emoteParent.Get() : nullptr);
    if (!object) return;
    object->GetTransform().SetLocalPosition(glm::vec3(0.0F));
    object->GetTransform().SetLocalScale(glm::vec3(emotesScale));
    spawnedEmote_ = object->GetComponent<Emote>();
    if (!spawnedEmote_) return;
    spawnedEmote_->scaleToReset = emotesScale;
    spawnedEmote_->audio = audio;
}

// The spawned emote is removed together with its slot.
void GameEmoteSelectionSlot::OnDestroy() { RemoveEmote(); }

void GameMessageSelectionSlot::SetMessage(const std::string& messageKey) {
    messageKey_ = messageKey;
    if (messageLabel) messageLabel->Text().SetLocalizedStringKey(messageKey);
    // An empty key hides the slot, and a later non-empty one brings it back.
    GetGameObject().SetActive(!messageKey.empty());
}

void GameEmotesSelectionPanel::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameEmotesSelectionPanel>& fields) {
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(emoteSlots);
    HALVORAN_FIELD(messageSlots);
    HALVORAN_FIELD(emoteScale);
}

void GameEmotesSelectionPanel::InitializeEmoteSlots(const std::vector<EmoteItem>& equippedEmotes) {
    // With 6 slots and 4 emotes, slots 4 and 5 are set to empty, so nothing remains from an
    // earlier fill. Emotes beyond the last slot are ignored.
    for (std::size_t i = 0; i < emoteSlots.size(); ++i) {
        if (!emoteSlots[i]) continue;
        emoteSlots[i]->SetEmote(i < equippedEmotes.size() ? std::optional<EmoteItem>(equippedEmotes[i]) : std::nullopt,
                                emoteScale);
    }
}

// Keys are slot numbers, values are indexes into the full messages list. With three slots and
// messages marked default, not default, default, the result is 0 to 0 and 1 to 2, and slot 2 is
// hidden.
std::map<int, int> GameEmotesSelectionPanel::InitializeMessageSlots(const std::vector<IngameMessageData>& messages) {
    std::map<int, int> slots;
    std::size_t slot = 0;
    for (std::size_t i = 0; i < messages.size() && slot < messageSlots.size(); ++i) {
        if (!messages[i].useDefault) continue;
        if (messageSlots[slot]) messageSlots[slot]->SetMessage(messages[i].LocaleKey);
        // A null slot still takes its number and its map entry, so numbering follows messageSlots
        // as it stands.
        slots[static_cast<int>(slot)] = static_cast<int>(i);
        ++slot;
    }
    for (; slot < messageSlots.size(); ++slot)
        if (messageSlots[slot]) messageSlots[slot]->SetMessage({});
    return slots;
}

void GameEmotesSelectionPanel::Show() {
    if (!canvasGroup) return;
    canvasGroupTween.Kill();
    canvasGroup->GetGameObject().SetActive(true);
    // Input is accepted from the start of the fade, not from its end.
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
    canvasGroupTween = FadeGroup(canvasGroup, 1.0F, FadeDuration);
    canvasGroupTween.SetIgnoreTimeScale();
}

void GameEmotesSelectionPanel::HideImmediately() {
    // A fade left running would raise the alpha again after it is set to 0. The object itself
    // stays active; the group merely stops drawing and taking input.
    canvasGroupTween.Kill();
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(0.0F);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
}

// Goes by the alpha, so the panel counts as visible partway through its fade.
bool GameEmotesSelectionPanel::IsVisible() const { return canvasGroup && canvasGroup->Alpha() > 0.0F; }

// Finishes the running fade at its end value instead of stopping it partway. The slots keep their
// contents.
void GameEmotesSelectionPanel::Clear() { canvasGroupTween.Complete(); }

}  // namespace Game
