#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace Android {

// An object of the Java side, as the bridge sees it: methods and fields reached by name. The
// plug-in stand-ins define theirs with DefineMethod and DefineField; our listener proxies
// (JavaProxy) are such objects too, which the plug-in calls back.
//
// Calls may come from any thread (the game's main thread, a plug-in's own thread). The table of
// names is guarded; the definitions themselves run unguarded, so each guards its own state.
class JavaInstance {
public:
    using Method = std::function<JavaValue(const JavaArgs& args)>;
    using Field = std::function<JavaValue()>;

    explicit JavaInstance(std::string className);
    virtual ~JavaInstance() = default;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    // The Java class of the object (for a proxy, the interface it implements).
    const std::string& ClassName() const { return className_; }

    // A method or field that is not defined is a JavaException naming
    // java.lang.NoSuchMethodError or java.lang.NoSuchFieldError.
    JavaValue Call(std::string_view method, const JavaArgs& args = {}) const;
    JavaValue Get(std::string_view field) const;
    bool HasMethod(std::string_view method) const;

    // A later definition of the same name replaces the earlier one.
    void DefineMethod(std::string name, Method method);
    void DefineField(std::string name, Field field);
    void DefineField(std::string name, JavaValue constant);

private:
    std::string className_;
    mutable std::mutex mutex_;
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, Field, std::less<>> fields_;
};

}  // namespace Android
