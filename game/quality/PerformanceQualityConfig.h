#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/quality/QualityLevelTypes.h"

namespace Game {

// The least a device needs to be placed above a level; -1 leaves that side unchecked.
struct PerformanceQualityCheckLimits {
    // System memory in megabytes.
    int memory = -1;
    // Measured frames per second.
    int FPS = -1;

    HALVORAN_FIELDS(PerformanceQualityCheckLimits) {
        HALVORAN_FIELD(memory);
        HALVORAN_FIELD(FPS);
    }
};

// One level's settings: its limits and the frame rate asked of the platform at that level.
struct PerformanceQualityData {
    QualityLevelTypes qualityLevelTypes = QualityLevelTypes::NONE;
    PerformanceQualityCheckLimits limits;
    int targetFPS = 90;

    HALVORAN_FIELDS(PerformanceQualityData) {
        HALVORAN_FIELD(qualityLevelTypes);
        HALVORAN_FIELD(limits);
        HALVORAN_FIELD(targetFPS);
    }
};

// Fixed settings for device models named exactly as the engine reports them.
struct PerformanceQualityDeviceSpecific {
    std::vector<std::string> deviceIDs;
    PerformanceQualityData data;

    HALVORAN_FIELDS(PerformanceQualityDeviceSpecific) {
        HALVORAN_FIELD(deviceIDs);
        HALVORAN_FIELD(data);
    }
};

// Node "PerformanceQualityConfig": one entry per level, the level used when no limit applies,
// and the device models with settings of their own. A new qualityConfigVersion makes every
// device measure its frame rate again.
class PerformanceQualityConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PerformanceQualityConfig";

    PerformanceQualityConfig() : ConfigNode("Performance Quality Config") {}
    std::string Key() const override { return ConfigKey; }

    std::string qualityConfigVersion = "1";
    QualityLevelTypes defaultQuality = QualityLevelTypes::Medium;
    std::vector<PerformanceQualityData> performanceQualityData;
    std::vector<PerformanceQualityDeviceSpecific> deviceSpecifics;

    HALVORAN_FIELDS(PerformanceQualityConfig) {
        HALVORAN_FIELD(qualityConfigVersion);
        HALVORAN_FIELD(defaultQuality);
        HALVORAN_FIELD(performanceQualityData);
        HALVORAN_FIELD(deviceSpecifics);
    }
};

}  // namespace Game
