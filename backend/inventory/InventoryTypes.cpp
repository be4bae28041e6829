/*
 * Enters the catalogue records, their config node and the inventory service in the reflection
 * registry under fixed text names. The records and the node come first, then the property type for
 * a stored string list, then the service interface and the class behind it. A factory attached to
 * that class builds the service from what Core holds when the factory runs.
 */
#include "backend/inventory/InventoryTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/IBackendService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/inventory/InventoryConfig.h"
#include "backend/inventory/ItemData.h"
#include "backend/inventory/ItemUpgradeResponseData.h"
#include "backend/inventory/PlayFabInventoryConfigNode.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "data/properties/SmartPropertyTypes.h"
#include "framework/Core.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendInventoryTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // Of the records listed here, each comes before the one that holds it as a field: ItemData
    // before ItemTypeData, and the table records before InventoryConfig.
    registry.Class<ItemData>("Halvoran.GameBackend.ItemData", AssemblyName);
    registry.Class<ItemTypeData>("Halvoran.GameBackend.ItemTypeData", AssemblyName);
    registry.Class<ItemUpgradeData>("Halvoran.GameBackend.ItemUpgradeData", AssemblyName);
    registry.Class<ItemTypeUpgradeData>("Halvoran.GameBackend.ItemTypeUpgradeData", AssemblyName);
    registry.Class<ItemTypeConversionData>("Halvoran.GameBackend.ItemTypeConversionData", AssemblyName);
    registry.Class<InventoryConfig>("Halvoran.GameBackend.InventoryConfig", AssemblyName);
    registry.Class<ItemUpgradeResponseData>("Halvoran.GameBackend.ItemUpgradeResponseData", AssemblyName);
    registry.Class<PlayFabInventoryConfigNode>("Halvoran.GameBackend.PlayFabInventoryConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    // The stored list of items the player has looked at.
    Data::RegisterSmartPropertyType<std::vector<std::string>>(registry);

    registry.Interface<IInventoryService>("Halvoran.GameBackend.IInventoryService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The three required services are the ones the factory fetches. Core::Config() is used as well
    // but is not in that list.
    registry.Class<PlayFabInventoryService>("Halvoran.GameBackend.PlayFabInventoryService", AssemblyName)
        .Base<CoreService>()
        .Implements<IInventoryService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Data::IDataService, ICurrencyService>())
        .Factory([] {
            // The look-ups sit inside the lambda, so they happen when an instance is built and not
            // during registration.
            return std::make_shared<PlayFabInventoryService>(PlayFabInventoryService::Environment{
                .module = {.backendService = Core::GetService<IBackendService>(), .dataService = Core::Data()},
                .config = Core::Config(),
                .currencyService = Core::GetService<ICurrencyService>(),
                .sendFunction = {}});
        });
}

}  // namespace Halvoran::GameBackend
