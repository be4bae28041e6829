#include "platform/android/plugins/PluginCall.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/android/JavaInstance.h"

namespace Android::Plugins {

std::string PluginArgumentText(const JavaValue& value) {
    if (value.IsNull()) return "null";
    const auto type = value.TypeName();
    if (type == "java.lang.String") return value.As<std::string>();
    if (type == "boolean") return value.As<bool>() ? "true" : "false";
    if (type == "int" || type == "long") return std::to_string(value.As<std::int64_t>());
    if (type == "double") {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.As<double>());
        return std::string(buffer, result.ptr);
    }
    return value.As<JavaValue::ObjectPtr>()->ClassName();
}

PluginCall MakePluginCall(std::string method, const JavaArgs& args) {
    PluginCall call{std::move(method), {}};
    for (const auto& argument : args) call.Arguments.push_back(PluginArgumentText(argument));
    return call;
}

}  // namespace Android::Plugins
