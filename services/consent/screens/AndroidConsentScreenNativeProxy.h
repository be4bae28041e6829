#pragma once

#include <memory>
#include <string>

#include "platform/android/JavaProxy.h"
#include "services/consent/screens/ConsentScreenNativeProxyWrapper.h"

namespace Halvoran::Consent {

// The listener the consent-screen plug-in reports the player's decisions to. The report comes on
// the plug-in's thread and is handled on the main thread; the proxy lives as long as the plug-in
// holds it.
class AndroidConsentScreenNativeProxy : public ::Android::JavaProxy,
                                        public std::enable_shared_from_this<AndroidConsentScreenNativeProxy> {
public:
    static constexpr const char* ClassName = "AndroidConsentScreenNativeProxy";
    static constexpr const char* PluginClassName = "com.halvoran.privacy.ConsentScreen";
    static constexpr const char* ListenerInterfaceName = "com.halvoran.privacy.engineproxy.EngineProxyListener";
    static constexpr const char* ConsentUpdatedCallback = "ConsentUpdated";

    AndroidConsentScreenNativeProxy();

    // Hands the request to the plug-in; what the plug-in throws goes to the caller.
    void RequestDisplay(const ConsentRequest& consentRequest, ConsentScreenNativeProxyWrapper::Callback callback);

    // Reads the plug-in's response text: the response, or the reason it is not one. A text that
    // is no JSON object, or whose "consents" is missing or no list of objects, is not a response.
    static ConsentScreenAnswer ReadResponse(const std::string& json);

private:
    void OnConsentUpdated(const std::string& json);

    ConsentScreenNativeProxyWrapper::Callback requestDisplayCallback_;
};

}  // namespace Halvoran::Consent
