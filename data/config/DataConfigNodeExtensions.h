#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/DataConfigNode.h"

namespace Halvoran::Data::Configuration {

using DataContainerConfigurationList = std::vector<std::shared_ptr<DataContainerConfiguration>>;

// Walks of the node's containers, always in the same order: the internal container (when the
// node has one), then dataContainers, then generatedDataContainers.
//
// Every call reads the node it is given as it is now, so containers that a configuration patch
// or a restart brought in are seen at once.
class DataConfigNodeExtensions {
public:
    // Copies of all container configurations; a new empty list for no node. The copies do not
    // change when the node is patched later, so a caller may keep or edit them.
    static DataContainerConfigurationList GetAllDataContainers(const DataConfigNode* node);
    static DataContainerConfigurationList GetAllDataContainers(const std::shared_ptr<DataConfigNode>& node) {
        return GetAllDataContainers(node.get());
    }

    // Calls visit for each container in order until it returns true; returns that container, or
    // null. The pointer stays valid until the node changes.
    static const DataContainerConfiguration* FindDataContainer(
        const DataConfigNode* node, const std::function<bool(const DataContainerConfiguration&)>& visit);
    // The container with that key, or null.
    static const DataContainerConfiguration* FindDataContainer(const DataConfigNode* node,
                                                               const std::string& dataContainerKey);
    // The first container in which the property key is configured, with its definition; null
    // (and no definition) when no container configures it.
    static const DataContainerConfiguration* FindPropertyConfig(const DataConfigNode* node,
                                                                const std::string& propertyKey,
                                                                const PropertyDefinition*& propertyDefinition);

    // The node "data" of the live configuration (its defaults when the configuration has none).
    static std::shared_ptr<DataConfigNode> GetLiveNode();
};

}  // namespace Halvoran::Data::Configuration
