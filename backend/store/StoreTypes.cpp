/*
 * Registers the store's records, its interface and the implementing service with the type registry
 * under fixed string names. One function does this in order: the enum and plain records, the two
 * stored property types, then the interface and the class. The class carries its service
 * dependencies as marks, and its factory fills an Environment from Core and builds the service
 * from it.
 */
#include "backend/store/StoreTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/store/BackendStoreRecords.h"
#include "backend/store/IBackendStoreService.h"
#include "backend/store/PlayFabBackendStoreService.h"
#include "data/properties/SmartPropertyTypes.h"
#include "framework/Core.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "services/purchases/IInAppPurchasesService.h"

namespace Halvoran::GameBackend {

void RegisterBackendStoreTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    // Passed along with each full type name below. Those names are string literals, so renaming a
    // C++ type leaves its registered name unchanged.
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Enum<ConsumeTypes>("Halvoran.GameBackend.ConsumeTypes", AssemblyName);
    registry.Class<CatalogItemCustomData>("Halvoran.GameBackend.CatalogItemCustomData", AssemblyName);
    registry.Class<CatalogItemData>("Halvoran.GameBackend.CatalogItemData", AssemblyName);
    registry.Class<PurchaseItemData>("Halvoran.GameBackend.PurchaseItemData", AssemblyName);
    registry.Class<ConsumeViaServerResponse>("Halvoran.GameBackend.ConsumeViaServerResponse", AssemblyName);
    // The two stored lists, kept in the player data: the pending-purchase tokens and the
    // pending-delivery map (after PurchaseItemData, whose name the map's type name carries).
    Data::RegisterSmartPropertyType<std::vector<std::string>>(registry);
    Data::RegisterSmartPropertyType<PlayFabBackendStoreService::PendingDeliveries>(registry);

    registry.Interface<IBackendStoreService>("Halvoran.GameBackend.IBackendStoreService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<PlayFabBackendStoreService>("Halvoran.GameBackend.PlayFabBackendStoreService", AssemblyName)
        .Base<CoreService>()
        .Implements<IBackendStoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Data::IDataService>())
        // Both are used when present: the platform's purchases, and the wallet that follows each delivery.
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<InAppPurchases::IInAppPurchasesService, ICurrencyService>())
        .Factory([] {
            // The lookups sit inside the factory, so they run when it is called, not where it is
            // handed over.
            PlayFabBackendStoreService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            // This service and the next are not in the required list above, so the store service
            // has to cope with their absence.
            environment.inAppPurchases = Core::GetService<InAppPurchases::IInAppPurchasesService>();
            environment.currencyService = Core::GetService<ICurrencyService>();
            // The environment is not used after this line, so it can be moved into the service.
            return std::make_shared<PlayFabBackendStoreService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
