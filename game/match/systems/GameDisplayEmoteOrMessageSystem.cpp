/*
 * Takes each sent item through three steps: its id is resolved to a message or an emote, that
 * entry is displayed, and a reply may be requested by firing a GameTimeForEmoteEvent. The services
 * are fetched once in Initialize and tested for null where they are used. Without the emote
 * configuration an item resolves to nothing, so it is neither shown nor answered.
 */
#include "game/match/systems/GameDisplayEmoteOrMessageSystem.h"

#include "framework/facade/ui/IUIService.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/result/GameResultWindow.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/services/emotes/EmotesService.h"
#include "platform/engine/Random.h"

namespace Game {

// The comparisons are strict, so a draw of exactly 0.75 still gives Funny for a Negative item.
// With r = 0.8 Negative gets Positive and Positive gets Negative; with r = 0.5 both get Funny,
// while a Funny item, taken by the default branch, gets Positive because 0.5 is above 0.25.
EmoteOrMessageContextType GameDisplayEmoteOrMessageSystem::ReplyContext(EmoteOrMessageContextType sent, float r) {
    using Context = EmoteOrMessageContextType;
    switch (sent) {
        case Context::Negative: return r > OppositeReplyAbove ? Context::Positive : Context::Funny;
        case Context::Positive: return r > OppositeReplyAbove ? Context::Negative : Context::Funny;
        default: return r > PositiveReplyAbove ? Context::Positive : Context::Funny;
    }
}

void GameDisplayEmoteOrMessageSystem::Initialize() {
    emotesConfig_ = FromMatch<EmotesConfigProviderService>();
    emotes_ = FromMatch<EmotesService>();
    window_ = FromMatch<GameplayWindow>();
    ui_ = FromMatch<Halvoran::UI::IUIService>();
}

bool GameDisplayEmoteOrMessageSystem::Muted() const {
    // A missing service or mute setting counts as not muted.
    return emotes_ && emotes_->emoteMute && emotes_->emoteMute->Value();
}

GameDisplayEmoteOrMessageSystem::Entry GameDisplayEmoteOrMessageSystem::EntryOf(
    const GameSendMessageOrEmoteEvent& item) const {
    const auto& config = emotesConfig_ ? emotesConfig_->emotesConfig() : nullptr;
    if (!config) return {};
    if (!item.IsMessage) return {.message = nullptr, .emote = emotesConfig_->GetEmote(item.Id)};
    const auto& messages = config->IngameMessages;
    // Tested while the id is still signed, before the cast to an unsigned index: with 5 messages,
    // ids 0 to 4 pass, while -1 and 5 give an empty entry.
    if (item.Id < 0 || item.Id >= static_cast<int>(messages.size())) return {};
    // The pointer leads into the configuration's own list, so an Entry is meant to be used at once
    // and not kept beyond the handling of its item.
    return {.message = &messages[static_cast<std::size_t>(item.Id)], .emote = nullptr};
}

void GameDisplayEmoteOrMessageSystem::Display(const GameSendMessageOrEmoteEvent& item, const Entry& entry) {
    if (Muted()) return;
    if (item.IsSentOnResult) {
        // Nothing loads the result window for an item: before it is there, the item shows nothing.
        const auto result = ui_ ? ui_->GetWindow<GameResultWindow>() : nullptr;
        if (!result) return;
        if (entry.message) result->ShowMessage(entry.message->LocaleKey, item.IsSentByPlayer, item.Delay);
        if (entry.emote) result->ShowEmoticon(*entry.emote, item.IsSentByPlayer, item.Delay);
        return;
    }
    if (!window_) return;
    if (entry.message) window_->ShowMessage(entry.message->LocaleKey, item.IsSentByPlayer, item.Delay);
    if (entry.emote) window_->ShowEmoticon(*entry.emote, item.IsSentByPlayer, item.Delay);
}

void GameDisplayEmoteOrMessageSystem::AskForReply(const GameSendMessageOrEmoteEvent& item, const Entry& entry) {
    // The player's buttons send only ids of existing entries; anything else gets no reply.
    if (!item.IsSentByPlayer || !eventBus || (!entry.message && !entry.emote)) return;
    auto reply = std::make_shared<GameTimeForEmoteEvent>();
    reply->IsOnResult = item.IsSentOnResult;
    reply->IsResponse = true;
    // The return above has ruled out an empty entry, so the emote is set whenever the message is
    // not.
    const EmoteOrMessageContextType sent = entry.message ? entry.message->ContextType : entry.emote->ContextType;
    reply->OpponentContextType = ReplyContext(sent, ::Engine::Random::Value());
    eventBus->Fire(reply);
}

void GameDisplayEmoteOrMessageSystem::Execute(Events& events) {
    for (const auto& item : events) {
        const Entry entry = EntryOf(*item);
        Display(*item, entry);
        AskForReply(*item, entry);
        // Set for items without an entry too, so an unknown id is used up like the others.
        item->IsDestroyed = true;
    }
}

}  // namespace Game
