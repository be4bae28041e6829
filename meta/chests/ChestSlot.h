#pragma once

#include <string>

#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Game::Config {

// A chest slot kept on the device. The open time is kept twice: as a date and as seconds since
// 1970-01-01 00:00, which is what the slot reads.
struct ChestSlot {
    static constexpr double NeverSet = -1.0;

    bool IsEmpty = false;
    bool IsOppening = false;
    bool IsSeen = false;
    bool IsSeenOppened = false;
    bool IsQueued = false;
    bool IsOpen = false;
    int Queued = 0;
    std::string ChestName;
    int ArenaNumber = 0;
    Halvoran::DateTime OpenTime;
    double OpenTimeSeconds = NeverSet;

    HALVORAN_FIELDS(ChestSlot) {
        HALVORAN_FIELD(IsEmpty);
        HALVORAN_FIELD(IsOppening);
        HALVORAN_FIELD(IsSeen);
        HALVORAN_FIELD(IsSeenOppened);
        HALVORAN_FIELD(IsQueued);
        HALVORAN_FIELD(IsOpen);
        HALVORAN_FIELD(Queued);
        HALVORAN_FIELD(ChestName);
        HALVORAN_FIELD(ArenaNumber);
        HALVORAN_FIELD(OpenTime);
        HALVORAN_FIELD(OpenTimeSeconds);
    }

    Halvoran::DateTime GetOpenTime() const;
    void SetOpenTime(const Halvoran::DateTime& time);
    // A slot stored before the seconds were kept takes them from its date; whoever reads a slot
    // calls this after reading it.
    void OnAfterDeserialize();

    static double GetOpenTimeSeconds(const Halvoran::DateTime& time);
};

}  // namespace Game::Config
