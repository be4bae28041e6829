#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/data/tutorial/IngameMessageData.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

struct EmoteItem;
class EmotesConfigProviderService;
class EmotesService;
class GameplayWindow;

}  // namespace Game

namespace Halvoran::UI {
class IUIService;
}  // namespace Halvoran::UI

namespace Game {

// Shows the emotes and quick messages either side sends, every one of a pass in order, on the
// match HUD or, for those sent on the result screen, on the result window once it is loaded
// (unless the player muted them), and asks the opponent for a reply to each the player
// sent, muted or not. The cascade holds one of it, at the loop's end: each instance hears every
// event, so a second would show every item twice and ask for two replies.
class GameDisplayEmoteOrMessageSystem final : public MatchReactiveSystem<GameSendMessageOrEmoteEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    // Above it a Negative or Positive item is answered in the other of the two, at or below it
    // with a Funny one.
    static constexpr float OppositeReplyAbove = 0.75F;
    // Above it a Funny item is answered with a Positive one.
    static constexpr float PositiveReplyAbove = 0.25F;

    // The opponent's reply to an item of that context, for a draw r from 0 to 1.
    static EmoteOrMessageContextType ReplyContext(EmoteOrMessageContextType sent, float r);

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    // The entry an item names: its message or its emote; neither for an id without entry.
    struct Entry {
        const IngameMessageData* message = nullptr;
        const EmoteItem* emote = nullptr;
    };
    Entry EntryOf(const GameSendMessageOrEmoteEvent& item) const;
    void Display(const GameSendMessageOrEmoteEvent& item, const Entry& entry);
    void AskForReply(const GameSendMessageOrEmoteEvent& item, const Entry& entry);
    bool Muted() const;

    std::shared_ptr<EmotesConfigProviderService> emotesConfig_;
    std::shared_ptr<EmotesService> emotes_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
};

}  // namespace Game
