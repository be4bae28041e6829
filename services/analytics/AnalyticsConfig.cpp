/*
 * Looks up the analytics node at start and holds it, or null when there is no configuration.
 */
#include "services/analytics/AnalyticsConfig.h"

#include "framework/config/Config.h"

namespace Game {

void AnalyticsConfigsProviderService::OnInitialize() {
    config_ = environment_.config ? environment_.config->GetConfigNode<AnalyticsConfig>(AnalyticsConfig::ConfigKey)
                                  : nullptr;
}

}  // namespace Game
