#include "app/RunCounter.h"

#include <limits>

#include "base/text/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace App {

void RunCounter::CountThisRun() {
    previous_ = Engine::PlayerPrefs::GetInt(Key, 0);
    // The count stops at the largest int rather than wrapping into a negative one.
    if (previous_ == std::numeric_limits<int>::max()) {
        Engine::Debug::LogWarning(Halvoran::Text::FormatWith(
            "The run count \"{0}\" has reached its largest value {1}; it is not counted further.", Key, previous_));
        // The store already holds the count this run reports.
        saved_ = true;
        return;
    }
    Engine::PlayerPrefs::SetInt(Key, Current());
    saved_ = Engine::PlayerPrefs::Save();
}

int RunCounter::ReadBack() const {
    Engine::PlayerPrefs::Close();
    return Engine::PlayerPrefs::GetInt(Key, 0);
}

}  // namespace App
