/*
 * Keeps a count of runs in the preferences, raised once at the start and read again at the end.
 */
#include "app/RunCounter.h"

#include <limits>

#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace App {

bool RunCounter::StopsCounting(std::string_view key, int count) {
    if (count != std::numeric_limits<int>::max()) return false;
    Halvoran::Log::Warning(Halvoran::Text::FormatWith(
        "The run count \"{0}\" has reached its largest value {1}; it is not counted further.", key, count));
    return true;
}

void RunCounter::CountThisRun() {
    previous_ = Engine::PlayerPrefs::GetInt(Key, 0);
    if (StopsCounting(Key, previous_)) {
        // The store already holds the count this run reports.
        saved_ = true;
        return;
    }
    // Current() is built on previous_, so the read above has to come first: a stored 4 is written
    // as 5, and a missing key as 1.
    Engine::PlayerPrefs::SetInt(Key, Current());
    saved_ = Engine::PlayerPrefs::Save();
}

int RunCounter::ReadBack() const {
    Engine::PlayerPrefs::Close();
    return Engine::PlayerPrefs::GetInt(Key, 0);
}

}  // namespace App
