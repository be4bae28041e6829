/*
 * Registers the consent records, the configuration node, the native bridge and the two screens
 * with the reflection registry, and connects the screens to the running program. The Android
 * bridge is registered as derived from the wrapper interface, which lets CreateBridge find it
 * without naming it. Each screen factory passes in a new ScreenEnvironment, whose functions look
 * up configuration, localization and metadata when called, not when the environment is built.
 */
#include "services/consent/screens/ConsentScreenTypes.h"

#include <memory>

#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/metadata/IApplicationMetadataService.h"
#include "framework/utility/ReflectionUtility.h"
#include "services/consent/ConsentTypeRegistry.h"
#include "services/consent/screens/AndroidConsentScreenNativeProxyWrapper.h"
#include "services/consent/screens/ConsentManagementScreen.h"
#include "services/consent/screens/ConsentScreen.h"
#include "services/consent/screens/ConsentScreenConfigNode.h"
#include "services/consent/screens/ConsentScreenRecords.h"

namespace Halvoran::Consent {

namespace {

// The first registered bridge of the program, as the platform build brings exactly one.
std::shared_ptr<ConsentScreenNativeProxyWrapper> CreateBridge() {
    using Utility::ReflectionUtility;
    const auto bridges = ReflectionUtility::GetInheritingTypes<ConsentScreenNativeProxyWrapper>();
    // Without a registered bridge the result is null, not an exception, so the caller of
    // createBridge has to test it. If several are registered, the front one is taken and the
    // others are ignored.
    return bridges.empty() ? nullptr : ReflectionUtility::CreateInstance<ConsentScreenNativeProxyWrapper>(bridges.front());
}

ConsentScreenBase::Environment ScreenEnvironment() {
    // Designated initializers have to follow the order in which Environment declares its members.
    // The lambdas capture nothing, so copies of the environment carry no lifetime ties.
    return {.config = [] { return Core::Config(); },
            .localization = [] { return Core::Localization(); },
            .applicationMetadata = [] { return Core::GetService<Metadata::IApplicationMetadataService>(); },
            .createBridge = CreateBridge};
}

}  // namespace

void RegisterConsentScreenTypes(Reflection::TypeRegistry& registry) {
    registry.Class<ConsentUrl>("Halvoran.Consent.ConsentUrl", ConsentAssemblyName);
    registry.Class<Consent>("Halvoran.Consent.Consent", ConsentAssemblyName);
    registry.Class<ConsentRequest>("Halvoran.Consent.ConsentRequest", ConsentAssemblyName);
    registry.Class<ConsentResponse>("Halvoran.Consent.ConsentResponse", ConsentAssemblyName);
    registry.Class<ConsentScreenConfigNode>("Halvoran.Consent.ConsentScreenConfigNode", ConsentAssemblyName)
        .Base<Config::ConfigNode>();

    registry.Class<ConsentScreenNativeProxyWrapper>("Halvoran.Consent.ConsentScreenNativeProxyWrapper",
                                                    ConsentAssemblyName);
    // The Base link is what makes this class appear among the inheriting types that CreateBridge
    // asks for; another platform's bridge needs the same link.
    registry.Class<AndroidConsentScreenNativeProxyWrapper>("Halvoran.Consent.AndroidConsentScreenNativeProxyWrapper",
                                                           ConsentAssemblyName)
        .Base<ConsentScreenNativeProxyWrapper>();

    // Both factories make a new screen with its own environment on each call, so no state is
    // shared between two screens through this registration.
    RegisterConsentView<ConsentScreen>(registry, "Halvoran.Consent.ConsentScreen",
                                       [] { return std::make_shared<ConsentScreen>(ScreenEnvironment()); });
    RegisterConsentView<ConsentManagementScreen>(registry, "Halvoran.Consent.ConsentManagementScreen",
                                                 [] { return std::make_shared<ConsentManagementScreen>(ScreenEnvironment()); });
}

}  // namespace Halvoran::Consent
