#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/time/DateTime.h"
#include "framework/config/Config.h"
#include "framework/metadata/BuildInfoConfigNode.h"

namespace Halvoran::Metadata {

// The build's facts, from the node "BuildInfo" its owner hands over (ReadConfigNode reads one
// from a configuration).
class BuildInfo {
public:
    // None: the node's defaults.
    explicit BuildInfo(std::shared_ptr<BuildInfoConfigNode> configNode);

    const std::shared_ptr<BuildInfoConfigNode>& ConfigNode() const { return configNode_; }
    std::string BuildVersion() const { return configNode_->version; }
    std::int32_t BuildNumber() const { return configNode_->build; }
    Halvoran::DateTime BuildDateTime() const { return configNode_->DateTime(); }
    std::string InfoString() const { return configNode_->InfoString(); }

    // The node as read from this configuration, Init done: the defaults when the configuration
    // is absent or has no build information.
    static std::shared_ptr<BuildInfoConfigNode> ReadConfigNode(const std::shared_ptr<Config::Config>& config);

private:
    std::shared_ptr<BuildInfoConfigNode> configNode_;
};

}  // namespace Halvoran::Metadata
