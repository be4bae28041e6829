#pragma once

#include <string>

namespace Halvoran::Plugins {

// The answer of a plug-in operation the platform may not offer: an empty error is success. An
// operation a plug-in set does not implement answers its NotImplementedException text and
// changes nothing, so a caller goes on.
struct PluginResult {
    std::string error;

    bool Succeeded() const { return error.empty(); }
    static PluginResult Success() { return {}; }
};

}  // namespace Halvoran::Plugins
