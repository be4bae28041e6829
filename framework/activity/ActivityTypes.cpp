#include "framework/activity/ActivityTypes.h"

#include <memory>
#include <utility>

#include "framework/activity/ActivityConfig.h"
#include "framework/activity/ActivityService.h"
#include "framework/activity/ActivitySubstate.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/Core.h"

namespace Halvoran {

void RegisterActivityTypes(Reflection::TypeRegistry& registry) {
    registry.Class<ActivityConfig>("Halvoran.ActivityConfig", FrameworkAssemblyName).Base<Config::ConfigNode>();
    registry.Class<ActivityModule>("Halvoran.ActivityModule", FrameworkAssemblyName);
    registry.Class<ActivitySubstate>("Halvoran.ActivitySubstate", FrameworkAssemblyName).Base<States::SubState>();
    registry.Class<ActivityService>("Halvoran.ActivityService", FrameworkAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<IActivityService>()
        .Factory([] {
            ActivityService::Environment environment;
            environment.config = [] { return Core::Config(); };
            environment.stateService = [] { return Core::GetService<States::IStateService>(); };
            environment.uiService = [] { return Core::GetService<UI::IUIService>(); };
            environment.pluginsService = [] { return Core::Plugins(); };
            environment.isDeinitializing = [] { return Core::IsDeinitializing(); };
            return std::make_shared<ActivityService>(std::move(environment));
        })
        .Mark<Initialization::RequiredServicesAttribute>()
        .Mark<Initialization::InitializeAfterServicesAttribute>(std::vector<std::string>{
            "Halvoran.Logging.ILoggerConfiguratorService", "Halvoran.States.IStateService", "Halvoran.UI.IUIService"});
}

}  // namespace Halvoran
