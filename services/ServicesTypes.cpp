#include "services/ServicesTypes.h"

#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "services/purchases/PurchasesTypes.h"

namespace Game {

void RegisterServicesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<DevToDevAnalyticsService>("Game.DevToDevAnalyticsService", GameAssemblyName)
        .Base<Halvoran::CoreService>();
    registry.Class<AnalyticsEventsWrapper>("Game.AnalyticsEventsWrapper", GameAssemblyName).Base<Halvoran::CoreService>();
    Halvoran::InAppPurchases::RegisterPurchasesTypes(registry);
}

}  // namespace Game
