#include "services/consent/screens/AndroidConsentScreenNativeProxyWrapper.h"

#include <memory>
#include <utility>

#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "services/consent/screens/AndroidConsentScreenNativeProxy.h"

namespace Halvoran::Consent {

void AndroidConsentScreenNativeProxyWrapper::RequestDisplay(const ConsentRequest& consentRequest, Callback callback) {
    Log::Info(Text::FormatWith("{0}::RequestDisplay", ClassName));
    // The plug-in keeps the listener until it answers; a new one per request keeps answers apart.
    const auto listener = std::make_shared<AndroidConsentScreenNativeProxy>();
    listener->RequestDisplay(consentRequest, std::move(callback));
}

}  // namespace Halvoran::Consent
