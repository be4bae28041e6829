#include "framework/metadata/BuildInfo.h"

#include <mutex>

#include "framework/Core.h"

namespace Halvoran::Metadata {

std::shared_ptr<BuildInfoConfigNode> BuildInfo::ConfigNode() {
    static std::mutex mutex;
    static std::shared_ptr<BuildInfoConfigNode> configNode;
    std::lock_guard lock(mutex);
    if (!configNode) configNode = ReadConfigNode(::Core::Config());
    return configNode;
}

std::shared_ptr<BuildInfoConfigNode> BuildInfo::ReadConfigNode(const std::shared_ptr<Config::Config>& config) {
    std::shared_ptr<BuildInfoConfigNode> node;
    if (config) node = config->GetDeserializedPropertyTree<BuildInfoConfigNode>(BuildInfoConfigNode::ConfigKey);
    if (!node) node = std::make_shared<BuildInfoConfigNode>();
    node->Init();
    return node;
}

}  // namespace Halvoran::Metadata
