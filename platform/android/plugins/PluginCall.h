#pragma once

#include <string>
#include <vector>

#include "platform/android/JavaValue.h"

namespace Android::Plugins {

// One call the game made on a plug-in stand-in, with its arguments as text.
struct PluginCall {
    std::string Method;
    std::vector<std::string> Arguments;
    friend bool operator==(const PluginCall&, const PluginCall&) = default;
};

// An argument as a call record shows it: "null", "true"/"false", numbers in their shortest
// round-trip form, texts as they are, objects by their class name.
std::string PluginArgumentText(const JavaValue& value);
PluginCall MakePluginCall(std::string method, const JavaArgs& args);

}  // namespace Android::Plugins
