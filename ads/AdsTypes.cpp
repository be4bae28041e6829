#include "ads/AdsTypes.h"

#include "ads/analytics/AdAnalyticsTypes.h"
#include "ads/attribution/AttributionTypes.h"
#include "ads/impressions/ImpressionTrackerEnvironment.h"
#include "ads/impressions/ImpressionTypes.h"
#include "ads/mediation/MediationTypes.h"
#include "ads/plugins/PluginsTypes.h"
#include "ads/utilities/UtilitiesTypes.h"

namespace Tarvosk::Quillora {

void RegisterAdsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    RegisterImpressionTypes(registry);
    RegisterUtilitiesTypes(registry);
    RegisterAttributionTypes(registry);
    RegisterAdAnalyticsTypes(registry);
    RegisterMediationTypes(registry, [] { return ImpressionTrackerEnvironment(); });
    Halvoran::QLSDKPlugins::RegisterQLSDKPluginsTypes(registry);
}

}  // namespace Tarvosk::Quillora
