/*
 * Holds the title's maintenance mode, debug switch and clock in one process-wide struct, and takes
 * its mutex for each read or change. TitleStorage::Now reads the clock from here, often with the
 * title's lock already held. Code that holds this mutex must therefore never wait for the title's
 * lock, or the two could block each other.
 */
#include "server/title/TitleSwitches.h"

#include <mutex>

#include "server/title/TitleStorage.h"

namespace Server {

namespace {

// The switches keep a lock of their own: the title reads its clock with its own lock held.
struct Switches {
    std::mutex mutex;
    TitleSwitches::Maintenance maintenance = TitleSwitches::Maintenance::Off;
    bool debugFunctions = false;
    // In ticks; while it has a value, the system clock and offsetTicks are both ignored.
    std::optional<std::int64_t> clockTicks;
    // Added to the system clock while no clock is set.
    std::int64_t offsetTicks = 0;
};

Switches& Current() {
    static Switches switches;
    return switches;
}

}  // namespace

void TitleSwitches::SetMaintenance(Maintenance mode) {
    {
        Switches& switches = Current();
        std::lock_guard lock(switches.mutex);
        switches.maintenance = mode;
    }
}

TitleSwitches::Maintenance TitleSwitches::GetMaintenance() {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    return switches.maintenance;
}

void TitleSwitches::SetDebugFunctionsEnabled(bool enabled) {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    switches.debugFunctions = enabled;
}

bool TitleSwitches::DebugFunctionsEnabled() {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    return switches.debugFunctions;
}

// Passing nothing returns to the system clock, with the offset gathered earlier still applied,
// since only Reset clears that.
void TitleSwitches::SetClock(std::optional<Halvoran::DateTime> utcNow) {
    {
        Switches& switches = Current();
        std::lock_guard lock(switches.mutex);
        if (utcNow) {
            switches.clockTicks = utcNow->Ticks();
        } else {
            switches.clockTicks.reset();
        }
    }
}

// Moves whichever clock is in force: a clock set to 1000 and advanced by 50 reads 1050 and leaves
// the offset alone. With no clock set, the 50 goes into the offset, and repeated calls add up.
void TitleSwitches::AdvanceClock(std::int64_t ticks) {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    if (switches.clockTicks)
        *switches.clockTicks += ticks;
    else
        switches.offsetTicks += ticks;
}

Halvoran::DateTime TitleSwitches::Now() {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    if (switches.clockTicks) return Halvoran::DateTime(*switches.clockTicks, Halvoran::DateTimeKind::Utc);
    return Halvoran::DateTime(Halvoran::DateTime::UtcNow().Ticks() + switches.offsetTicks, Halvoran::DateTimeKind::Utc);
}

// GetMaintenance releases the mutex before the error is built, so no lock is held while calling
// into TitleStorage.
std::optional<PlayFab::PlayFabError> TitleSwitches::MaintenanceRefusal(std::string_view call) {
    // The function host answers for the cloud functions: the one that reports maintenance must
    // still get through.
    if (call == "ExecuteFunction") return std::nullopt;
    switch (GetMaintenance()) {
        case Maintenance::Off:
            return std::nullopt;
        case Maintenance::ApiRequestsDisabled:
            return TitleStorage::MakeError(400, "BadRequest", PlayFab::PlayFabErrorCode::APIRequestsDisabledForTitle,
                                                "The API is disabled for this title.");
        case Maintenance::NotAuthorizedByTitle:
            return TitleStorage::MakeError(403, "Forbidden", PlayFab::PlayFabErrorCode::NotAuthorizedByTitle,
                                                "The title does not authorize this player.");
    }
    return std::nullopt;
}

// All four values change under one lock, so no reader meets a half-reset state.
void TitleSwitches::Reset() {
    {
        Switches& switches = Current();
        std::lock_guard lock(switches.mutex);
        switches.maintenance = Maintenance::Off;
        switches.debugFunctions = false;
        switches.clockTicks.reset();
        switches.offsetTicks = 0;
    }
}

}  // namespace Server
