#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/android/JavaInstance.h"

namespace Android {

// A listener object of ours that implements an interface of the Java side: the plug-in holds it
// and calls its methods by name, on whatever thread the plug-in reports on. A proxy therefore
// must not touch game state in its methods; it hands each report to the main thread.
class JavaProxy : public JavaInstance {
public:
    using Callback = std::function<void(const JavaArgs& args)>;

    explicit JavaProxy(std::string interfaceName) : JavaInstance(std::move(interfaceName)) {}

    const std::string& InterfaceName() const { return ClassName(); }

    // The plug-in's call of one of the interface's methods.
    JavaValue Invoke(std::string_view method, const JavaArgs& args = {}) const { return Call(method, args); }

protected:
    // A method of the interface that returns nothing.
    void Implement(std::string method, Callback callback) {
        DefineMethod(std::move(method), [callback = std::move(callback)](const JavaArgs& args) {
            callback(args);
            return JavaValue();
        });
    }
};

}  // namespace Android
