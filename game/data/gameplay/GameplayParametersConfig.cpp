/*
 * Keeps the cached power-to-speed range in step with the node and reports tuning values that are
 * out of bounds. Both update hooks let the base class finish before they copy the range.
 */
#include "game/data/gameplay/GameplayParametersConfig.h"

#include <utility>

#include "framework/config/ConfigProblems.h"

namespace Game {

void GameplayParametersConfig::OnDeserialization(const void* sender) {
    ConfigNode::OnDeserialization(sender);
    CacheFields();
}

void GameplayParametersConfig::OnContentExternallyUpdated() {
    ConfigNode::OnContentExternallyUpdated();
    CacheFields();
}

// A plain copy: a new cached field has to be refreshed here as well, or it goes stale after a
// patch.
void GameplayParametersConfig::CacheFields() { CachedPowerToSpeedMultMinMax = PowerToSpeedMultMinMax; }


// A duration of exactly 0 passes and a negative one is reported. Fields not named here, such as
// the throw thresholds, are accepted with whatever value they hold.
void GameplayParametersConfig::CollectProblems(std::vector<std::string>& problems) const {
    Halvoran::Config::ConfigProblems check(Key(), problems);
    for (const auto& [field, duration] : {std::pair{"startDuration", startDuration}, std::pair{"endDuration", endDuration},
                                          std::pair{"ballHideToCatchTime", ballHideToCatchTime},
                                          std::pair{"ChooseBallCallToActionTime", ChooseBallCallToActionTime},
                                          std::pair{"MoveBallCallToActionTime", MoveBallCallToActionTime}})
        check.RequireAtLeast(field, duration, 0.0F);
    // The check repeats after this wait: none at all would ask the backend every frame.
    check.RequireAbove("BackendMaintenanceCheckIntervalMinutes", BackendMaintenanceCheckIntervalMinutes, 0.0F);
}

}  // namespace Game
