/*
 * Raises the event that starts a possession for the side given at construction, after checking
 * that side against the kind of match.
 */
#include "game/match/commands/GameRequestNextPossessionCommand.h"

#include <memory>

#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"

namespace Game {

GameRequestNextPossessionCommand::GameRequestNextPossessionCommand(Dalvo::IEventBus* bus,
                                                                   Dalvo::IDIContainer* diContainer,
                                                                   Dalvo::DIContext diContext, PlayerType whoThrowsNow)
    : MatchCommand(bus, diContainer, diContext), whoThrowsNow_(whoThrowsNow) {}

void GameRequestNextPossessionCommand::PerformCommand() {
    PlayerType thrower = whoThrowsNow_;
    // Looked up when the command runs, not when it is queued. Without match data the requested
    // side is kept.
    const auto matchData = FromMatch<GameplayMatchData>();
    if (matchData && matchData->IsSolo && thrower != PlayerType::Player) {
        Halvoran::Log::Error("GameRequestNextPossessionCommand: a solo match has no opponent to hand the lane to; the "
                             "player keeps it.");
        // A solo request for the opponent starts the player's possession, while WhoThrowsNow()
        // still returns the side asked for.
        thrower = PlayerType::Player;
    }
    if (eventBus) eventBus->Fire(std::make_shared<GamePossessionStartedEvent>(thrower));
}

}  // namespace Game
