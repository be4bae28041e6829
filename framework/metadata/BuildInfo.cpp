/*
 * Makes sure a BuildInfo holds a node, falling back to an initialized default one, so that its
 * accessors can dereference it unchecked.
 */
#include "framework/metadata/BuildInfo.h"

#include <utility>

namespace Halvoran::Metadata {

BuildInfo::BuildInfo(std::shared_ptr<BuildInfoConfigNode> configNode) : configNode_(std::move(configNode)) {
    if (!configNode_) configNode_ = ReadConfigNode(nullptr);
}

std::shared_ptr<BuildInfoConfigNode> BuildInfo::ReadConfigNode(const std::shared_ptr<Config::Config>& config) {
    std::shared_ptr<BuildInfoConfigNode> node;
    if (config) node = config->GetDeserializedPropertyTree<BuildInfoConfigNode>(BuildInfoConfigNode::ConfigKey);
    if (!node) node = std::make_shared<BuildInfoConfigNode>();
    // The date is derived from the node's text, so Init must follow the read.
    node->Init();
    return node;
}

}  // namespace Halvoran::Metadata
