/*
 * Keeps each decision as the integer value of its ConsentStatus, under the key both stores build
 * the same way.
 */
#include "services/consent/data/PlayerPrefsConsentStatusData.h"

#include "platform/engine/PlayerPrefs.h"
#include "services/consent/data/ConsentStatusDataUtility.h"

namespace Halvoran::Consent {

ConsentStatus PlayerPrefsConsentStatusData::GetConsentStatus(ConsentType consentType) {
    // A type that was never stored reads as 0. The cast does not check the range, so the numbers
    // of ConsentStatus must stay as they are: renumbering them would change what already stored
    // decisions mean.
    return static_cast<ConsentStatus>(
        ::Engine::PlayerPrefs::GetInt(ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType), 0));
}

void PlayerPrefsConsentStatusData::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) {
    ::Engine::PlayerPrefs::SetInt(ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType),
                                  static_cast<int>(consentStatus));
}

}  // namespace Halvoran::Consent
