#pragma once

#include <string>

#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {

// The stored key of a consent type, shared by both stores.
class ConsentStatusDataUtility {
public:
    static constexpr const char* ConsentStatusPrefKeyPrefix = "consent_status_";

    // "consent_status_" + the type's member name ("consent_status_Analytics").
    static std::string GetConsentStatusPrefKey(ConsentType consentType) {
        return std::string(ConsentStatusPrefKeyPrefix) + Reflection::EnumMemberName(consentType);
    }
};

}  // namespace Halvoran::Consent
