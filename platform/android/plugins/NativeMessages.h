#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Event.h"

namespace Android {

// Messages that native plug-ins send to an engine object by its name (method name and one text
// argument), as the bridge lets the Java side call back without a listener object. Whoever owns
// the object of that name listens for it; the listener is called on the sending thread (a
// plug-in's own thread) and moves to the main thread itself. One listener per object name: a
// later one replaces the earlier.
class NativeMessages {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& argument)>;

    // Listens until the subscription ends.
    [[nodiscard]] static Halvoran::ScopedSubscription Listen(std::string objectName, Receiver receiver);
    // Hands the message to the object's listener; false (and dropped) when nobody listens, as a
    // message to a missing object is lost on a device too.
    static bool Send(std::string_view objectName, std::string_view method, std::string_view argument = {});
};

}  // namespace Android
