#pragma once

#include <string>
#include <vector>

#include "services/consent/screens/ConsentScreenBase.h"

namespace Halvoran::Consent {

// The settings variant of the consent screen: the player changes personalised ads and analytics
// and finds the data-access links; the accepted terms and the device's advertising decision go
// along hidden, as they stand. Confirmed with "Save".
class ConsentManagementScreen : public ConsentScreenBase {
public:
    using ConsentScreenBase::ConsentScreenBase;

    ConsentType SupportedConsentTypes() const override {
        return ConsentType::All;
    }
    bool SupportsConsentManagement() const override { return true; }
    std::string ClassName() const override { return "ConsentManagementScreen"; }

protected:
    ConsentRequest PrepareConsentRequest(const Texts& texts,
                                         const std::vector<ConsentState>& consentsStates) const override;
};

}  // namespace Halvoran::Consent
