/*
 * Answers catalogue queries from the config node and draws what the computer opponent sends. A
 * draw takes the event's context, filters the catalogue or the messages into a reused member list,
 * then picks one position of it at random. Emotes are answered by their ID, messages by their
 * index in the node.
 */
#include "game/services/emotes/EmotesConfigProviderService.h"

#include <cstddef>

#include "platform/engine/Random.h"

namespace Game {

namespace {

template <typename List>
int DrawIndex(const List& list) {
    // The upper bound must be exclusive for the result to be an index: three entries give 0, 1 or
    // 2. Callers test for an empty list first.
    return ::Engine::Random::Range(0, static_cast<int>(list.size()));
}

}  // namespace

const std::vector<EmoteItem>& EmotesConfigProviderService::emotes() const {
    static const std::vector<EmoteItem> none;
    return Config() ? Config()->emotes : none;
}

const EmoteItem* EmotesConfigProviderService::GetEmote(int id) const {
    return Config() ? Config()->GetEmote(id) : nullptr;
}

const std::vector<EmoteItem>& EmotesConfigProviderService::GetEmotesByContext(int contextType) const {
    emotesByContext_.clear();
    for (const auto& emote : emotes())
        if (emote.IsDefault && static_cast<int>(emote.ContextType) == contextType) emotesByContext_.push_back(emote);
    return emotesByContext_;
}

const std::vector<int>& EmotesConfigProviderService::GetIndexesOfMessagesForType(int type) const {
    messageIndexes_.clear();
    // Tested after the clear, so a missing node gives an empty list and not the previous answer.
    if (!Config()) return messageIndexes_;
    const auto& messages = Config()->IngameMessages;
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (messages[i].useDefault && static_cast<int>(messages[i].ContextType) == type)
            messageIndexes_.push_back(static_cast<int>(i));
    return messageIndexes_;
}

int EmotesConfigProviderService::GetEmoteIdForEmoteEvent(const GameTimeForEmoteEvent& e) const {
    const auto& candidates = GetEmotesByContext(static_cast<int>(e.OpponentContextType));
    return candidates.empty() ? 0 : candidates[static_cast<std::size_t>(DrawIndex(candidates))].ID;
}

int EmotesConfigProviderService::GetMessageIdForEmoteEvent(const GameTimeForEmoteEvent& e) const {
    const auto& candidates = GetIndexesOfMessagesForType(static_cast<int>(e.OpponentContextType));
    return candidates.empty() ? 0 : candidates[static_cast<std::size_t>(DrawIndex(candidates))];
}

}  // namespace Game
