#include "platform/playfab/LocalTitleSwitches.h"

#include <mutex>

#include "platform/playfab/LocalTitleStorage.h"

namespace PlayFab {

namespace {

// The switches keep a lock of their own: the title reads its clock and its gate with its own
// lock held.
struct Switches {
    std::mutex mutex;
    LocalTitleSwitches::Maintenance maintenance = LocalTitleSwitches::Maintenance::Off;
    bool debugFunctions = false;
    std::optional<std::int64_t> clockTicks;
};

Switches& Current() {
    static Switches switches;
    return switches;
}

// The title asks the switches for every answer and every reading of its clock; installed once
// per change so that a title whose hooks were cleared gets them back with the next switch.
void Install() {
    LocalTitleStorage::TitleState& state = LocalTitleStorage::State();
    std::lock_guard lock(state.mutex);
    state.clock = [] {
        Switches& switches = Current();
        std::lock_guard switchesLock(switches.mutex);
        return switches.clockTicks ? *switches.clockTicks : Halvoran::DateTime::UtcNow().Ticks();
    };
    state.callGate = [](std::string_view call) { return LocalTitleSwitches::MaintenanceRefusal(call); };
}

}  // namespace

void LocalTitleSwitches::SetMaintenance(Maintenance mode) {
    {
        Switches& switches = Current();
        std::lock_guard lock(switches.mutex);
        switches.maintenance = mode;
    }
    Install();
}

LocalTitleSwitches::Maintenance LocalTitleSwitches::GetMaintenance() {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    return switches.maintenance;
}

void LocalTitleSwitches::SetDebugFunctionsEnabled(bool enabled) {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    switches.debugFunctions = enabled;
}

bool LocalTitleSwitches::DebugFunctionsEnabled() {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    return switches.debugFunctions;
}

void LocalTitleSwitches::SetClock(std::optional<Halvoran::DateTime> utcNow) {
    {
        Switches& switches = Current();
        std::lock_guard lock(switches.mutex);
        if (utcNow) {
            switches.clockTicks = utcNow->Ticks();
        } else {
            switches.clockTicks.reset();
        }
    }
    Install();
}

Halvoran::DateTime LocalTitleSwitches::Now() {
    Switches& switches = Current();
    std::lock_guard lock(switches.mutex);
    if (switches.clockTicks) return Halvoran::DateTime(*switches.clockTicks, Halvoran::DateTimeKind::Utc);
    return Halvoran::DateTime::UtcNow();
}

std::optional<PlayFabError> LocalTitleSwitches::MaintenanceRefusal(std::string_view call) {
    // The function host answers for the cloud functions: the one that reports maintenance must
    // still get through.
    if (call == "ExecuteFunction") return std::nullopt;
    switch (GetMaintenance()) {
        case Maintenance::Off:
            return std::nullopt;
        case Maintenance::ApiRequestsDisabled:
            return LocalTitleStorage::MakeError(400, "BadRequest", PlayFabErrorCode::APIRequestsDisabledForTitle,
                                                "The API is disabled for this title.");
        case Maintenance::NotAuthorizedByTitle:
            return LocalTitleStorage::MakeError(403, "Forbidden", PlayFabErrorCode::NotAuthorizedByTitle,
                                                "The title does not authorize this player.");
    }
    return std::nullopt;
}

void LocalTitleSwitches::Reset() {
    {
        Switches& switches = Current();
        std::lock_guard lock(switches.mutex);
        switches.maintenance = Maintenance::Off;
        switches.debugFunctions = false;
        switches.clockTicks.reset();
    }
    Install();
}

}  // namespace PlayFab
