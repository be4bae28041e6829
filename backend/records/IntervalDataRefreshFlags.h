#pragma once

namespace Halvoran::GameBackend {

// The parts of the server state that a refresh may ask for: the texts of the "flags" array.
struct IntervalDataRefreshFlags {
    static constexpr const char* intervalDataFlagUserData = "UserData";
    static constexpr const char* intervalDataFlagLeagueStatusData = "LeagueStatusData";
    static constexpr const char* intervalDataFlagSeasonsData = "SeasonsData";
    static constexpr const char* intervalDataFlagApplicationData = "ApplicationData";
};

}  // namespace Halvoran::GameBackend
