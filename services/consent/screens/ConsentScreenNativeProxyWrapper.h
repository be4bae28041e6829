#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/consent/screens/ConsentScreenRecords.h"

namespace Halvoran::Consent {

// What came back from a shown screen: the player's response, or why none could be read.
struct ConsentScreenAnswer {
    std::optional<ConsentResponse> response;
    std::string error;
};

// The platform's way of showing a consent screen. The answer arrives on the main thread, once
// per request; a platform that cannot show the screen throws from RequestDisplay.
class ConsentScreenNativeProxyWrapper {
public:
    using Callback = std::function<void(ConsentScreenAnswer answer)>;

    virtual ~ConsentScreenNativeProxyWrapper() = default;
    virtual void RequestDisplay(const ConsentRequest& consentRequest, Callback callback) = 0;
};

}  // namespace Halvoran::Consent
