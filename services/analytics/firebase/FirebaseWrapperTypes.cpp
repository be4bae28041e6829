/*
 * Describes the Firebase types and their wrappers to the type registry: names, base types,
 * dependencies between services, and factories. Dependencies and factories have to agree. A
 * service fetched while a factory runs is listed as required, whereas one fetched inside a stored
 * callback is looked up at the time of use and is not listed as required.
 */
#include "services/analytics/firebase/FirebaseWrapperTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/firebase/IFirebase.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "services/analytics/firebase/AndroidFirebase.h"
#include "services/analytics/firebase/AndroidFirebaseCrashlyticsService.h"
#include "services/analytics/firebase/FirebaseCrashlyticsWrapperService.h"
#include "services/analytics/firebase/FirebaseRemoteConfigWrapperService.h"
#include "services/analytics/firebase/FirebaseWrapperConfig.h"
#include "services/analytics/firebase/FirebaseWrapperConfigProviderService.h"

namespace Game {

void RegisterFirebaseWrapperTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using namespace Halvoran;
    using namespace Halvoran::Initialization;
    constexpr const char* FirebaseAssemblyName = "Halvoran.Firebase";
    // The dependency is given as text, so the compiler does not notice if the interface is
    // registered under another name.
    const std::vector<std::string> consentService{"Halvoran.Consent.IConsentService"};

    registry.Class<Firebase::Android::AndroidFirebase>("Halvoran.Firebase.Android.AndroidFirebase", FirebaseAssemblyName)
        .Implements<Firebase::IFirebase>()
        .Factory([] { return std::make_shared<Firebase::Android::AndroidFirebase>(); });
    // The forced-switch wrapper asks for the crash service by this interface, which keeps the
    // Android class out of its code.
    registry.Interface<Firebase::IFirebaseCrashlyticsService>("Halvoran.Firebase.IFirebaseCrashlyticsService",
                                                              FirebaseAssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // Consent affects only the order here: this service is to initialize after it, but the list of
    // required services stays empty.
    registry
        .Class<Firebase::Android::AndroidFirebaseCrashlyticsService>(
            "Halvoran.Firebase.Android.AndroidFirebaseCrashlyticsService", FirebaseAssemblyName)
        .Base<CoreService>()
        .Implements<Firebase::IFirebaseCrashlyticsService>()
        .Mark<RequiredServicesAttribute>(std::vector<std::string>{})
        .Mark<InitializeAfterServicesAttribute>(consentService)
        .Factory([] {
            // The consent service is fetched when the callback is called, not when the crash
            // service is built.
            return std::make_shared<Firebase::Android::AndroidFirebaseCrashlyticsService>(
                Firebase::Android::AndroidFirebaseCrashlyticsService::Environment{
                    .consentService = [] { return Core::GetService<Consent::IConsentService>(); }});
        });

    // Field testStatus of the configuration node registered next has this enum type.
    registry.Enum<TestStatus>("Game.TestStatus", GameAssemblyName);
    registry.Class<FirebaseWrapperConfig>("Game.FirebaseWrapperConfig", GameAssemblyName).Base<Config::ConfigNode>();
    // The configuration is taken when the factory runs, not during registration. The provider
    // handles a null one by using a default node.
    registry.Class<FirebaseWrapperConfigProviderService>("Game.FirebaseWrapperConfigProviderService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(std::vector<std::string>{})
        .Factory([] {
            return std::make_shared<FirebaseWrapperConfigProviderService>(
                FirebaseWrapperConfigProviderService::Environment{Core::Config()});
        });
    registry.Class<FirebaseRemoteConfigWrapperService>("Game.FirebaseRemoteConfigWrapperService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<FirebaseWrapperConfigProviderService>())
        .Factory([] {
            // The provider is fetched right away and is therefore a required service. The remote
            // configuration sits behind a callback instead, so the wrapper can exist without it,
            // and keys then read as absent. With isEditor false, DiffOverrideValue takes the
            // remote patch and ignores the node's override.
            return std::make_shared<FirebaseRemoteConfigWrapperService>(FirebaseRemoteConfigWrapperService::Environment{
                .configProvider = Core::GetService<FirebaseWrapperConfigProviderService>(),
                .remoteConfig = []() -> std::shared_ptr<Firebase::IFirebaseRemoteConfigAccess> {
                    return Core::GetService<Firebase::IFirebaseRemoteConfigService>();
                },
                .isEditor = false});
        });
    registry.Class<FirebaseCrashlyticsWrapperService>("Game.FirebaseCrashlyticsWrapperService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(
            ServiceTypes<FirebaseWrapperConfigProviderService, Firebase::IFirebaseCrashlyticsService>())
        .Factory([] {
            // Both services are fetched as the factory runs, hence both are listed as required.
            // The wrapper already passes the flag on in its OnInitialize, so the crash service has
            // to be there by then.
            return std::make_shared<FirebaseCrashlyticsWrapperService>(FirebaseCrashlyticsWrapperService::Environment{
                .configProvider = Core::GetService<FirebaseWrapperConfigProviderService>(),
                .crashlyticsService = Core::GetService<Firebase::IFirebaseCrashlyticsService>()});
        });
}

}  // namespace Game
