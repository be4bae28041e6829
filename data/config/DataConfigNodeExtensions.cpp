/*
 * Looks up containers and properties in a data node through a single walk that takes a visitor.
 * The key lookup, the property lookup and the copying of all containers differ only in the visitor
 * they pass, so the order of the walk is set in one place. Pointers returned by the lookups point
 * into the node itself.
 */
#include "data/config/DataConfigNodeExtensions.h"

#include "framework/config/ConfigTools.h"

namespace Halvoran::Data::Configuration {

const DataContainerConfiguration* DataConfigNodeExtensions::FindDataContainer(
    const DataConfigNode* node, const std::function<bool(const DataContainerConfiguration&)>& visit) {
    // This one test covers a null node for the other walks too, as they all come through here.
    if (!node) return nullptr;
    if (node->internalDataContainer && visit(*node->internalDataContainer)) return &*node->internalDataContainer;
    // The loop variable has to be a reference: its address is returned, and that of a copy would
    // dangle.
    for (const auto& container : node->dataContainers) {
        if (visit(container)) return &container;
    }
    for (const auto& container : node->generatedDataContainers) {
        if (visit(container)) return &container;
    }
    return nullptr;
}

DataContainerConfigurationList DataConfigNodeExtensions::GetAllDataContainers(const DataConfigNode* node) {
    DataContainerConfigurationList result;
    FindDataContainer(node, [&result](const DataContainerConfiguration& container) {
        result.push_back(container.Clone());
        // Returning false keeps the walk going to the last container, so its result is always null
        // and is ignored.
        return false;
    });
    return result;
}

const DataContainerConfiguration* DataConfigNodeExtensions::FindDataContainer(const DataConfigNode* node,
                                                                              const std::string& dataContainerKey) {
    return FindDataContainer(node, [&dataContainerKey](const DataContainerConfiguration& container) {
        return container.key == dataContainerKey;
    });
}

const DataContainerConfiguration* DataConfigNodeExtensions::FindPropertyConfig(
    const DataConfigNode* node, const std::string& propertyKey, const PropertyDefinition*& propertyDefinition) {
    // Cleared before the walk because the visitor never runs for a null node or one without
    // containers.
    propertyDefinition = nullptr;
    return FindDataContainer(node, [&](const DataContainerConfiguration& container) {
        propertyDefinition = container.FindPropertyDefinition(propertyKey);
        return propertyDefinition != nullptr;
    });
}

// Never returns null. A fallback node is new on each call and is not part of the live
// configuration, so changes made to it stay with the caller.
std::shared_ptr<DataConfigNode> DataConfigNodeExtensions::GetLiveNode() {
    auto config = Halvoran::Config::ConfigTools::LiveConfig();
    if (!config) return std::make_shared<DataConfigNode>();
    auto node = config->GetDeserializedPropertyTree<DataConfigNode>(DataConfigNode::ConfigKey);
    return node ? node : std::make_shared<DataConfigNode>();
}

}  // namespace Halvoran::Data::Configuration
