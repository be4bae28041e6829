/*
 * Answers quality questions from the configuration node, or from a default-constructed one while
 * no node is there. The lookups walk the node's lists in order and return a copy of the first
 * match, so among duplicate entries the earlier one counts. The level decision builds on the
 * per-level lookup and stops at the first level whose limits the device misses.
 */
#include "game/quality/PerformanceQualityConfigProviderService.h"

#include <algorithm>

#include "platform/engine/SystemInfo.h"

namespace Game {

const PerformanceQualityConfig& PerformanceQualityConfigProviderService::Node() const {
    static const PerformanceQualityConfig defaults;
    return Config() ? *Config() : defaults;
}

std::string PerformanceQualityConfigProviderService::GetConfigVersion() const { return Node().qualityConfigVersion; }

QualityLevelTypes PerformanceQualityConfigProviderService::GetDefaultQuality() const { return Node().defaultQuality; }

std::optional<PerformanceQualityData> PerformanceQualityConfigProviderService::GetPerformanceQualityDataForQuality(
    QualityLevelTypes quality) const {
    for (const auto& entry : Node().performanceQualityData)
        if (entry.qualityLevelTypes == quality) return entry;
    return std::nullopt;
}

std::optional<PerformanceQualityDeviceSpecific> PerformanceQualityConfigProviderService::GetDeviceSpecificForDeviceId(
    const std::string& deviceId) const {
    for (const auto& specific : Node().deviceSpecifics) {
        if (std::find(specific.deviceIDs.begin(), specific.deviceIDs.end(), deviceId) != specific.deviceIDs.end())
            return specific;
    }
    return std::nullopt;
}

QualityLevelTypes PerformanceQualityConfigProviderService::GetLevelBasedOnDeviceParams(int measuredFPS) const {
    return DecideLevelBasedOnDeviceParams(measuredFPS).level;
}

PerformanceQualityConfigProviderService::LevelDecision PerformanceQualityConfigProviderService::DecideLevelBasedOnDeviceParams(
    int measuredFPS) const {
    const int memory = ::Engine::SystemInfo::SystemMemorySize();
    const auto fallsShort = [&](QualityLevelTypes level) {
        const auto entry = GetPerformanceQualityDataForQuality(level);
        // A level without an entry sets no bar, so the search goes on to the next level.
        if (!entry) return false;
        const auto& limits = entry->limits;
        // Missing either limit is enough, and a value equal to its limit passes. With limits of
        // memory 3000 and FPS 40 on LOW, a device of 4000 MB measured at 35 is placed at LOW;
        // measured at 40 it goes on to Medium.
        return (limits.memory != -1 && memory < limits.memory) ||
               (limits.FPS != -1 && measuredFPS != -1 && measuredFPS < limits.FPS);
    };
    for (const auto level : {QualityLevelTypes::LOW, QualityLevelTypes::Medium, QualityLevelTypes::HIGH})
        if (fallsShort(level)) return {level, true};
    return {Node().defaultQuality, false};
}

}  // namespace Game
