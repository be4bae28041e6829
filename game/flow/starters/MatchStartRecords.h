#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/records/UserData.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/modes/GameModesConfig.h"

namespace Dalvo {
class IDIContainer;
class IEventBus;
}  // namespace Dalvo

namespace Halvoran::GameBackend {
class IBattlePassService;
class IUserDataService;
struct VenueData;
}  // namespace Halvoran::GameBackend

namespace Services {
class UserSaveDataService;
}  // namespace Services

namespace Game {

class AiConfigsProviderService;
struct AiForcedThrows;

// What the match starters build their start records from.
namespace MatchStartRecords {

// The local player as a match participant: a new record copied from the player's identity; an
// empty one without the user-data module.
Halvoran::GameBackend::MatchUserData LocalMatchUserData(const Halvoran::GameBackend::IUserDataService* userData);

// The computer opponent of the matches no search found: "bot", "training_bot", avatar "0".
Halvoran::GameBackend::MatchUserData TrainingBotMatchUserData();

// Puts the record into the global context in place of the one the previous start left there.
void Register(Dalvo::IDIContainer& container, const std::shared_ptr<GameplayPlayersStartData>& startData);

// The coins a win at the venue pays: the first prize (0 without one), times the pass's
// "currencyBonus" multiplier while its premium track is active, cut to a whole number.
std::int32_t CoinsReward(const Halvoran::GameBackend::VenueData& venue,
                         const Halvoran::GameBackend::IBattlePassService* battlePass);

// The index of the mode's stake at that position, brought into the configured stakes: a
// position past them (or below them) takes the nearest one, with an error line naming who asked.
// -1 when the mode has no stake at all.
int StakeIndex(const GameMode& mode, int position, const char* requester);

// The id of the stake's arena at that position of its available arenas; empty, with an error
// line, when the stake has no arena there.
std::string StakeArenaId(const GameModeStake& stake, std::size_t arenaIndex, const char* requester);

// The computer opponent's throw plan for the player's next match on the venue, from the matches
// played there and the current losing or drawn streak; none without one, or without the services.
std::shared_ptr<AiForcedThrows> ForcedThrows(const ::Services::UserSaveDataService* userSaveData,
                                             const AiConfigsProviderService* aiConfigs, int venueId);

// Fires the start request of a Standard match on the first arena of the mode's stake at that
// position (brought into the stakes as StakeIndex does), with the record's start and throw plan.
// Nothing is fired when the mode has no stake.
void FireStandardStart(Dalvo::IEventBus* eventBus, const GameMode& mode, int stakePosition,
                       const GameplayPlayersStartData& startData, const char* requester);

}  // namespace MatchStartRecords

}  // namespace Game
