#include "data/service/DataServiceTypes.h"

#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/service/DataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::Data {

void RegisterDataServiceTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<Halvoran::Data::Data>("Halvoran.Data.Data", DataAssemblyName);
    registry.Class<DataService>("Halvoran.Data.DataService", DataAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<IDataService, Halvoran::Data::Data>()
        .Mark<Initialization::RequiredServicesAttribute>(std::vector<std::string>{"Halvoran.Engine.IFrameHostService"})
        .Mark<Initialization::InitializeAfterServicesAttribute>(
            std::vector<std::string>{"Halvoran.Logging.ILoggerConfiguratorService"});
}

}  // namespace Halvoran::Data
