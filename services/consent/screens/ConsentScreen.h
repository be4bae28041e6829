#pragma once

#include <string>
#include <vector>

#include "services/consent/screens/ConsentScreenBase.h"

namespace Halvoran::Consent {

// The first-run consent screen: personalised ads, analytics and the required acceptance of the
// terms and the privacy policy, confirmed with "Play".
class ConsentScreen : public ConsentScreenBase {
public:
    using ConsentScreenBase::ConsentScreenBase;

    ConsentType SupportedConsentTypes() const override {
        return ConsentType::PrivacyPolicy | ConsentType::Analytics | ConsentType::Profiling |
               ConsentType::Over16YearsOld;
    }
    bool SupportsConsentManagement() const override { return false; }
    std::string ClassName() const override { return "ConsentScreen"; }

protected:
    ConsentRequest PrepareConsentRequest(const Texts& texts,
                                         const std::vector<ConsentState>& consentsStates) const override;
};

}  // namespace Halvoran::Consent
