#pragma once

#include <cstdint>

#include "framework/reflection/FieldList.h"

namespace Game {

// One straight line from an equipment statistic to a physical value (speed, mass, friction, gauge
// speed), flat beyond its two ends. Each ball curve comes with its own four values from the
// configuration; these defaults are only those of a fresh record.
struct BallStatData {
    float minStatValue = 4.5f;
    float maxStatValue = 19.0f;
    std::int32_t minStatAmount = 10;
    std::int32_t maxStatAmount = 150;

    HALVORAN_FIELDS(BallStatData) {
        HALVORAN_FIELD(minStatValue);
        HALVORAN_FIELD(maxStatValue);
        HALVORAN_FIELD(minStatAmount);
        HALVORAN_FIELD(maxStatAmount);
    }
};

namespace StatsLogic {

// The value of the curve at the statistic. A statistic outside the curve's range takes the
// nearer end with a warning; a curve without a rising range (maximum amount not above the
// minimum) warns "WRONG STAT VALUES" and gives 0 when reversed, its minimum value when both
// amounts are equal. Never throws: a bad curve must not stop a throw.
float GetStat(std::int32_t statAmount, const BallStatData& statData);

}  // namespace StatsLogic

}  // namespace Game
