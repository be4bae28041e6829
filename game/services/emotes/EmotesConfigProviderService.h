#pragma once

#include <memory>
#include <vector>

#include "game/data/config/ConfigNodeProviderService.h"
#include "game/data/events/MatchEvents.h"
#include "game/services/emotes/EmotesConfig.h"

namespace Game {

// Node "EmotesConfig", read once at initialization, and the computer opponent's choice of what
// to send. The two list answers are one reused list each, overwritten by the next call of the
// same question, so the opponent's draws allocate nothing once warm. Main thread only.
class EmotesConfigProviderService : public ConfigNodeProviderService<EmotesConfig> {
public:
    using ConfigNodeProviderService::ConfigNodeProviderService;

    const std::shared_ptr<EmotesConfig>& emotesConfig() const { return Config(); }
    // The catalogue; empty before initialization.
    const std::vector<EmoteItem>& emotes() const;
    // The first entry with that id; null when none.
    const EmoteItem* GetEmote(int id) const;

    // The default entries of that context, in catalogue order.
    const std::vector<EmoteItem>& GetEmotesByContext(int contextType) const;
    // The indexes of the messages of that context the computer may send, ascending.
    const std::vector<int>& GetIndexesOfMessagesForType(int type) const;

    // A uniform draw among the default emotes of the event's context, its ID; 0 when none.
    int GetEmoteIdForEmoteEvent(const GameTimeForEmoteEvent& e) const;
    // A uniform draw among the computer's messages of the event's context; 0 when none.
    int GetMessageIdForEmoteEvent(const GameTimeForEmoteEvent& e) const;

private:
    mutable std::vector<EmoteItem> emotesByContext_;
    mutable std::vector<int> messageIndexes_;
};

}  // namespace Game
