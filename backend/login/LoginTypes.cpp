/*
 * Describes the login types to the registry, from plain records up to the service that uses them.
 * RegisterBackendLoginTypes starts with the PlayFab request records, goes on to the
 * backend-neutral interfaces, the PlayFab classes that implement them, the config types and the
 * controllers, and ends with the login service. The service's entry also carries a factory, which
 * gathers what the service works with from Core. That code runs when the factory is called, not
 * during registration, so registering reads neither the config nor the data service.
 */
#include "backend/login/LoginTypes.h"

#include <memory>

#include "backend/login/AccountLinkConflict.h"
#include "backend/login/AccountLinkConflictResolutionStatus.h"
#include "backend/login/AccountLinkResult.h"
#include "backend/login/BackendLoginType.h"
#include "backend/login/IAccountLinkConflict.h"
#include "backend/login/IAccountLinkResult.h"
#include "backend/login/IGameBackendLoginService.h"
#include "backend/login/ILoginResult.h"
#include "backend/login/LoginControllerTypes.h"
#include "backend/login/LoginResult.h"
#include "backend/login/PlayFabLoginConfigNode.h"
#include "backend/login/PlayFabLoginController.h"
#include "backend/login/PlayFabLoginService.h"
#include "backend/login/PlayerProfileLoginResult.h"
#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigNode.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"
#include "server/api/ClientModels.h"
#include "signin/IGameServicesService.h"

namespace Halvoran::Backend {

namespace {

constexpr const char* PlayFabLoginAssemblyName = "Halvoran.PlayFabLogin";
// PlayFab's own records go under this assembly name, Halvoran's types under the one above; each
// registration passes its type name and assembly name together.
constexpr const char* PlayFabAssemblyName = "PlayFab";

// The PlayFab records that node "playFabAuth" holds; the client stand-in cannot describe its own
// fields.
void RegisterPlayFabRequestTypes(Reflection::TypeRegistry& registry) {
    using ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams;
    using ::PlayFab::ClientModels::PlayerProfileViewConstraints;
    // These flags pick the parts of a player profile that PlayFab sends back. The request
    // parameters below carry this record in ProfileConstraints.
    registry.Class<PlayerProfileViewConstraints>("PlayFab.ClientModels.PlayerProfileViewConstraints", PlayFabAssemblyName)
        .Fields([](auto& fields) {
            // The text is the field's name in the registry and is independent of the member
            // pointer: renaming the C++ member does not change the text, so data that uses the old
            // name keeps its spelling.
            fields.Add("ShowAvatarUrl", &PlayerProfileViewConstraints::ShowAvatarUrl);
            fields.Add("ShowCreated", &PlayerProfileViewConstraints::ShowCreated);
            fields.Add("ShowDisplayName", &PlayerProfileViewConstraints::ShowDisplayName);
            fields.Add("ShowLastLogin", &PlayerProfileViewConstraints::ShowLastLogin);
            fields.Add("ShowLocations", &PlayerProfileViewConstraints::ShowLocations);
            fields.Add("ShowTags", &PlayerProfileViewConstraints::ShowTags);
        });
    registry
        .Class<GetPlayerCombinedInfoRequestParams>("PlayFab.ClientModels.GetPlayerCombinedInfoRequestParams",
                                                   PlayFabAssemblyName)
        .Fields([](auto& fields) {
            // The Get flags each ask for one section of the player's combined info, while
            // ProfileConstraints and the two Keys lists narrow a section. TitleDataKeys, for
            // example, matters only together with GetTitleData. A field that has no line here is
            // not described to the registry, even if the C++ struct has it.
            fields.Add("GetPlayerProfile", &GetPlayerCombinedInfoRequestParams::GetPlayerProfile);
            fields.Add("ProfileConstraints", &GetPlayerCombinedInfoRequestParams::ProfileConstraints);
            fields.Add("GetTitleData", &GetPlayerCombinedInfoRequestParams::GetTitleData);
            fields.Add("TitleDataKeys", &GetPlayerCombinedInfoRequestParams::TitleDataKeys);
            fields.Add("GetUserAccountInfo", &GetPlayerCombinedInfoRequestParams::GetUserAccountInfo);
            fields.Add("GetUserData", &GetPlayerCombinedInfoRequestParams::GetUserData);
            fields.Add("UserDataKeys", &GetPlayerCombinedInfoRequestParams::UserDataKeys);
            fields.Add("GetUserVirtualCurrency", &GetPlayerCombinedInfoRequestParams::GetUserVirtualCurrency);
        });
}

}  // namespace

// The single entry point for the login types. It calls RegisterLoginControllerTypes itself, so a
// caller that also called that function would register the controllers twice.
void RegisterBackendLoginTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    RegisterPlayFabRequestTypes(registry);

    registry.Enum<GameBackend::BackendLoginType>("Halvoran.GameBackend.BackendLoginType", PlayFabLoginAssemblyName);
    // The interfaces get a name and nothing more here; the link to a class is made from the
    // class's side, by Implements in the entries below.
    registry.Interface<GameBackend::ILoginResult>("Halvoran.GameBackend.ILoginResult", PlayFabLoginAssemblyName);
    registry.Interface<GameBackend::IAccountLinkResult>("Halvoran.GameBackend.IAccountLinkResult", PlayFabLoginAssemblyName);
    registry.Interface<GameBackend::IAccountLinkConflict>("Halvoran.GameBackend.IAccountLinkConflict",
                                                          PlayFabLoginAssemblyName);
    registry.Interface<GameBackend::IAccountLinkConflictResolutionStatus>(
        "Halvoran.GameBackend.IAccountLinkConflictResolutionStatus", PlayFabLoginAssemblyName);
    registry.Interface<GameBackend::IPlayerProfileLoginResult>("Halvoran.GameBackend.IPlayerProfileLoginResult",
                                                               PlayFabLoginAssemblyName);
    registry.Interface<GameBackend::IGameBackendLoginService>("Halvoran.GameBackend.IGameBackendLoginService",
                                                              PlayFabLoginAssemblyName);

    // C++ cannot list a class's bases at run time, so the interface is stated by hand. A class
    // that takes on another interface needs it added to its entry here as well as in its header.
    registry.Class<PlayFab::LoginResult>("Halvoran.PlayFab.LoginResult", PlayFabLoginAssemblyName)
        .Implements<GameBackend::ILoginResult>();
    registry.Class<PlayFab::AccountLinkResult>("Halvoran.PlayFab.AccountLinkResult", PlayFabLoginAssemblyName)
        .Implements<GameBackend::IAccountLinkResult>();
    registry.Class<PlayFab::AccountLinkConflict>("Halvoran.PlayFab.AccountLinkConflict", PlayFabLoginAssemblyName)
        .Implements<GameBackend::IAccountLinkConflict>();
    registry
        .Class<PlayFab::AccountLinkConflictResolutionStatus>("Halvoran.PlayFab.AccountLinkConflictResolutionStatus",
                                                              PlayFabLoginAssemblyName)
        .Implements<GameBackend::IAccountLinkConflictResolutionStatus>();
    registry.Class<PlayFab::PlayerProfileLoginResult>("Halvoran.PlayFab.PlayerProfileLoginResult", PlayFabLoginAssemblyName)
        .Implements<GameBackend::IPlayerProfileLoginResult>();

    registry.Class<PlayFab::Configuration::PlayFabLoginControllerDefinition>(
        "Halvoran.PlayFab.Configuration.PlayFabLoginControllerDefinition", PlayFabLoginAssemblyName);
    // The type that the service's factory asks the config for, under
    // PlayFabLoginConfigNode::NodeKey. Its base is stated like the interfaces above, since the
    // registry gets it only from this entry.
    registry.Class<PlayFab::Configuration::PlayFabLoginConfigNode>("Halvoran.PlayFab.Configuration.PlayFabLoginConfigNode",
                                                                   PlayFabLoginAssemblyName)
        .Base<Config::ConfigNode>();

    // The root of the controller chain, registered without a factory or a base. The next call
    // hangs the others below it: GameServicesPlayFabLoginController names
    // BaseGameServicesPlayFabLoginController as its base, and that one names this class.
    registry.Class<PlayFab::PlayFabLoginController>("Halvoran.PlayFab.PlayFabLoginController", PlayFabLoginAssemblyName);
    RegisterLoginControllerTypes(registry);
    // Of the two required services, the factory reads only IDataService, through Core::Data.
    // IFrameHostService is not handed over, so removing it from the list would still compile.
    registry.Class<PlayFab::PlayFabLoginService>("Halvoran.PlayFab.PlayFabLoginService", PlayFabLoginAssemblyName)
        .Base<CoreService>()
        .Implements<GameBackend::IGameBackendLoginService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Engine::IFrameHostService, Data::IDataService>())
        // The data service is a required service, so it exists when this one is made; the game
        // services need not be, so the controllers ask for them when they sign in.
        .Factory([] {
            using PlayFab::Configuration::PlayFabLoginConfigNode;
            // Held in a local so that the null test and the call below use the same config object.
            // Without a config the service is still made, with a null configNode.
            const auto config = Core::Config();
            // Designated initializers must follow the order in which Environment declares its
            // members, so reordering them there means reordering them here. dataService and
            // configNode are fetched once, as the service is made; gameServices is a function that
            // captures nothing and looks the service up again on each call, so its answer can
            // change over the service's life.
            return std::make_shared<PlayFab::PlayFabLoginService>(PlayFab::PlayFabLoginService::Environment{
                .dataService = Core::Data(),
                .configNode = config ? config->GetDeserializedPropertyTree<PlayFabLoginConfigNode>(
                                           PlayFabLoginConfigNode::NodeKey)
                                     : nullptr,
                .gameServices = [] { return Core::GetService<GameServices::IGameServicesService>(); }});
        });
}

}  // namespace Halvoran::Backend
