#pragma once

#include <cstdint>
#include <string>

#include "framework/reflection/EnumDescription.h"

namespace Game {

// The game's graphics levels. LOW, Medium and HIGH are also the engine's quality-level indices.
enum class QualityLevelTypes : std::int32_t { NONE = -1, LOW = 0, Medium = 1, HIGH = 2 };
HALVORAN_ENUM(QualityLevelTypes, NONE, LOW, Medium, HIGH)

enum class DevicePlatform : std::int32_t { None = 0, iOS = 1, Android = 2 };
HALVORAN_ENUM(DevicePlatform, None, iOS, Android)

// The member's name as the configuration spells it ("LOW", "Medium", "HIGH", "NONE"); the
// number for a value that is none of them.
inline std::string QualityLevelName(QualityLevelTypes level) {
    switch (level) {
        case QualityLevelTypes::NONE: return "NONE";
        case QualityLevelTypes::LOW: return "LOW";
        case QualityLevelTypes::Medium: return "Medium";
        case QualityLevelTypes::HIGH: return "HIGH";
    }
    return std::to_string(static_cast<std::int32_t>(level));
}

}  // namespace Game
