/*
 * Registers the special offers records, the config node and the service with the reflection
 * registry, each under a dotted type name and one shared assembly name. The records are plain
 * class entries, and the node also names its base. The service is entered twice: as an interface
 * marked as the service's identifying type, and as the implementing class with the services it
 * requires and a factory. That factory gathers the collaborators from Core into one Environment
 * and builds the service from it.
 */
#include "backend/specialoffers/SpecialOffersTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/specialoffers/ISpecialOffersService.h"
#include "backend/specialoffers/PlayFabSpecialOffersConfigNode.h"
#include "backend/specialoffers/PlayFabSpecialOffersService.h"
#include "backend/specialoffers/SpecialOffersRecords.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendSpecialOffersTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // The names are plain text that the compiler does not compare with the C++ type, so renaming
    // or moving a record leaves its entry here unchanged until it is edited by hand.
    registry.Class<SpecialOfferDataRange>("Halvoran.GameBackend.SpecialOfferDataRange", AssemblyName);
    registry.Class<SpecialOfferTargetData>("Halvoran.GameBackend.SpecialOfferTargetData", AssemblyName);
    registry.Class<SpecialOfferTimeLimitData>("Halvoran.GameBackend.SpecialOfferTimeLimitData", AssemblyName);
    registry.Class<SpecialOfferData>("Halvoran.GameBackend.SpecialOfferData", AssemblyName);
    registry.Class<SpecialOffersGroupData>("Halvoran.GameBackend.SpecialOffersGroupData", AssemblyName);
    registry.Class<SpecialOffersConfig>("Halvoran.GameBackend.SpecialOffersConfig", AssemblyName);
    registry.Class<SpecialOffersUserOfferData>("Halvoran.GameBackend.SpecialOffersUserOfferData", AssemblyName);
    registry.Class<SpecialOfferPurchaseData>("Halvoran.GameBackend.SpecialOfferPurchaseData", AssemblyName);
    registry.Class<SpecialOfferStatusData>("Halvoran.GameBackend.SpecialOfferStatusData", AssemblyName);
    registry.Class<SpecialOffersGroupStatusData>("Halvoran.GameBackend.SpecialOffersGroupStatusData", AssemblyName);
    registry.Class<SpecialOfferTriggerData>("Halvoran.GameBackend.SpecialOfferTriggerData", AssemblyName);
    registry.Class<SpecialOffersUserData>("Halvoran.GameBackend.SpecialOffersUserData", AssemblyName);
    registry.Class<SpecialOffersUpdateUserDataResponse>("Halvoran.GameBackend.SpecialOffersUpdateUserDataResponse",
                                                        AssemblyName);
    registry.Class<PlayFabSpecialOffersConfigNode>("Halvoran.GameBackend.PlayFabSpecialOffersConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<ISpecialOffersService>("Halvoran.GameBackend.ISpecialOffersService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The required services and the factory must stay in step: each service the factory fetches
    // with Core::GetService also stands in this list. Core::Config() is used as well but has no
    // entry here.
    registry.Class<PlayFabSpecialOffersService>("Halvoran.GameBackend.PlayFabSpecialOffersService", AssemblyName)
        .Base<CoreService>()
        .Implements<ISpecialOffersService>()
        .Mark<RequiredServicesAttribute>(
            ServiceTypes<IBackendService, Data::IDataService, IMatchmakingService, ServerDateTimeService>())
        .Factory([] {
            // The lookups sit inside the factory lambda, not in the registration body, so
            // registering the types asks Core for nothing by itself.
            PlayFabSpecialOffersService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            environment.config = Core::Config();
            environment.matchmakingService = Core::GetService<IMatchmakingService>();
            environment.serverDateTime = Core::GetService<ServerDateTimeService>();
            // The environment is moved because it only carries the collaborators into the
            // constructor and is not used again.
            return std::make_shared<PlayFabSpecialOffersService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
