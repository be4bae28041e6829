#pragma once

#include <optional>
#include <string>

#include "game/data/config/ConfigNodeProviderService.h"
#include "game/quality/PerformanceQualityConfig.h"
#include "game/quality/QualityLevelTypes.h"

namespace Game {

// Node "PerformanceQualityConfig" and the questions asked of it: which entry a level has,
// which settings a device model has, and which level the device's memory and measured frame
// rate place it at. Answers are copies, so they stay whole while configuration updates patch
// the node.
class PerformanceQualityConfigProviderService : public ConfigNodeProviderService<PerformanceQualityConfig> {
public:
    using ConfigNodeProviderService::ConfigNodeProviderService;

    // A level from the device's parameters and whether a level's limits placed it there
    // (false: the node's defaultQuality, as no limit applied).
    struct LevelDecision {
        QualityLevelTypes level = QualityLevelTypes::NONE;
        bool byLimits = false;
    };

    // The node's qualityConfigVersion; the default node's before initialization.
    std::string GetConfigVersion() const;
    // The node's defaultQuality; the default node's before initialization.
    QualityLevelTypes GetDefaultQuality() const;
    // The first entry of that level.
    std::optional<PerformanceQualityData> GetPerformanceQualityDataForQuality(QualityLevelTypes quality) const;
    // The first device entry that lists the model.
    std::optional<PerformanceQualityDeviceSpecific> GetDeviceSpecificForDeviceId(const std::string& deviceId) const;
    // LOW, then Medium, then HIGH: the first level whose limits the device falls short of;
    // defaultQuality when none. measuredFPS -1 means not measured, and only memory decides.
    QualityLevelTypes GetLevelBasedOnDeviceParams(int measuredFPS) const;
    LevelDecision DecideLevelBasedOnDeviceParams(int measuredFPS) const;

private:
    const PerformanceQualityConfig& Node() const;
};

}  // namespace Game
