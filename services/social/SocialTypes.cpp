/*
 * Describes the social incentive types to the reflection registry: their names, bases, fields,
 * startup order and factories. The services carry a factory and an ordering mark, while the screen
 * components list the fields that can be set on them. Derived components name their base and add
 * only their own fields.
 */
#include "services/social/SocialTypes.h"

#include <memory>

#include "backend/IBackendService.h"
#include "framework/config/ConfigNode.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/plugins/IPluginsService.h"
#include "services/social/FacebookIncentivesConfig.h"
#include "services/social/FacebookService.h"
#include "services/social/IncentiveComponents.h"
#include "services/social/SocialIncentiveFacade.h"

namespace Halvoran::SocialIncentive {

// The registered names are plain strings, independent of the C++ identifiers. Renaming a class
// leaves its registered name as it was, and editing a string changes the name under which the type
// is known.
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
    // The plus sign marks the enum as nested in FacebookService, as in .NET type names.
    registry.Enum<FacebookService::IncentiveType>("Halvoran.SocialIncentive.FacebookService+IncentiveType", AssemblyName);
    // The facade starts after FacebookService, which itself starts after the data, plug-ins and
    // backend services, so the order is a chain: those three, then FacebookService, then Facebook.
    registry.Class<Facebook>("Halvoran.SocialIncentive.Facebook", AssemblyName)
        .Base<CoreService>()
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<FacebookService>())
        .Factory([] { return std::make_shared<Facebook>(); });

    // The components screen templates place.
    registry.Class<TextLabel>("Halvoran.SocialIncentive.TextLabel", AssemblyName).Base<::Engine::Behaviour>();
    // This class is abstract because Initialize and Deinitialize are pure virtual. It is
    // registered to carry stateWithIncentive for the components that derive from it.
    registry.Class<ActivateWithIncentive>("Halvoran.SocialIncentive.ActivateWithIncentive", AssemblyName)
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) { fields.Add("stateWithIncentive", &ActivateWithIncentive::stateWithIncentive); });
    // Only type is added here; stateWithIncentive is already described on the base.
    registry.Class<ActivateWithFacebookIncentive>("Halvoran.SocialIncentive.ActivateWithFacebookIncentive", AssemblyName)
        .Base<ActivateWithIncentive>()
        .Fields([](auto& fields) { fields.Add("type", &ActivateWithFacebookIncentive::type); });
    // No fields are listed, as the label is found on the object in Awake or set through SetLabel.
    registry.Class<DisplayIncentiveReward>("Halvoran.SocialIncentive.DisplayIncentiveReward", AssemblyName)
        .Base<::Engine::Behaviour>();
    // Left unset, type stays Like, so a label for the login reward has to set it.
    registry.Class<DisplayFacebookIncentiveReward>("Halvoran.SocialIncentive.DisplayFacebookIncentiveReward", AssemblyName)
        .Base<DisplayIncentiveReward>()
        .Fields([](auto& fields) { fields.Add("type", &DisplayFacebookIncentiveReward::type); });
}

}  // namespace Halvoran::SocialIncentive
