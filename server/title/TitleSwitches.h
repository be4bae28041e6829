#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/time/DateTime.h"
#include "server/api/PlayFabError.h"

namespace Server {

// The title's switches and clock, set by tests and tools. A restart of the title keeps them;
// Reset forgets them (maintenance off, debug functions off, the system clock with no offset).
class TitleSwitches {
public:
    enum class Maintenance { Off, ApiRequestsDisabled, NotAuthorizedByTitle };

    // In maintenance every call of the title is answered with APIRequestsDisabledForTitle (1295)
    // or NotAuthorizedByTitle (1191); of the cloud functions only the one that reports
    // maintenance still answers.
    static void SetMaintenance(Maintenance mode);
    static Maintenance GetMaintenance();

    // Debug cloud functions answer only while this is on.
    static void SetDebugFunctionsEnabled(bool enabled);
    static bool DebugFunctionsEnabled();

    // The title's clock: the set time when one is set (it stands still), the system clock
    // otherwise. Every rule and cloud function of the title and GetTime read it.
    static void SetClock(std::optional<Halvoran::DateTime> utcNow);
    // Moves the title's clock on by the ticks (a set clock, or the system clock by an offset that
    // stays until Reset): a driver's wait that the title takes for time gone by.
    static void AdvanceClock(std::int64_t ticks);
    static Halvoran::DateTime Now();

    // The error a call of that kind is answered with in maintenance, or none. Cloud functions
    // are judged by the function host, which knows which of them answers in maintenance.
    static std::optional<PlayFab::PlayFabError> MaintenanceRefusal(std::string_view call);

    static void Reset();
};

}  // namespace Server
