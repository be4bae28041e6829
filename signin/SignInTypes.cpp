/*
 * Describes the sign-in contracts, the Android service and its node to the reflection registry,
 * all under one assembly name. The service has no default constructor, so a factory builds it with
 * an Environment. That environment carries a lookup and not a node, so the configuration is read
 * when the service initializes, not when it is constructed.
 */
#include "signin/SignInTypes.h"

#include <memory>

#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigNode.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"
#include "signin/IAndroidGameServicesService.h"
#include "signin/IGameServicesService.h"
#include "signin/android/AndroidGameServicesService.h"
#include "signin/configuration/GameServicesConfigNode.h"

namespace Halvoran::GameServices {

namespace {
constexpr const char* GameServicesAssemblyName = "Halvoran.GameServices";
}

void RegisterSignInTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    // This base contract carries the identifying mark; the Android contract below is registered
    // without it and is tied to this one through Implements.
    registry.Interface<IGameServicesService>("Halvoran.GameServices.IGameServicesService", GameServicesAssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Interface<IAndroidGameServicesService>("Halvoran.GameServices.IAndroidGameServicesService",
                                                    GameServicesAssemblyName)
        .Implements<IGameServicesService>();
    registry.Class<Android::AndroidGameServicesService>("Halvoran.GameServices.Android.AndroidGameServicesService",
                                                       GameServicesAssemblyName)
        .Base<CoreService>()
        .Implements<IAndroidGameServicesService, IGameServicesService>()
        .Factory([] {
            return std::make_shared<Android::AndroidGameServicesService>(Android::AndroidGameServicesService::Environment{
                .configNode = []() -> std::shared_ptr<Configuration::GameServicesConfigNode> {
                    // Core::Config() is tested before use: with no configuration the lookup gives
                    // null, which OnInitialize treats like a node with manualAuthentication false,
                    // so the automatic sign-in runs.
                    const auto config = Core::Config();
                    return config ? config->GetDeserializedPropertyTree<Configuration::GameServicesConfigNode>(
                                        Configuration::GameServicesConfigNode::NodeKey)
                                  : nullptr;
                }});
        })
        .Mark<RequiredServicesAttribute>();
    registry.Class<Configuration::GameServicesConfigNode>(
                "Halvoran.GameServices.Configuration.GameServicesConfigNode", GameServicesAssemblyName)
        .Base<Config::ConfigNode>();
}

}  // namespace Halvoran::GameServices
