/*
 * Passes one registry through the registration function of each service area, with purchases
 * first, then consent, advertising, analytics and social. It keeps no state of its own, so a new
 * service area needs its include and one more call here.
 */
#include "services/ServicesTypes.h"

#include "services/analytics/AnalyticsTypes.h"
#include "services/analytics/firebase/FirebaseWrapperTypes.h"
#include "services/consent/ConsentServiceTypes.h"
#include "services/consent/advertising/AdvertisingTypes.h"
#include "services/consent/data/ConsentStatusDataTypes.h"
#include "services/consent/privacy/PrivacyPolicyTypes.h"
#include "services/consent/screens/ConsentScreenTypes.h"
#include "services/purchases/PurchasesTypes.h"
#include "services/purchases/android/google/GooglePlayPurchasesTypes.h"
#include "services/social/SocialTypes.h"

namespace Game {

void RegisterServicesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    Halvoran::InAppPurchases::RegisterPurchasesTypes(registry);
    // The device's store: its service is the purchase service the framework starts.
    Halvoran::InAppPurchases::Android::Google::RegisterGooglePlayPurchasesTypes(registry);
    Halvoran::Consent::RegisterConsentTypes(registry);
    Halvoran::Consent::RegisterConsentStatusDataTypes(registry);
    Halvoran::Consent::RegisterPrivacyPolicyTypes(registry);
    Halvoran::Consent::RegisterConsentScreenTypes(registry);
    Halvoran::AdvertisingId::RegisterAdvertisingTypes(registry);
    // Placed before the analytics types, since the events wrapper there reads its A/B test name
    // and group from the Firebase wrapper's configuration.
    RegisterFirebaseWrapperTypes(registry);
    RegisterAnalyticsTypes(registry);
    Halvoran::SocialIncentive::RegisterSocialTypes(registry);
}

}  // namespace Game
