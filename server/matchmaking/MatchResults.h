#pragma once

#include <string>

#include "server/ITitleStore.h"
#include "server/matchmaking/MatchmakingRecords.h"
#include "server/title/TitleTables.h"

namespace Server::Matchmaking {

// A match's result for the player, by the report's place.
enum class Place { Win = 0, Loss = 1, Draw = 2 };

// Ends the match in progress with the result: the recorded match's trophies (floor 0), a win's
// recorded coin prize (with the pass's bonus while premium), the venue progress and the
// profile's statistics; the match is no longer in progress. The record is the player's, loaded
// by the caller and saved here with the rest.
void FinishMatch(ITitleStore& store, const std::string& playerId, MatchmakingUserRecord& record,
                 const TitleTables& tables, Place place);

// Sets the player's trophies (floor 0) with what follows from them: every venue's progress and
// the profile's most trophies ever held. Saves the record.
void SetTotalTrophies(ITitleStore& store, const std::string& playerId, MatchmakingUserRecord& record,
                      const MatchmakingTable& settings, long long total);

// Whether the player's battle pass is premium now (its coin bonus applies to a win).
bool IsPremiumActive(ITitleStore& store, const std::string& playerId);

// The record of a new player: no trophies, the venues from 0 trophies on unlocked, no match.
MatchmakingUserRecord NewUserRecord(const MatchmakingTable& settings);

}  // namespace Server::Matchmaking
