#pragma once

#include "services/consent/screens/ConsentScreenNativeProxyWrapper.h"

namespace Halvoran::Consent {

// Shows the screen through the Android consent-screen plug-in, one listener per request.
class AndroidConsentScreenNativeProxyWrapper : public ConsentScreenNativeProxyWrapper {
public:
    static constexpr const char* ClassName = "AndroidConsentScreenNativeProxyWrapper";

    void RequestDisplay(const ConsentRequest& consentRequest, Callback callback) override;
};

}  // namespace Halvoran::Consent
