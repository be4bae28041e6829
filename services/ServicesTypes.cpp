#include "services/ServicesTypes.h"

#include "services/analytics/AnalyticsTypes.h"
#include "services/analytics/firebase/FirebaseWrapperTypes.h"
#include "services/consent/ConsentServiceTypes.h"
#include "services/consent/advertising/AdvertisingTypes.h"
#include "services/consent/data/ConsentStatusDataTypes.h"
#include "services/consent/privacy/PrivacyPolicyTypes.h"
#include "services/consent/screens/ConsentScreenTypes.h"
#include "services/purchases/PurchasesTypes.h"

namespace Game {

void RegisterServicesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    Halvoran::InAppPurchases::RegisterPurchasesTypes(registry);
    Halvoran::Consent::RegisterConsentTypes(registry);
    Halvoran::Consent::RegisterConsentStatusDataTypes(registry);
    Halvoran::Consent::RegisterPrivacyPolicyTypes(registry);
    Halvoran::Consent::RegisterConsentScreenTypes(registry);
    Halvoran::AdvertisingId::RegisterAdvertisingTypes(registry);
    RegisterFirebaseWrapperTypes(registry);
    RegisterAnalyticsTypes(registry);
}

}  // namespace Game
