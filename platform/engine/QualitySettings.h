#pragma once

#include <string>
#include <vector>

namespace Engine {

// The engine project's graphics quality levels, chosen by index. What a level changes
// (shadows, resolution, effects) belongs to the engine project; headless, a level is only its
// index, its name and whether its last change asked for the expensive parts (anti-aliasing and
// the like) to be applied at once. Main thread only; PlayerLoop::Reset goes back to the default.
class QualitySettings {
public:
    // The project's levels, lowest first: "Low", "Medium", "High".
    static const std::vector<std::string>& Names();
    // The level a fresh process starts with.
    static constexpr int DefaultLevel = 1;

    static int GetQualityLevel();
    // An index of Names(); anything else is refused. A change to the level in force still
    // records the flag, as the engine applies the level again.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = false);
    // The flag of the last SetQualityLevel; false before any.
    static bool LastChangeAppliedExpensiveChanges();
};

}  // namespace Engine
