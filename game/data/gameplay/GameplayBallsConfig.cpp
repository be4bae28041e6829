/*
 * Finds the parameters of a ball type and checks the curves that turn equipment statistics into
 * physics. Both lookups share one search and differ only in logging a miss. The checks test just
 * the two ends of a curve, which is enough because StatsLogic::GetStat draws a straight line
 * between them and stays flat outside.
 */
#include "game/data/gameplay/GameplayBallsConfig.h"

#include "framework/config/ConfigProblems.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/logging/Log.h"

namespace Game {

std::string BowlingBallTypeName(BowlingBallType type) { return Halvoran::Reflection::EnumMemberName(type); }

const BallParameters* GameplayBallsConfig::GetBallParameters(BowlingBallType type) const {
    if (const BallParameters* parameters = FindBallParameters(type)) return parameters;
    Halvoran::Log::Error("No parameters for ball type: " + BowlingBallTypeName(type));
    return nullptr;
}

// The pointer leads into ballParametersList, so it is valid only until that list is changed or
// destroyed. Of two entries with the same type, the later one is never found.
const BallParameters* GameplayBallsConfig::FindBallParameters(BowlingBallType type) const {
    for (const auto& parameters : ballParametersList)
        if (parameters.type == type) return &parameters;
    return nullptr;
}


namespace {

using Halvoran::Config::ConfigProblems;

// A curve's values lie between the values at its two ends; check(field, value) checks one end.
template <typename Check>
void CheckCurveEnds(const std::string& path, const BallStatData& curve, Check check) {
    check(path + ".minStatValue", curve.minStatValue);
    check(path + ".maxStatValue", curve.maxStatValue);
}

}  // namespace

void GameplayBallsConfig::CollectProblems(std::vector<std::string>& problems) const {
    ConfigProblems check(Key(), problems);
    const auto above0 = [&check](const std::string& field, float value) { check.RequireAbove(field, value, 0.0F); };
    const auto atLeast0 = [&check](const std::string& field, float value) { check.RequireAtLeast(field, value, 0.0F); };
    const auto fraction = [&check](const std::string& field, float value) {
        check.RequireWithin(field, value, 0.0F, 1.0F);
    };
    const auto finite = [&check](const std::string& field, float value) { check.RequireFinite(field, value); };
    for (std::size_t i = 0; i < ballParametersList.size(); ++i) {
        const auto& ball = ballParametersList[i];
        const auto path = [i](const char* curve) { return ConfigProblems::Item("ballParametersList", i, curve); };
        // Zero itself is refused here, while friction below may be zero. Equal amounts pass the
        // next check, since GetStat then gives minStatValue, already required to be above 0.
        CheckCurveEnds(path("weightToMass"), ball.weightToMass, above0);
        // A reversed curve gives 0, which is no mass.
        check.RequireAtLeast(path("weightToMass") + ".maxStatAmount", ball.weightToMass.maxStatAmount,
                             ball.weightToMass.minStatAmount);
        // The curves from here on need no check for reversed amounts: the 0 that GetStat gives for
        // them lies within their limits.
        CheckCurveEnds(path("impactToBounce"), ball.impactToBounce, fraction);
        CheckCurveEnds(path("weightToStaticFriction"), ball.weightToStaticFriction, atLeast0);
        CheckCurveEnds(path("weightToDynamicFriction"), ball.weightToDynamicFriction, atLeast0);
        // Speed has no lower limit here; it only has to be a finite number.
        CheckCurveEnds(path("powerToSpeed"), ball.powerToSpeed, finite);
    }
}

}  // namespace Game
