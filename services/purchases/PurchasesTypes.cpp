/*
 * Enters the purchase enumerations, definitions, configuration nodes and service interfaces in the
 * type registry, each under a full text name and one shared assembly name. The configuration nodes
 * form a single chain of bases, from the general node down to the Google Play one.
 */
#include "services/purchases/PurchasesTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/initialization/ServiceAttributes.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IPlatformInAppPurchasesService.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/PurchaseTypes.h"

namespace Halvoran::InAppPurchases {

void RegisterPurchasesTypes(Reflection::TypeRegistry& registry) {
    // A string literal lives for the whole program, so this pointer stays valid after the function
    // returns.
    constexpr const char* AssemblyName = "Halvoran.InAppPurchases";
    registry.Enum<ProductType>("Halvoran.InAppPurchases.ProductType", AssemblyName);
    registry.Enum<PurchaseState>("Halvoran.InAppPurchases.PurchaseState", AssemblyName);
    registry.Enum<PurchaseFailureReason>("Halvoran.InAppPurchases.PurchaseFailureReason", AssemblyName);
    registry.Class<ProductDefinition>("Halvoran.InAppPurchases.ProductDefinition", AssemblyName);
    registry.Class<SubscriptionGroupDefinition>("Halvoran.InAppPurchases.SubscriptionGroupDefinition", AssemblyName);
    // The Base links here repeat the chain for the registry: Google Play node, Android node,
    // general node, ConfigNode. Keep them in step with the class declarations.
    registry.Class<InAppPurchasesConfigNode>("Halvoran.InAppPurchases.InAppPurchasesConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();
    registry.Class<AndroidInAppPurchasesConfigNode>("Halvoran.InAppPurchases.AndroidInAppPurchasesConfigNode", AssemblyName)
        .Base<InAppPurchasesConfigNode>();
    registry.Class<GooglePlayStoreConfigNode>("Halvoran.InAppPurchases.GooglePlayStoreConfigNode", AssemblyName)
        .Base<AndroidInAppPurchasesConfigNode>();
    // Only this interface carries the service-identifying mark; the platform interface below is
    // registered without a mark or a parent.
    registry.Interface<IInAppPurchasesService>("Halvoran.InAppPurchases.IInAppPurchasesService", AssemblyName)
        .Implements<IAsyncCoreService>()
        .Mark<Initialization::ServiceIdentifyingTypeAttribute>();
    registry.Interface<IPlatformInAppPurchasesService>("Halvoran.InAppPurchases.IPlatformInAppPurchasesService",
                                                       AssemblyName);
}

}  // namespace Halvoran::InAppPurchases
