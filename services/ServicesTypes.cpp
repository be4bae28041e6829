#include "services/ServicesTypes.h"

#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "services/purchases/PurchasesTypes.h"
#include "services/purchases/android/google/GooglePlayPurchasesTypes.h"

namespace Game {

void RegisterServicesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<DevToDevAnalyticsService>("Game.DevToDevAnalyticsService", GameAssemblyName)
        .Base<Halvoran::CoreService>();
    registry.Class<AnalyticsEventsWrapper>("Game.AnalyticsEventsWrapper", GameAssemblyName).Base<Halvoran::CoreService>();
    Halvoran::InAppPurchases::RegisterPurchasesTypes(registry);
    // The device's store: its service is the purchase service the framework starts.
    Halvoran::InAppPurchases::Android::Google::RegisterGooglePlayPurchasesTypes(registry);
}

}  // namespace Game
