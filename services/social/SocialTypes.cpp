#include "services/social/SocialTypes.h"

#include <memory>

#include "backend/IBackendService.h"
#include "framework/config/ConfigNode.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/plugins/IPluginsService.h"
#include "services/social/FacebookIncentivesConfig.h"
#include "services/social/FacebookService.h"

namespace Halvoran::SocialIncentive {

void RegisterSocialTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.SocialIncentive";
    registry.Class<IncentiveData>("Halvoran.SocialIncentive.IncentiveData", AssemblyName);
    registry.Class<FacebookIncentivesConfig>("Halvoran.SocialIncentive.FacebookIncentivesConfig", AssemblyName)
        .Base<Config::ConfigNode>();
    // The awarded flags are player data and the title pays: both start first when present.
    registry.Class<FacebookService>("Halvoran.SocialIncentive.FacebookService", AssemblyName)
        .Base<CoreService>()
        .Mark<InitializeAfterServicesAttribute>(
            ServiceTypes<Data::IDataService, Plugins::IPluginsService, GameBackend::IBackendService>())
        .Factory([] { return std::make_shared<FacebookService>(); });
}

}  // namespace Halvoran::SocialIncentive
