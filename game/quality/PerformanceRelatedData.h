#pragma once

#include <optional>
#include <string>

#include "game/quality/PerformanceQualityConfig.h"
#include "game/quality/QualityLevelTypes.h"

namespace Game {

// What the device runs at, for the screens that show the active level; kept in the project
// container's global context under its own type.
class PerformanceRelatedData {
public:
    Game::DevicePlatform DevicePlatform = Game::DevicePlatform::None;
    // The engine's device model.
    std::string DeviceId;
    int MeasuredFPS = -1;
    // The entry in force; none until one has been applied.
    std::optional<PerformanceQualityData> QualityData;
};

}  // namespace Game
