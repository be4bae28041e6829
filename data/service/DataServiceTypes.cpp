/*
 * Registers the data service with the type registry, together with its factory and its dependency
 * marks. The factory fetches the frame host that the required-services mark names, so a change to
 * one needs the same change to the other.
 */
#include "data/service/DataServiceTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/service/DataService.h"
#include "framework/Core.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::Data {

void RegisterDataServiceTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<Halvoran::Data::Data>("Halvoran.Data.Data", DataAssemblyName);
    registry.Class<DataService>("Halvoran.Data.DataService", DataAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<IDataService, Halvoran::Data::Data>()
        // The frame host is a required service, so it exists when this one is made.
        .Factory([] {
            // The lookup runs when the factory is called, not at registration. Types are
            // registered before the first start, when GetService still finds none.
            return std::make_shared<DataService>(
                DataService::Environment{.frameHost = Core::GetService<Engine::IFrameHostService>()});
        })
        .Mark<Initialization::RequiredServicesAttribute>(std::vector<std::string>{"Halvoran.Engine.IFrameHostService"})
        .Mark<Initialization::InitializeAfterServicesAttribute>(
            std::vector<std::string>{"Halvoran.Logging.ILoggerConfiguratorService"});
}

}  // namespace Halvoran::Data
