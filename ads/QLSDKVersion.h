#pragma once

#include "base/OrderedMap.h"

#include <string>
#include <string_view>

namespace Tarvosk::Quillora {

struct QLSDKVersion {
    static constexpr std::string_view Version = "1.47.1";
};

// The in-house modules built into this application, each "major.minor.patch.build/channel",
// followed by the application's bundle version, product name and application id. Written into
// crash reports at start-up; the attribution provider reads module versions from it.
struct QLCoreModules {
    static const Halvoran::OrderedMap<std::string, std::string>& Modules();
    // The module's version (its entry up to the first "/"), or empty text when it is not listed.
    static std::string ModuleVersion(std::string_view module);
};

}  // namespace Tarvosk::Quillora
