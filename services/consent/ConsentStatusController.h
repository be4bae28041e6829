#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "base/async/Task.h"
#include "services/consent/ConsentTypes.h"
#include "services/consent/IConsentStatusData.h"
#include "services/consent/IAdvertisingIdService.h"

namespace Halvoran::Consent {

// The kept decisions: every type from the configured store, except the advertising identifier,
// which the device decides and the advertising-id service reports.
class ConsentStatusController {
public:
    struct Environment {
        // The advertising-id service, or null when the program has none.
        std::function<std::shared_ptr<AdvertisingId::IAdvertisingIdService>()> advertisingIdService;
    };

    // Creates the store of that type name. A name that gives no store is logged and the
    // controller goes on without one; a store whose constructor throws lets it through.
    ConsentStatusController(const std::string& consentStatusDataTypeName, Environment environment);

    // Completes when the advertising-id service has answered once and the store can be read.
    Task<bool> WaitForInitialization();
    ConsentStatus GetConsentStatus(ConsentType consentType);
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus);
    // False at once without a store.
    Task<bool> SaveConsentStatuses();

    Event<ConsentType, ConsentStatus>& ConsentStatusChanged() { return consentStatusChanged_; }

    bool HasStore() const { return consentStatusData_ != nullptr; }

private:
    Environment environment_;
    std::shared_ptr<IConsentStatusData> consentStatusData_;
    Event<ConsentType, ConsentStatus> consentStatusChanged_;
    ScopedSubscription advertisingIdStatusChanged_;
};

}  // namespace Halvoran::Consent
