#pragma once

#include <string>

#include "framework/services/CoreService.h"

namespace Halvoran::Metadata {

// Facts about the installed application: its store identifier and the legal addresses, chosen
// by the device language and optionally in the mobile layout.
class IApplicationMetadataService : public virtual ICoreService {
public:
    virtual std::string StoreApplicationIdentifier() const = 0;
    virtual std::string GetPrivacyPolicyUrl(bool shouldGetMobileView) const = 0;
    virtual std::string GetTermsOfServiceUrl(bool shouldGetMobileView) const = 0;

    std::string GetPrivacyPolicyUrl() const { return GetPrivacyPolicyUrl(false); }
    std::string GetTermsOfServiceUrl() const { return GetTermsOfServiceUrl(false); }
};

}  // namespace Halvoran::Metadata
