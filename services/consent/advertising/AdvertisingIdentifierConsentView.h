#pragma once

#include <vector>

#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {

// The view for AdvertisingIdentifier. It shows nothing: the device decides, and the consent
// service learns the decision from the advertising-id service's change event.
class AdvertisingIdentifierConsentView : public IConsentView {
public:
    ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
    // The given states, unchanged.
    Task<ConsentViewResult> Show(const std::vector<ConsentState>& consentsStates) override {
        return Task<ConsentViewResult>::FromResult(ConsentViewResult(consentsStates));
    }
};

}  // namespace Halvoran::Consent
