/*
 * Describes the advertising services to the type registry, which ties each C++ type to a full name
 * and an assembly name. An entry also states the type's base, interfaces and marks, and the
 * concrete service and provider classes get a factory that builds them. Within each group a base
 * or interface is registered before the types that name it. The consent view goes through the
 * consent module's own helper at the end.
 */
#include "services/consent/advertising/AdvertisingTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/initialization/ServiceAttributes.h"
#include "services/consent/ConsentTypeRegistry.h"
#include "services/consent/advertising/AdvertisementsService.h"
#include "services/consent/advertising/AdvertisingIdConfigNode.h"
#include "services/consent/advertising/AdvertisingIdentifierConsentView.h"
#include "services/consent/advertising/AndroidAdvertisingIdService.h"

namespace Halvoran::AdvertisingId {

void RegisterAdvertisingTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    // The names in these entries are plain text that the compiler does not compare with the C++
    // types, so renaming a class leaves its registered name as it was.
    constexpr const char* AssemblyName = "Halvoran.AdvertisingId";
    registry.Class<AdvertisingIdConfigNode>("Halvoran.AdvertisingId.AdvertisingIdConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();
    // The identifying mark sits on the interface and not on the classes that implement it;
    // IAdvertisementsService below follows the same pattern.
    registry.Interface<IAdvertisingIdService>("Halvoran.AdvertisingId.IAdvertisingIdService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // Has no factory because it is abstract: ClassName and FetchAdvertisingIdInfo are left to the
    // platform class.
    registry.Class<AdvertisingIdService>("Halvoran.AdvertisingId.AdvertisingIdService", AssemblyName)
        .Base<CoreService>()
        .Implements<IAdvertisingIdService>();
    // The empty list names no required services. The factory uses the default Environment, so the
    // time-out runs on the steady clock, and it returns a std::shared_ptr, which the service needs
    // for the weak pointers it gives to its listener and its deadline thread.
    registry.Class<AndroidAdvertisingIdService>("Halvoran.AdvertisingId.AndroidAdvertisingIdService", AssemblyName)
        .Base<AdvertisingIdService>()
        .Mark<RequiredServicesAttribute>(std::vector<std::string>{})
        .Factory([] { return std::make_shared<AndroidAdvertisingIdService>(); });

    using namespace Advertisements;
    // The types from here on are listed under a second assembly name, although the same function
    // registers them.
    constexpr const char* AdvertisementsAssemblyName = "Halvoran.Advertisements";
    // Abstract as well, so it is described without a factory; the Android entry below names it as
    // its base.
    registry.Class<AdvertisingIdentifierStatusProvider>("Halvoran.Advertisements.AdvertisingIdentifierStatusProvider",
                                                        AdvertisementsAssemblyName);
    // The provider also hands out weak pointers to itself, so its factory must return a
    // std::shared_ptr.
    registry
        .Class<AndroidAdvertisingIdentifierStatusProvider>(
            "Halvoran.Advertisements.AndroidAdvertisingIdentifierStatusProvider", AdvertisementsAssemblyName)
        .Base<AdvertisingIdentifierStatusProvider>()
        .Factory([] { return std::make_shared<AndroidAdvertisingIdentifierStatusProvider>(); });
    registry.Interface<IAdvertisementsService>("Halvoran.Advertisements.IAdvertisementsService", AdvertisementsAssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<AdvertisementsService>("Halvoran.Advertisements.AdvertisementsService", AdvertisementsAssemblyName)
        .Base<CoreService>()
        .Implements<IAdvertisementsService>()
        .Mark<RequiredServicesAttribute>(std::vector<std::string>{})
        .Factory([] { return std::make_shared<AdvertisementsService>(); });

    // This view needs no constructor arguments, so no factory is passed to the helper.
    Consent::RegisterConsentView<Consent::AdvertisingIdentifierConsentView>(
        registry, "Halvoran.Consent.AdvertisingIdentifierConsentView");
}

}  // namespace Halvoran::AdvertisingId
