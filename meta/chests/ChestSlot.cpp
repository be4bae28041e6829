/*
 * Converts a slot's open time between dates and epoch seconds; SetOpenTime writes the seconds
 * alone and leaves the OpenTime date as it was.
 */
#include "meta/chests/ChestSlot.h"

#include "base/time/TimeSpan.h"

namespace Game::Config {

Halvoran::DateTime ChestSlot::GetOpenTime() const { return Halvoran::DateTime::UnixEpoch.AddSeconds(OpenTimeSeconds); }

void ChestSlot::SetOpenTime(const Halvoran::DateTime& time) { OpenTimeSeconds = GetOpenTimeSeconds(time); }

void ChestSlot::OnAfterDeserialize() {
    // Seconds already stored win over the date.
    if (OpenTimeSeconds == NeverSet) OpenTimeSeconds = GetOpenTimeSeconds(OpenTime);
}

double ChestSlot::GetOpenTimeSeconds(const Halvoran::DateTime& time) {
    return (time - Halvoran::DateTime::UnixEpoch).TotalSeconds();
}

}  // namespace Game::Config
