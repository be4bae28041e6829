/*
 * Registers the two consent stores under their names, together with the property type that the
 * data-service store writes.
 */
#include "services/consent/data/ConsentStatusDataTypes.h"

#include <memory>

#include "data/properties/SmartPropertyTypes.h"
#include "framework/Core.h"
#include "services/consent/ConsentTypeRegistry.h"
#include "services/consent/data/DataServiceConsentStatusData.h"
#include "services/consent/data/PlayerPrefsConsentStatusData.h"

namespace Halvoran::Consent {

void RegisterConsentStatusDataTypes(Reflection::TypeRegistry& registry) {
    // The data-service store keeps each decision as a player-data property of this type.
    Data::RegisterSmartPropertyType<ConsentStatus>(registry);
    RegisterConsentStatusData<PlayerPrefsConsentStatusData>(registry, "Halvoran.Consent.PlayerPrefsConsentStatusData");
    // This store's constructor takes a lookup, so it needs a factory of its own. Core::Data() runs
    // when the store is built and at each later use, not at registration, so the data service may
    // appear after this call.
    RegisterConsentStatusData<DataServiceConsentStatusData>(registry, "Halvoran.Consent.DataServiceConsentStatusData")
        .Factory([] { return std::make_shared<DataServiceConsentStatusData>([] { return Core::Data(); }); });
}

}  // namespace Halvoran::Consent
