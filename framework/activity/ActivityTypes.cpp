#include "framework/activity/ActivityTypes.h"

#include "framework/activity/ActivityConfig.h"
#include "framework/activity/ActivityService.h"
#include "framework/activity/ActivitySubstate.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"

namespace Halvoran {

void RegisterActivityTypes(Reflection::TypeRegistry& registry) {
    registry.Class<ActivityConfig>("Halvoran.ActivityConfig", FrameworkAssemblyName).Base<Config::ConfigNode>();
    registry.Class<ActivityModule>("Halvoran.ActivityModule", FrameworkAssemblyName);
    registry.Class<ActivitySubstate>("Halvoran.ActivitySubstate", FrameworkAssemblyName).Base<States::SubState>();
    registry.Class<ActivityService>("Halvoran.ActivityService", FrameworkAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<IActivityService>()
        .Mark<Initialization::RequiredServicesAttribute>()
        .Mark<Initialization::InitializeAfterServicesAttribute>(std::vector<std::string>{
            "Halvoran.Logging.ILoggerConfiguratorService", "Halvoran.States.IStateService", "Halvoran.UI.IUIService"});
}

}  // namespace Halvoran
