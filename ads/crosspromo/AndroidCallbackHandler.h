#pragma once

#include <functional>
#include <string>

#include "platform/android/JavaProxy.h"

namespace Halvoran::CrossPromo {

// The listener the web-view ads hand to the plug-in (interface
// "com.tarvosk.crosspromotion.WebViewAdEventListener"). OnAdEventReceived passes its three texts
// unchanged to the delegate, at once and on the plug-in's thread: the delegate brings them to
// the main thread.
class AndroidCallbackHandler : public Android::JavaProxy {
public:
    static constexpr const char* ListenerInterfaceName = "com.tarvosk.crosspromotion.WebViewAdEventListener";

    using AndroidAdEventReceivedDelegate =
        std::function<void(const std::string& adId, const std::string& eventId, const std::string& data)>;
    using AdAction = AndroidAdEventReceivedDelegate;

    explicit AndroidCallbackHandler(AndroidAdEventReceivedDelegate callback);

    void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data) const;

private:
    AndroidAdEventReceivedDelegate callback_;
};

}  // namespace Halvoran::CrossPromo
