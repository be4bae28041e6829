#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Game {

class EmotesConfigProviderService;
class GameplayStateData;
class GameplayTutorialData;
class IAiDraws;
struct GameplayMatchData;

// The computer opponent's answers to the occasions of a match: with a chance that falls with
// every item it has sent, an emote or a quick message of the occasion's mood, after a short
// random delay. Never in the tutorial, alone or on one device, nor while it is throwing.
class GameAISendEmotesSystem final : public MatchReactiveSystem<GameTimeForEmoteEvent> {
public:
    // How long the result window takes answers, seconds of engine time.
    static constexpr float ResultAnswerSeconds = 12.0F;

    using MatchReactiveSystem::MatchReactiveSystem;
    using Dalvo::ReactiveSystem<GameTimeForEmoteEvent>::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    bool Answers(const GameTimeForEmoteEvent& occasion) const;
    void Answer(const GameTimeForEmoteEvent& occasion);

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayMatchData> matchData_;
    std::shared_ptr<EmotesConfigProviderService> emotes_;
    std::shared_ptr<IAiDraws> draws_;
};

}  // namespace Game
