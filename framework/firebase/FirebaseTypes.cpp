/*
 * Describes the Firebase contracts and classes to the type registry in two steps. The first
 * function records the contracts, the configuration node and the remote-configuration handler; the
 * second adds the services built on those contracts. No class registered here implements IFirebase
 * or IFirebaseRemoteConfig, so finding a platform object depends on a separate registration such
 * as the Android one.
 */
#include "framework/firebase/FirebaseTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/firebase/FirebaseRemoteConfigConfigNode.h"
#include "framework/firebase/FirebaseRemoteConfigHandler.h"
#include "framework/firebase/FirebaseRemoteConfigResponse.h"
#include "framework/firebase/FirebaseRemoteConfigService.h"
#include "framework/firebase/FirebaseService.h"
#include "framework/firebase/IFirebase.h"
#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/firebase/IFirebaseService.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/Core.h"

namespace Halvoran::Firebase {

using namespace Initialization;

void RegisterFirebaseTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<IFirebaseAnalytics>("Halvoran.Firebase.IFirebaseAnalytics", FrameworkAssemblyName);
    registry.Interface<IFirebase>("Halvoran.Firebase.IFirebase", FrameworkAssemblyName).Implements<IFirebaseAnalytics>();
    registry.Interface<IFirebaseRemoteConfigAccess>("Halvoran.Firebase.IFirebaseRemoteConfigAccess",
                                                    FrameworkAssemblyName);
    registry.Interface<IFirebaseRemoteConfig>("Halvoran.Firebase.IFirebaseRemoteConfig", FrameworkAssemblyName)
        .Implements<IFirebaseRemoteConfigAccess>();
    registry.Enum<RemoteConfigEditorMode>("Halvoran.Firebase.RemoteConfigEditorMode", FrameworkAssemblyName);
    registry.Class<FirebaseRemoteConfigConfigNode>("Halvoran.Firebase.FirebaseRemoteConfigConfigNode",
                                                   FrameworkAssemblyName)
        .Base<Config::ConfigNode>();
    registry.Class<FirebaseRemoteConfigResponse>("Halvoran.Firebase.FirebaseRemoteConfigResponse", FrameworkAssemblyName);
    registry.Class<FirebaseRemoteConfigHandler>("Halvoran.Firebase.FirebaseRemoteConfigHandler", FrameworkAssemblyName)
        .Implements<IRemoteConfigHandler>()
        .Factory([] {
            // The handler takes its surroundings as callbacks, so it needs a factory to supply
            // them. Core is asked when a callback runs, not when the type is registered or the
            // handler is made, so an answer such as isInitialized stays current. The last callback
            // spells out its reference return type: a deduced one would drop the reference and not
            // yield Core's own event.
            return std::make_shared<FirebaseRemoteConfigHandler>(FirebaseRemoteConfigHandler::Environment{
                .config = [] { return Core::Config(); },
                .isInitialized = [] { return Core::IsInitialized(); },
                .initializationSucceeded = []() -> Event<>& { return Core::InitializationSucceeded(); }});
        });
}

void RegisterFirebaseServiceTypes(Reflection::TypeRegistry& registry) {
    // The service contract extends IFirebaseAnalytics, not IFirebase. A search for IFirebase
    // implementations, as FirebaseWrapper makes, therefore cannot pick the service in place of the
    // platform's object.
    registry.Interface<IFirebaseService>("Halvoran.Firebase.IFirebaseService", FrameworkAssemblyName)
        .Implements<ICoreService, IFirebaseAnalytics>()
        .Mark<ServiceIdentifyingTypeAttribute>()
        .Mark<ServiceInitializationConfigurationAttribute>(true);
    registry.Interface<IFirebaseRemoteConfigService>("Halvoran.Firebase.IFirebaseRemoteConfigService",
                                                     FrameworkAssemblyName)
        .Implements<ICoreService, IFirebaseRemoteConfigAccess>()
        .Mark<ServiceIdentifyingTypeAttribute>()
        .Mark<ServiceInitializationConfigurationAttribute>(true);
    // The consent service is given by its full name as text, which the compiler cannot check: it
    // has to match the registered name exactly.
    registry.Class<FirebaseService>("Halvoran.Firebase.FirebaseService", FrameworkAssemblyName)
        .Base<CoreService>()
        .Implements<IFirebaseService>()
        .Mark<RequiredServicesAttribute>(std::vector<std::string>{"Halvoran.Consent.IConsentService"});
    // Requiring IFirebaseService also brings in the consent requirement indirectly, because
    // FirebaseService declares it.
    registry.Class<FirebaseRemoteConfigService>("Halvoran.Firebase.FirebaseRemoteConfigService", FrameworkAssemblyName)
        .Base<CoreService>()
        .Implements<IFirebaseRemoteConfigService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IFirebaseService>());
}

}  // namespace Halvoran::Firebase
