/*
 * Receives ad events from Java through a proxy, turns the three arguments into strings and passes
 * them to the stored delegate.
 */
#include "ads/crosspromo/AndroidCallbackHandler.h"

#include <utility>

#include "platform/android/JavaValue.h"

namespace Halvoran::CrossPromo {

AndroidCallbackHandler::AndroidCallbackHandler(AndroidAdEventReceivedDelegate callback)
    : JavaProxy(ListenerInterfaceName), callback_(std::move(callback)) {
    Implement("OnAdEventReceived", [this](const Android::JavaArgs& args) {
        if (args.size() != 3)
            throw Android::JavaException("java.lang.IllegalArgumentException: OnAdEventReceived takes three texts");
        // A Java null reaches the delegate as an empty text, so the two cannot be told apart
        // there.
        auto text = [&](std::size_t index) {
            return args[index].IsNull() ? std::string() : args[index].As<std::string>();
        };
        OnAdEventReceived(text(0), text(1), text(2));
    });
}

void AndroidCallbackHandler::OnAdEventReceived(const std::string& adId, const std::string& eventId,
                                               const std::string& data) const {
    // Calling an empty std::function throws, so without a delegate the event is dropped.
    if (callback_) callback_(adId, eventId, data);
}

}  // namespace Halvoran::CrossPromo
