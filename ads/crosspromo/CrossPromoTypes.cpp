/*
 * Fills the type registry with what cross-promotion needs: the unit settings, the Zomp types, two
 * enums, the configuration node and the service with its factory. Registering creates no service;
 * that waits until the factory runs.
 */
#include "ads/crosspromo/CrossPromoTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/crosspromo/CrossPromoConfigNode.h"
#include "ads/crosspromo/zomp/ZompTypes.h"
#include "framework/config/ConfigNode.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::CrossPromo {

void RegisterCrossPromoTypes(Reflection::TypeRegistry& registry,
                             std::function<CrossPromoService::Environment()> environment) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.CrossPromo";
    RegisterAdUnitConfigurationTypes(registry);
    Zomp::RegisterZompTypes(registry);
    registry.Enum<AdUnit>("Halvoran.CrossPromo.AdUnit", AssemblyName);
    registry.Enum<EditorEventBehaviour>("Halvoran.CrossPromo.EditorEventBehaviour", AssemblyName);
    registry.Class<CrossPromoConfigNode>("Halvoran.CrossPromo.CrossPromoConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();
    // The services it depends on are named by strings, so a rename of one of them has to be
    // repeated here by hand.
    registry.Class<CrossPromoService>("Halvoran.CrossPromo.CrossPromoService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<RequiredServicesAttribute>(std::vector<std::string>{"Halvoran.Assets.IAssetsService"})
        .Mark<InitializeAfterServicesAttribute>(std::vector<std::string>{
            "Halvoran.Consent.IConsentService",
            "Halvoran.AdvertisingId.IAdvertisingIdService",
            "Halvoran.Metadata.IApplicationMetadataService",
        })
        .Factory([environment = std::move(environment)] {
            // The environment function is called for each service made, not at registration, so an
            // empty function would throw std::bad_function_call only here.
            return std::make_shared<CrossPromoService>(environment());
        });
}

}  // namespace Halvoran::CrossPromo
