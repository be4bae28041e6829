#pragma once

#include "game/data/modes/GameModesConfig.h"

namespace Halvoran::GameBackend {
class IInventoryService;
}

namespace Services {
class UserSaveDataService;
}

namespace Game {

class AnalyticsEventsWrapper;
class DevToDevAnalyticsService;

// The services the start of a match reports to and reads from; any may be missing.
struct MatchStartReportServices {
    AnalyticsEventsWrapper* analytics = nullptr;
    DevToDevAnalyticsService* devToDev = nullptr;
    const Services::UserSaveDataService* userSaveData = nullptr;
    const Halvoran::GameBackend::IInventoryService* inventory = nullptr;
};

// The match on the arena of that number has opened: "game_start" with the equipped character,
// the matches played before it in all and on the arena and the mode, then the start of the
// progression event the match's end finishes.
void ReportMatchStart(const MatchStartReportServices& services, int arenaNo, GameModeNames gameMode);

}  // namespace Game
