#pragma once

#include "base/Event.h"
#include "base/async/Task.h"
#include "framework/services/CoreService.h"
#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {

// The player's privacy decisions per consent type, the asking for them through the configured
// consent views, and the news of a change. Main thread only; results arrive on the main thread.
class IConsentService : public virtual ICoreService {
public:
    // A single type's status changed: (type, new status).
    virtual Event<ConsentType, ConsentStatus>& ConsentStatusChanged() = 0;
    // The status of one single type; a mask reads Unknown (with a warning).
    virtual ConsentStatus GetConsentStatus(ConsentType consentType) = 0;
    // Sets every single type of the mask; raises nothing and saves nothing.
    virtual void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) = 0;
    // Asks the player through the views that cover the mask. Asks are served one after the
    // other: a second ask starts when the first has finished.
    virtual Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
    // Shows the management view with every type; served in turn with the asks.
    virtual Task<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

}  // namespace Halvoran::Consent
