#pragma once

#include <string>

#include "services/analytics/AnalyticsEventData.h"

namespace Halvoran::GameBackend {
class IInventoryService;
}

namespace Services {
class UserSaveDataService;
}

namespace Game {

class AnalyticsEventsWrapper;
class GameplayStateData;

// The player's equipped character as the match's reports name it. A player without one (or
// whose equipped id is not among the owned items) reports an empty id and level 0: a report
// must never stop the match.
struct EquippedCharacter {
    std::string itemId;
    int level = 0;
};
EquippedCharacter GetEquippedCharacter(const Halvoran::GameBackend::IInventoryService* inventory);

// The report of a round both sides have finished, read before the round rules in force move on.
// It always names the Standard mode, arena 0 and a computer opponent, whatever the match.
RoundCompletedEventData ReadRoundCompleted(const GameplayStateData& state,
                                           const Services::UserSaveDataService* userSaveData,
                                           const Halvoran::GameBackend::IInventoryService* inventory);
// Sends the round report and the throw attempts counted since the last one, then clears them.
void SendRoundCompleted(AnalyticsEventsWrapper* analytics, const RoundCompletedEventData& report,
                        GameplayStateData& state);

}  // namespace Game
