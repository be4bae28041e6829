#pragma once

#include "services/consent/IConsentStatusData.h"

namespace Halvoran::Consent {

// The decisions in the device's preference store, one integer per type. The preference store
// writes through at once, so there is nothing left to save.
class PlayerPrefsConsentStatusData : public IConsentStatusData {
public:
    Task<bool> WaitForInitialization() override { return Task<bool>::FromResult(true); }
    ConsentStatus GetConsentStatus(ConsentType consentType) override;
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    Task<bool> SaveConsentStatuses() override { return Task<bool>::FromResult(true); }
};

}  // namespace Halvoran::Consent
