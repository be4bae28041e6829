/*
 * Makes the battle pass known to the type registry: its data records, its config node, its service
 * interface and the module behind that interface. The module's entry also states which services it
 * needs and carries a factory that collects them from Core. Nothing is constructed during
 * registration; the factory only runs when the module is asked for.
 */
#include "backend/battlepass/BattlePassTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/battlepass/BattlePassRecords.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/battlepass/PlayFabBattlePassConfigNode.h"
#include "backend/battlepass/PlayFabBattlePassService.h"
#include "backend/currency/ICurrencyService.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendBattlePassTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    // The names below are plain strings, separate from the C++ identifiers, so renaming a type in
    // code does not change the name it is registered under.
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<BattlePassBonusData>("Halvoran.GameBackend.BattlePassBonusData", AssemblyName);
    registry.Class<BattlePassData>("Halvoran.GameBackend.BattlePassData", AssemblyName);
    registry.Class<BattlePassUserData>("Halvoran.GameBackend.BattlePassUserData", AssemblyName);
    registry.Class<SeasonsData>("Halvoran.GameBackend.SeasonsData", AssemblyName);
    registry.Class<ModifyUserVirtualCurrencyResult>("Halvoran.GameBackend.ModifyUserVirtualCurrencyResult",
                                                    AssemblyName);
    registry.Class<PlayFabBattlePassConfigNode>("Halvoran.GameBackend.PlayFabBattlePassConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<IBattlePassService>("Halvoran.GameBackend.IBattlePassService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The required services are the ones the factory fetches through Core. A service newly fetched
    // there belongs in this list too, so that the dependency is declared.
    registry.Class<PlayFabBattlePassService>("Halvoran.GameBackend.PlayFabBattlePassService", AssemblyName)
        .Base<CoreService>()
        .Implements<IBattlePassService>()
        .Mark<RequiredServicesAttribute>(
            ServiceTypes<IBackendService, Data::IDataService, ICurrencyService, ServerDateTimeService>())
        .Factory([] {
            // Environment's sendFunction is not set here, so the module gets its default value.
            PlayFabBattlePassService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            environment.config = Core::Config();
            environment.serverDateTime = Core::GetService<ServerDateTimeService>();
            environment.currencyService = Core::GetService<ICurrencyService>();
            return std::make_shared<PlayFabBattlePassService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
