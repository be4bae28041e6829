#pragma once

#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"

namespace Game {

// The physics of one ball type for one thrower: each of the thrower's summed statistics for that
// ball type run through the ball type's curve (speed from Power, mass and friction from Weight,
// trajectory ranges from Guide, gauge speeds from Control, skews and the mid point from Hook,
// bounciness from Impact).
BallParametersData GetBallParametersData(const BallParameters& parameters, const EquipmentStatisticsData& stats);

}  // namespace Game
