/*
 * Converts a thrower's six statistics into ball physics through the curves of one ball type. Each
 * result comes from a single statistic and not from another result, so the assignments can stand
 * in any order. TotalPower is not used.
 */
#include "game/data/equipment/EquipmentBallParameters.h"

namespace Game {

BallParametersData GetBallParametersData(const BallParameters& parameters, const EquipmentStatisticsData& stats) {
    BallParametersData data;
    data.initialSpeed = parameters.GetSpeed(stats.Power);
    data.ballMass = parameters.GetMass(stats.Weight);
    data.trajectoryRange = parameters.GetTrajectoryRange(stats.Guide);
    data.accuracyTrajectoryRange = parameters.GetAccuracyTrajectoryRange(stats.Guide);
    data.gaugeFactorMinMax = parameters.GetGaugeFactorMinMax(stats.Control);
    data.sideSkewMod = parameters.GetSideSkew(stats.Hook);
    data.endSkewMod = parameters.GetEndSkew(stats.Hook);
    data.midPointHeightMod = parameters.GetMidPointHeight(stats.Hook);
    data.bounciness = parameters.GetBounciness(stats.Impact);
    // Weight also sets the mass above, so changing that one statistic moves the mass and both
    // frictions together.
    data.staticFriction = parameters.GetStaticFriction(stats.Weight);
    data.dynamicFriction = parameters.GetDynamicFriction(stats.Weight);
    return data;
}

}  // namespace Game
