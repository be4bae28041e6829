#include "game/data/gameplay/BallStatData.h"

#include <cstdint>

#include "framework/logging/Log.h"

namespace Game::StatsLogic {

float GetStat(std::int32_t statAmount, const BallStatData& statData) {
    const std::int32_t minAmount = statData.minStatAmount;
    const std::int32_t maxAmount = statData.maxStatAmount;
    if (maxAmount < minAmount) {
        Halvoran::Log::Warning("WRONG STAT VALUES");
        return 0.0f;
    }
    // Equal amounts leave no slope to divide by; the curve is then a single point, and its
    // lower value is the one a designer set first.
    if (maxAmount == minAmount) {
        Halvoran::Log::Warning("WRONG STAT VALUES");
        return statData.minStatValue;
    }
    if (statAmount < minAmount) {
        Halvoran::Log::Warning("STAT TOO LOW! returning MIN value");
        return statData.minStatValue;
    }
    if (statAmount > maxAmount) {
        Halvoran::Log::Warning("STAT TOO HIGH! returning MAX value");
        return statData.maxStatValue;
    }
    // The amounts' difference in 64 bits: two far-apart 32-bit amounts would overflow.
    const auto range = static_cast<float>(static_cast<std::int64_t>(maxAmount) - minAmount);
    const float slope = (statData.maxStatValue - statData.minStatValue) / range;
    return slope * static_cast<float>(statAmount) + (statData.maxStatValue - slope * static_cast<float>(maxAmount));
}

}  // namespace Game::StatsLogic
