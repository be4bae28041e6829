/*
 * Describes the aiming path: which mode is in force, how imprecise the path is, and one set of
 * shape values per mode. A caller passes a mode to GetTrajectory and gets the matching entry of
 * the list, or null, which it has to handle. The mode in force and the list are configured
 * separately, and nothing here checks that they agree.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/Format.h"
#include "framework/config/ConfigNode.h"
#include "framework/logging/Log.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// How the aiming path's direction is formed.
enum class GameplayModes : std::int32_t { CONSTANT_END = 0, FLOATING_END_WITH_ROT = 1 };
// A mode added to the enum belongs in this list too, since the log text takes the mode's name from
// reflection.
HALVORAN_ENUM(GameplayModes, CONSTANT_END, FLOATING_END_WITH_ROT)

// The shape of the aiming path in one mode.
struct TrajectoryData {
    // A default-built entry counts as CONSTANT_END.
    GameplayModes gameplayMode = GameplayModes::CONSTANT_END;
    float yAboveGround = 0.01F;
    float yStart = 0.5F;
    float yMult = 1.0F;
    float angleMult = 120.0F;
    float angleMult2 = 6.0F;
    float tutorialRotation = 0.0F;
    float tutorialArcMult = 0.0F;
    float tutorialRotationAccuracy = 0.0F;
    float positionMaxDeltaX = 0.1F;

    HALVORAN_FIELDS(TrajectoryData) {
        HALVORAN_FIELD(gameplayMode);
        HALVORAN_FIELD(yAboveGround);
        HALVORAN_FIELD(yStart);
        HALVORAN_FIELD(yMult);
        HALVORAN_FIELD(angleMult);
        HALVORAN_FIELD(angleMult2);
        HALVORAN_FIELD(tutorialRotation);
        HALVORAN_FIELD(tutorialArcMult);
        HALVORAN_FIELD(tutorialRotationAccuracy);
        HALVORAN_FIELD(positionMaxDeltaX);
    }
};

// Node "gameplayTrajectory": the aiming path's mode, its imprecision and the shape per mode.
class GameplayTrajectoryConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "gameplayTrajectory";

    GameplayTrajectoryConfig() : ConfigNode("Gameplay Trajectory Config") {}
    std::string Key() const override { return ConfigKey; }

    // Choosing a mode without an entry in TrajectoryDatas makes GetTrajectory return null for it.
    GameplayModes GameplayMode = GameplayModes::CONSTANT_END;
    std::int32_t pointsToEvaluate = 90;
    float precisionFactorMult = 9.0F;
    std::int32_t precisionPow = 4;
    float badThresholdAdd = 0.2F;
    // Same defaults as the pair without the suffix, but tuned independently of it.
    float precisionFactorMultAccuracy = 9.0F;
    std::int32_t precisionPowAccuracy = 4;
    // Empty by default, so no mode has a shape until the configuration supplies entries.
    std::vector<TrajectoryData> TrajectoryDatas;

    // The first entry for the mode; none, with an error in the log, when the mode has none.
    const TrajectoryData* GetTrajectory(GameplayModes mode) const {
        // With two entries for one mode the later is never returned. The pointer leads into
        // TrajectoryDatas itself, so it must not be kept across a change of that list, which may
        // move or remove the entry.
        for (const auto& data : TrajectoryDatas)
            if (data.gameplayMode == mode) return &data;
        // Logged on each failed call, so a lookup repeated every frame repeats the error too.
        Halvoran::Log::Error(Halvoran::Text::FormatWith("no trajectory data for mode: {0}, returning null", ModeName(mode)));
        return nullptr;
    }

    HALVORAN_FIELDS(GameplayTrajectoryConfig) {
        HALVORAN_FIELD(GameplayMode);
        HALVORAN_FIELD(pointsToEvaluate);
        HALVORAN_FIELD(precisionFactorMult);
        HALVORAN_FIELD(precisionPow);
        HALVORAN_FIELD(badThresholdAdd);
        HALVORAN_FIELD(precisionFactorMultAccuracy);
        HALVORAN_FIELD(precisionPowAccuracy);
        HALVORAN_FIELD(TrajectoryDatas);
    }

private:
    static std::string ModeName(GameplayModes mode) { return Halvoran::Reflection::EnumMemberName(mode); }
};

}  // namespace Game
