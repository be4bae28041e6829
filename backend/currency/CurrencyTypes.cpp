/*
 * Registers the currency records, the service interface and its PlayFab implementation with the
 * reflection registry, under one assembly name. The interface carries the mark that identifies a
 * service, and the class carries the mark that names the service it requires. The factory then
 * fetches that same service while it builds the instance.
 */
#include "backend/currency/CurrencyTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/currency/Currency.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "framework/Core.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendCurrencyTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<Currency>("Halvoran.GameBackend.Currency", AssemblyName);
    registry.Class<CurrencyConfig>("Halvoran.GameBackend.CurrencyConfig", AssemblyName);
    registry.Class<ModifyCurrencyResponse>("Halvoran.GameBackend.ModifyCurrencyResponse", AssemblyName);

    registry.Interface<ICurrencyService>("Halvoran.GameBackend.ICurrencyService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<PlayFabCurrencyService>("Halvoran.GameBackend.PlayFabCurrencyService", AssemblyName)
        .Base<CoreService>()
        .Implements<ICurrencyService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService>())
        .Factory([] {
            // The other hooks stay empty: for modifyVirtualCurrency the constructor then puts in
            // PlayFabVirtualCurrency(), while sendFunction is passed on empty with each exchange.
            PlayFabCurrencyService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            return std::make_shared<PlayFabCurrencyService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
