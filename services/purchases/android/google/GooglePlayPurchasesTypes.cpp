#include "services/purchases/android/google/GooglePlayPurchasesTypes.h"

#include <memory>

#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/android/google/GoogleInAppPurchasesService.h"

namespace Halvoran::InAppPurchases::Android::Google {

void RegisterGooglePlayPurchasesTypes(Reflection::TypeRegistry& registry) {
    constexpr const char* AssemblyName = "Halvoran.InAppPurchases";
    registry.Interface<IInAppPurchasesService>("Halvoran.InAppPurchases.IInAppPurchasesService", AssemblyName)
        .Implements<IAsyncCoreService>()
        .Mark<Initialization::ServiceIdentifyingTypeAttribute>();
    // Made shared, so that its bridge and its finalization routine can hold it.
    registry.Class<GoogleInAppPurchasesService>("Halvoran.InAppPurchases.Android.Google.GoogleInAppPurchasesService",
                                                AssemblyName)
        .Implements<IInAppPurchasesService, IAsyncCoreService, ICoreService>()
        .Factory([] { return std::make_shared<GoogleInAppPurchasesService>(); });
}

}  // namespace Halvoran::InAppPurchases::Android::Google
