#pragma once

#include <functional>
#include <memory>

#include "base/Event.h"
#include "services/consent/IConsentService.h"

namespace Halvoran::Firebase {

// Switches a collection on and off by the player's Analytics consent: once with the status known
// now (nothing while it is Unknown), then at every later change of Analytics, for as long as the
// follower lives. Other types' changes are ignored.
class AnalyticsConsentFollower {
public:
    using Apply = std::function<void(bool enabled)>;

    AnalyticsConsentFollower() = default;
    // No consent service: nothing is applied or followed.
    void Start(const std::shared_ptr<Consent::IConsentService>& consentService, Apply apply);
    void Stop() { subscription_.Reset(); }

private:
    ScopedSubscription subscription_;
};

inline void AnalyticsConsentFollower::Start(const std::shared_ptr<Consent::IConsentService>& consentService,
                                            Apply apply) {
    subscription_.Reset();
    if (!consentService || !apply) return;
    using Consent::ConsentStatus;
    using Consent::ConsentType;
    const auto status = consentService->GetConsentStatus(ConsentType::Analytics);
    if (status != ConsentStatus::Unknown) apply(status == ConsentStatus::Granted);
    subscription_ = consentService->ConsentStatusChanged().Subscribe([apply](ConsentType type, ConsentStatus changed) {
        if (type != ConsentType::Analytics || changed == ConsentStatus::Unknown) return;
        apply(changed == ConsentStatus::Granted);
    });
}

}  // namespace Halvoran::Firebase
