#include "services/consent/ConsentServiceTypes.h"

#include <memory>

#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/initialization/ServiceAttributes.h"
#include "services/consent/ConsentConfigNode.h"
#include "services/consent/ConsentService.h"
#include "services/consent/ConsentTypeRegistry.h"
#include "services/consent/IAdvertisingIdService.h"

namespace Halvoran::Consent {

void RegisterConsentTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    registry.Enum<ConsentType>("Halvoran.Consent.ConsentType", ConsentAssemblyName);
    registry.Enum<ConsentStatus>("Halvoran.Consent.ConsentStatus", ConsentAssemblyName);
    registry.Class<ConsentTypeViewConfiguration>("Halvoran.Consent.ConsentTypeViewConfiguration", ConsentAssemblyName);
    registry.Class<ConsentConfigNode>("Halvoran.Consent.ConsentConfigNode", ConsentAssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<IConsentView>("Halvoran.Consent.IConsentView", ConsentAssemblyName);
    registry.Interface<IConsentStatusData>("Halvoran.Consent.IConsentStatusData", ConsentAssemblyName);

    registry.Interface<IConsentService>("Halvoran.Consent.IConsentService", ConsentAssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The data service holds the kept decisions and the advertising-id service the device's
    // one; both start first when present.
    registry.Class<ConsentService>("Halvoran.Consent.ConsentService", ConsentAssemblyName)
        .Base<CoreService>()
        .Implements<IConsentService>()
        .Factory([] {
            return std::make_shared<ConsentService>(ConsentService::Environment{
                .config = [] { return Core::Config(); },
                .controller = {.advertisingIdService = [] { return Core::GetService<AdvertisingId::IAdvertisingIdService>(); }}});
        })
        .Mark<RequiredServicesAttribute>()
        .Mark<InitializeAfterServicesAttribute>(
            std::vector<std::string>{"Halvoran.Data.IDataService", "Halvoran.AdvertisingId.IAdvertisingIdService"});
}

}  // namespace Halvoran::Consent
