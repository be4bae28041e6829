#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/config/Config.h"
#include "framework/metadata/BuildInfoConfigNode.h"

namespace Halvoran::Metadata {

// The build's facts, read from node "BuildInfo" of the facade's configuration on first use and
// kept for the rest of the process.
class BuildInfo {
public:
    static std::shared_ptr<BuildInfoConfigNode> ConfigNode();
    static std::string BuildVersion() { return ConfigNode()->version; }
    static std::int32_t BuildNumber() { return ConfigNode()->build; }
    static Halvoran::DateTime BuildDateTime() { return ConfigNode()->DateTime(); }
    static std::string InfoString() { return ConfigNode()->InfoString(); }

    // The node as read from this configuration, Init done: the defaults when the configuration
    // is absent or has no build information.
    static std::shared_ptr<BuildInfoConfigNode> ReadConfigNode(const std::shared_ptr<Config::Config>& config);
};

}  // namespace Halvoran::Metadata
