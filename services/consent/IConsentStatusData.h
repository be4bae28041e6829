#pragma once

#include "base/async/Task.h"
#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {

// Where the consent decisions are kept between runs. Main thread only.
class IConsentStatusData {
public:
    virtual ~IConsentStatusData() = default;
    // Completes (with true) when the store can be read.
    virtual Task<bool> WaitForInitialization() = 0;
    virtual ConsentStatus GetConsentStatus(ConsentType consentType) = 0;
    virtual void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) = 0;
    // True when the values were written.
    virtual Task<bool> SaveConsentStatuses() = 0;
};

}  // namespace Halvoran::Consent
