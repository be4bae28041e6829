/*
 * Checks the opponent's node and reports bad values by field name. CollectProblems does not stop
 * at the first finding, so one pass covers all its checks; the helpers apply the same range rule
 * to single ranges and to lists.
 */
#include "game/data/ai/AiGameplayConfig.h"

#include <cstddef>
#include <string_view>

#include "framework/config/ConfigProblems.h"

namespace Game {

namespace {

using Halvoran::Config::ConfigProblems;

// A range starts at 0 or above and its maximum is not below its minimum.
void CheckRange(ConfigProblems& check, const std::string& field, const glm::vec2& range) {
    // The maximum is compared only when the minimum passed: (0.5, 0.2) is reported at .y against
    // 0.5, while (-1, -2) is reported at .x alone. Equal ends are accepted.
    if (check.RequireAtLeast(field + ".x", range.x, 0.0F)) check.RequireAtLeast(field + ".y", range.y, range.x);
}

// An empty list passes without a finding.
void CheckRanges(ConfigProblems& check, std::string_view list, const std::vector<glm::vec2>& ranges) {
    for (std::size_t i = 0; i < ranges.size(); ++i) CheckRange(check, ConfigProblems::Item(list, i), ranges[i]);
}

}  // namespace

void AiGameplayConfig::CollectProblems(std::vector<std::string>& problems) const {
    ConfigProblems check(Key(), problems);
    CheckRanges(check, "timesToPickupMinMax", timesToPickupMinMax);
    CheckRanges(check, "timesToPickupTieMinMax", timesToPickupTieMinMax);
    CheckRanges(check, "timesToPositioningMinMax", timesToPositioningMinMax);
    CheckRanges(check, "timesToPositioningTieMinMax", timesToPositioningTieMinMax);
    check.RequireAtLeast("releaseTime", releaseTime, 0.0F);
    check.RequireAtLeast("positioningSafeBorder", positioningSafeBorder, 0.0F);
    // Whole percent, unlike the fractions below: 90 here corresponds to 0.9 there.
    check.RequireWithin("forceMoveChances", forceMoveChances, 0, 100);
    CheckRange(check, "positioningTimeMinMax", positioningTimeMinMax);
    CheckRange(check, "forceMoveTimeMinMax", forceMoveTimeMinMax);
    CheckRange(check, "rotationMinMaxTime", rotationMinMaxTime);
    CheckRange(check, "rotationTieMinMaxTime", rotationTieMinMaxTime);
    CheckRange(check, "throwMinMaxTime", throwMinMaxTime);
    CheckRange(check, "throwTieMinMaxTime", throwTieMinMaxTime);
    // Name and value are paired by hand, so a renamed field needs its string changed too.
    const std::pair<const char*, float> chances[] = {
        {"missButOneChance", missButOneChance}, {"splitMissChance", splitMissChance},
        {"sideMissChance", sideMissChance},     {"notMissChance", notMissChance},
        {"manyPinsChance", manyPinsChance},     {"channelSameSideChance", channelSameSideChance}};
    for (const auto& [field, value] : chances) check.RequireWithin(field, value, 0.0F, 1.0F);
    // Loops by index because the position becomes part of the reported name.
    for (std::size_t i = 0; i < forcedThrowsLoseStreaksChances.size(); ++i) {
        const auto& entry = forcedThrowsLoseStreaksChances[i];
        check.RequireWithin(ConfigProblems::Item("forcedThrowsLoseStreaksChances", i, "chances"), entry.chances, 0.0F, 1.0F);
        check.RequireAtLeast(ConfigProblems::Item("forcedThrowsLoseStreaksChances", i, "streaksThreshold"),
                             entry.streaksThreshold, 0);
    }
    // Every venue entry is checked, including ones whose arenaID repeats an earlier one.
    for (std::size_t i = 0; i < aiParams.size(); ++i) {
        check.RequireWithin(ConfigProblems::Item("aiParams", i, "chanceToPickupProperBall"),
                            aiParams[i].chanceToPickupProperBall, 0.0F, 1.0F);
        check.RequireAtLeast(ConfigProblems::Item("aiParams", i, "rotationMaxDeltaX"), aiParams[i].rotationMaxDeltaX, 0.0F);
        // CheckRange adds .x or .y to the composed name, so a finding points to one number of one
        // entry.
        CheckRange(check, ConfigProblems::Item("aiParams", i, "throwPowerFactorMinMax"), aiParams[i].throwPowerFactorMinMax);
        CheckRange(check, ConfigProblems::Item("aiParams", i, "throwPrecisionMinMax"), aiParams[i].throwPrecisionMinMax);
    }
}

}  // namespace Game
