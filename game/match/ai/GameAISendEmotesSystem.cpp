/*
 * Answers emote occasions on the opponent's behalf. For each event in the batch, Answers checks
 * whether a reply is allowed in the present mode and phase, and Answer then draws whether to send,
 * what and how late, and fires the item on the bus. The number of replies is kept in the shared
 * gameplay state, not in this system.
 */
#include "game/match/ai/GameAISendEmotesSystem.h"

#include <algorithm>

#include "framework/logging/Log.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/ai/IAiDraws.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "platform/engine/Time.h"

namespace Game {

void GameAISendEmotesSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    matchData_ = FromMatch<GameplayMatchData>();
    emotes_ = FromMatch<EmotesConfigProviderService>();
    draws_ = FromMatch<IAiDraws>();
    if (emotes_ && emotes_->emotesConfig() && emotes_->emotesConfig()->aiGameEmoteProbabilities.empty())
        Halvoran::Log::Error("GameAISendEmotesSystem: EmotesConfig has no aiGameEmoteProbabilities; the opponent "
                             "sends nothing.");
}

void GameAISendEmotesSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    for (const auto& occasion : events)
        if (Answers(*occasion)) Answer(*occasion);
}

bool GameAISendEmotesSystem::Answers(const GameTimeForEmoteEvent& occasion) const {
    // These checks come first because the lines below use the state without testing it; missing
    // tutorial or match data merely skips its own check.
    if (!stateData_ || !emotes_ || !emotes_->emotesConfig() || !draws_) return false;
    if (tutorialData_ && tutorialData_->IsTutorial) return false;
    if (matchData_ && matchData_->IsSolo) return false;
    const auto mode = stateData_->gameMode;
    if (mode == GameModeNames::Practice || mode == GameModeNames::LocalPVP) return false;
    const auto phase = stateData_->gameplayStates;
    if (stateData_->WhoThrowsNow == PlayerType::Opponent &&
        (phase == GameplayStates::BALL_POSITIONING || phase == GameplayStates::BALL_THROWING))
        return false;
    // With the result window opened at 100, an occasion is still answered at 112 but not at 112.5.
    if (occasion.IsOnResult && ::Engine::Time::ScaledTime() - stateData_->ResultWindowTime > ResultAnswerSeconds)
        return false;
    // Answer relies on this: an empty list would make its last index -1 and its clamp range
    // invalid.
    return !emotes_->emotesConfig()->aiGameEmoteProbabilities.empty();
}

void GameAISendEmotesSystem::Answer(const GameTimeForEmoteEvent& occasion) {
    const auto& config = *emotes_->emotesConfig();
    const auto& chances = config.aiGameEmoteProbabilities;
    const int last = static_cast<int>(chances.size()) - 1;
    // Once the list is used up, its last entry keeps applying: with three chances and five replies
    // sent, index 2 is read.
    const float chance = chances[static_cast<std::size_t>(std::clamp(stateData_->emoteResponseTimes, 0, last))];
    if (draws_->Value() > chance) return;
    const bool message = draws_->Range(0, 2) == 1;
    // Raised before the next occasion of the same batch is looked at, so that one already uses the
    // next chance.
    stateData_->emoteResponseTimes += 1;
    auto item = std::make_shared<GameSendMessageOrEmoteEvent>();
    item->Id = message ? emotes_->GetMessageIdForEmoteEvent(occasion) : emotes_->GetEmoteIdForEmoteEvent(occasion);
    item->IsMessage = message;
    item->IsSentByPlayer = false;
    item->IsSentOnResult = occasion.IsOnResult;
    item->Delay = draws_->Range(config.aiGameEmoteDelayMinMax);
    if (eventBus) eventBus->Fire(item);
}

}  // namespace Game
