/*
 * Registers the types of the ads area in the one registry it is given, folder by folder in a fixed
 * order.
 */
#include "ads/AdsTypes.h"

#include "ads/analytics/AdAnalyticsTypes.h"
#include "ads/attribution/AttributionTypes.h"
#include "ads/crosspromo/CrossPromoEnvironment.h"
#include "ads/crosspromo/CrossPromoTypes.h"
#include "ads/impressions/ImpressionTrackerEnvironment.h"
#include "ads/impressions/ImpressionTypes.h"
#include "ads/mechanisms/MechanismsTypes.h"
#include "ads/mediation/MediationTypes.h"
#include "ads/plugins/PluginsTypes.h"
#include "ads/utilities/UtilitiesTypes.h"

namespace Tarvosk::Quillora {

void RegisterAdsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    RegisterImpressionTypes(registry);
    RegisterUtilitiesTypes(registry);
    RegisterAttributionTypes(registry);
    RegisterAdAnalyticsTypes(registry);
    // Mediation and cross-promotion each get a function that makes their environment, not a
    // finished one, so nothing is built here and the registration decides when to call it.
    RegisterMediationTypes(registry, [] { return ImpressionTrackerEnvironment(); });
    Halvoran::CrossPromo::RegisterCrossPromoTypes(registry,
                                                  [] { return Halvoran::CrossPromo::CrossPromoServiceEnvironment(); });
    RegisterMechanismsTypes(registry);
    Halvoran::QLSDKPlugins::RegisterQLSDKPluginsTypes(registry);
}

}  // namespace Tarvosk::Quillora
