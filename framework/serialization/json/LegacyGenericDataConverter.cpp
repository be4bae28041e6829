/*
 * Turns a flat list of nodes that name their children by identifier into one nested property tree.
 * The converter first indexes the nodes by identifier, then descends from the root nodes, writing
 * type and value into the target tree before it follows the children. Paths and child names are
 * resolved by the same helper, which reuses sub-trees that are already there. A set of the
 * identifiers on the current descent ends cycles.
 */
#include "framework/serialization/json/LegacyGenericDataConverter.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "framework/logging/Log.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/JsonSerializer.h"

namespace Halvoran::Serialization::Json {

namespace {

// Empty segments are skipped, so a//b/ leads to the same tree as a/b, and an empty path gives the
// root itself.
std::shared_ptr<PropertyTree> GetOrCreate(const std::shared_ptr<PropertyTree>& root, std::string_view path) {
    auto tree = root;
    while (!path.empty()) {
        const std::size_t cut = path.find('/');
        const std::string segment(path.substr(0, cut));
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        if (segment.empty()) continue;
        auto next = tree->PropertyTrees().Find(segment);
        if (next) {
            tree = *next;
            continue;
        }
        auto created = std::make_shared<PropertyTree>();
        tree->AddPropertyTree(segment, created);
        tree = created;
    }
    return tree;
}

// The value's tree when it is a JSON object or array, else null.
std::shared_ptr<PropertyTree> ParseValue(const std::string& value) {
    // Plain values such as 12 are turned away before parsing. They and malformed JSON both give
    // null, and the caller then keeps the raw text.
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (value[first] != '{' && value[first] != '[')) return nullptr;
    try {
        std::size_t end = 0;
        return JsonParser::ParseJsonToPropertyTree(value, 0, end);
    } catch (const InvalidJsonFormatException&) {
        return nullptr;
    }
}

class Converter {
public:
    // The index points into the provider's list, which must stay unchanged while the converter is
    // in use. Of nodes with the same identifier the first is kept.
    explicit Converter(const ILegacyGenericDataProvider& provider) {
        for (const auto& node : provider.GenericObjects()) nodes_.emplace(node.propertyGuid, &node);
    }

    void Convert(const GenericObjectNode& node, const std::shared_ptr<PropertyTree>& target) {
        // The identifier is removed again at the end, so a node shared by two parents is converted
        // under both, while A to B to A stops at the second A. That second A still leaves the tree
        // made for its name.
        if (!node.propertyGuid.empty() && !entered_.insert(node.propertyGuid).second) return;
        // Written before the value: a typed node whose value is [1,2] already has a property here,
        // so the target does not take over the array layout.
        if (!node.type.empty()) target->AddOrUpdateProperty(std::string(JsonSerializer::EncodedTypeKey), node.type);
        if (!node.value.empty()) {
            if (auto parsed = ParseValue(node.value)) {
                // An array keeps its form only where nothing else shares the node.
                if (target->Properties().Empty() && target->PropertyTrees().Empty()) {
                    target->SetHasSequentialLayout(parsed->HasSequentialLayout());
                }
                target->Update(parsed);
            } else {
                target->AddOrUpdateProperty(std::string(JsonSerializer::EncodedValueKey), node.value);
            }
        }
        for (const auto& child : node.children) {
            const auto found = nodes_.find(child.propertyGuid);
            if (found == nodes_.end()) {
                Log::WarningFormat("Generic object node {0} not found for child {1}", child.propertyGuid, child.name);
                continue;
            }
            // A child name containing a slash makes nested trees, and children with the same name
            // share one.
            Convert(*found->second, GetOrCreate(target, child.name));
        }
        if (!node.propertyGuid.empty()) entered_.erase(node.propertyGuid);
    }

private:
    std::unordered_map<std::string, const GenericObjectNode*> nodes_;
    std::unordered_set<std::string> entered_;
};

}  // namespace

std::shared_ptr<PropertyTree> LegacyGenericDataConverter::ConvertLegacyGenericDataToContainer(
    const ILegacyGenericDataProvider& provider) {
    auto root = std::make_shared<PropertyTree>();
    Converter converter(provider);
    for (const auto& node : provider.RootGenericObjects()) converter.Convert(node, GetOrCreate(root, node.path));
    return root;
}

}  // namespace Halvoran::Serialization::Json
