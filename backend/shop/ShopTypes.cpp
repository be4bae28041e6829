/*
 * Describes the shop's records, service interface and service to the reflection registry: their
 * names, what the service depends on and how to build it. Nothing is created during the call. The
 * service comes into being when the factory passed here runs, and that factory collects its
 * collaborators from Core.
 */
#include "backend/shop/ShopTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "backend/shop/IShopService.h"
#include "backend/shop/PlayFabShopService.h"
#include "backend/shop/ShopRecords.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendShopTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // A record is registered after the records it holds, such as VideoForCurrencyData before
    // ShopConfig. No field is named here; the HALVORAN_FIELDS blocks list them.
    registry.Class<VideoForCurrencyData>("Halvoran.GameBackend.VideoForCurrencyData", AssemblyName);
    registry.Class<ShopConfig>("Halvoran.GameBackend.ShopConfig", AssemblyName);
    registry.Class<ShopUserDailyDealSlotData>("Halvoran.GameBackend.ShopUserDailyDealSlotData", AssemblyName);
    registry.Class<ShopUserData>("Halvoran.GameBackend.ShopUserData", AssemblyName);
    registry.Class<VideoForCurrencyWatchedResponse>("Halvoran.GameBackend.VideoForCurrencyWatchedResponse",
                                                    AssemblyName);
    registry.Class<BuyResponse>("Halvoran.GameBackend.BuyResponse", AssemblyName);

    registry.Interface<IShopService>("Halvoran.GameBackend.IShopService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // Each of the five services that the factory looks up stands in one of the two lists: three
    // are required, two only come earlier in the initialization order.
    registry.Class<PlayFabShopService>("Halvoran.GameBackend.PlayFabShopService", AssemblyName)
        .Base<CoreService>()
        .Implements<IShopService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Data::IDataService, ServerDateTimeService>())
        // Both are used when they run: the wallet and the video count follow the shop's answers.
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<ICurrencyService, IFreeRewardsService>())
        .Factory([] {
            // The lookups happen when the factory is called, not at registration, so these
            // services need not exist yet while the types are being registered.
            PlayFabShopService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            environment.serverDateTime = Core::GetService<ServerDateTimeService>();
            environment.currencyService = Core::GetService<ICurrencyService>();
            environment.freeRewardsService = Core::GetService<IFreeRewardsService>();
            return std::make_shared<PlayFabShopService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
