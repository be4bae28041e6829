#include "framework/config/PatchCheck.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>

#include "base/text/Format.h"
#include "framework/config/ConfigNode.h"
#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"
#include "framework/reflection/TypeOf.h"
#include "framework/serialization/json/JsonProperty.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Config {

using Reflection::TypeInfo;
using Reflection::TypeOf;
using Serialization::Json::JsonProperty;
using Utility::ReflectionUtility;

namespace {

// A leaf of its own with the same text and written form: a merge changes leaves in place, and
// the copy's merge must not reach the live configuration's leaves.
PropertyTree::LeafPtr CopyLeafAt(const PropertyTree& tree, std::size_t index) {
    const PropertyTree::PropertyView leaves = tree.Properties();
    if (const PropertyTree::Leaf* made = leaves.MadeLeafAt(index)) {
        if (const auto* json = dynamic_cast<const JsonProperty*>(made)) {
            auto copy = std::make_shared<JsonProperty>(json->Value(), json->ObjectType());
            copy->SetEnquoteValue(json->EnquoteValue());
            return copy;
        }
        return std::make_shared<PropertyTree::Leaf>(made->Value());
    }
    if (const auto maker = tree.PlainLeafMaker()) return maker(leaves.TextAt(index), leaves.FormAt(index));
    return std::make_shared<PropertyTree::Leaf>(leaves.TextAt(index));
}

PropertyTree::TreePtr DeepCopy(const PropertyTree& tree) {
    auto copy = std::make_shared<PropertyTree>();
    copy->SetHasSequentialLayout(tree.HasSequentialLayout());
    const PropertyTree::PropertyView leaves = tree.Properties();
    for (std::size_t i = 0; i < leaves.Count(); ++i) copy->AddProperty(leaves.KeyAt(i), CopyLeafAt(tree, i));
    for (const auto& [key, subTree] : tree.PropertyTrees()) {
        if (subTree) copy->AddPropertyTree(key, DeepCopy(*subTree));
    }
    return copy;
}

// The top-level members a change reaches, in its order, each once.
std::vector<std::string> ReachedKeys(const PropertyTree& change, const std::vector<PatchCheck::KeyPath>& removals) {
    std::vector<std::string> keys;
    auto add = [&keys](const std::string& key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    };
    for (const auto& entry : change.PropertyTrees()) add(entry.first);
    const PropertyTree::PropertyView leaves = change.Properties();
    for (std::size_t i = 0; i < leaves.Count(); ++i) add(leaves.KeyAt(i));
    for (const auto& path : removals) {
        if (!path.empty()) add(path.front());
    }
    return keys;
}

void CollectLongLists(const PropertyTree& tree, const std::string& path, std::vector<std::string>& problems) {
    const std::size_t entries = tree.Properties().Count() + tree.PropertyTrees().Count();
    if (tree.HasSequentialLayout() && entries > PatchCheck::MaxListEntries) {
        problems.push_back(Text::FormatWith("{0}: a list of {1} entries, more than the {2} a list may hold", path,
                                            entries, PatchCheck::MaxListEntries));
    }
    for (const auto& [key, subTree] : tree.PropertyTrees()) {
        if (subTree) CollectLongLists(*subTree, path.empty() ? key : path + "/" + key, problems);
    }
}

struct NodeIndex {
    std::size_t typesSeen = 0;
    std::unordered_map<std::string, std::vector<const TypeInfo*>> byKey;
};

NodeIndex& Index() {
    static NodeIndex index;
    return index;
}

// Each node class answers its key only as an object: one of each is made once, when the index
// is built, and again only after more types were registered.
void Rebuild(NodeIndex& index) {
    index.byKey.clear();
    for (const TypeInfo* type : ReflectionUtility::GetInheritingTypes<ConfigNode>()) {
        if (!type->CanCreateInstance()) continue;
        std::string key;
        try {
            const auto instance = ReflectionUtility::CreateInstance(type);
            const auto* node =
                instance ? static_cast<const ConfigNode*>(type->CastTo(TypeOf<ConfigNode>(), instance.get())) : nullptr;
            if (!node) continue;
            key = node->Key();
        } catch (...) {
            Log::Error(Text::FormatWith("Could not make a <{0}> to learn its configuration key:\n{1}", type->FullName(),
                                        Utility::ExceptionText(std::current_exception())));
            continue;
        }
        auto& types = index.byKey[key];
        // Of related classes the derived one stays: it has every check of its bases.
        if (std::any_of(types.begin(), types.end(), [&](const TypeInfo* kept) { return type->IsAssignableFrom(*kept); }))
            continue;
        std::erase_if(types, [&](const TypeInfo* kept) { return kept->IsAssignableFrom(*type); });
        types.push_back(type);
    }
}

}  // namespace

void PatchCheck::CollectTextProblems(std::string_view patchText, std::vector<std::string>& problems) {
    if (patchText.size() > MaxPatchTextBytes) {
        problems.push_back(Text::FormatWith("the patch text has {0} bytes, more than the {1} a patch may have",
                                            patchText.size(), MaxPatchTextBytes));
    }
}

void PatchCheck::CollectListProblems(const PropertyTree& patch, std::vector<std::string>& problems) {
    CollectLongLists(patch, {}, problems);
}

void PatchCheck::CollectNodeProblems(const Config& config, const PropertyTree& change,
                                     const std::vector<KeyPath>& removals, std::vector<std::string>& problems) {
    const auto keys = ReachedKeys(change, removals);
    if (keys.empty()) return;

    std::vector<std::vector<const TypeInfo*>> types;
    for (const auto& key : keys) types.push_back(NodeTypesFor(key));

    // What reading the copy logs, the live update or the next start logs again, or it does not
    // matter because the patch is refused: the problems are the one line.
    const Log::QuietScope quiet;
    auto copy = std::make_shared<Config>();
    for (const auto& key : keys) {
        if (const auto* tree = config.PropertyTrees().Find(key)) {
            if (*tree) copy->AddPropertyTree(key, DeepCopy(**tree));
        } else if (const std::size_t at = config.Properties().IndexOf(key); at != PropertyTree::PropertyView::npos) {
            copy->AddProperty(key, CopyLeafAt(config, at));
        }
    }
    copy->Update(DeepCopy(change), removals);

    for (std::size_t at = 0; at < keys.size(); ++at) {
        const std::string& key = keys[at];
        for (const TypeInfo* type : types[at]) {
            const auto node = copy->GetDeserializedPropertyTree(*type, key);
            const auto* configNode =
                node ? static_cast<const ConfigNode*>(node.type->CastTo(TypeOf<ConfigNode>(), node.value.get())) : nullptr;
            if (!configNode) {
                problems.push_back(Text::FormatWith("{0}: no <{1}> can be made of it", key, type->FullName()));
                continue;
            }
            std::vector<std::string> nodeProblems;
            configNode->CollectProblems(nodeProblems);
            // Nodes word their lines "<key>: <field> ..." themselves; a bare line gets the key.
            for (auto& problem : nodeProblems) {
                problems.push_back(problem.starts_with(key + ":") ? std::move(problem) : key + ": " + problem);
            }
        }
    }
}

std::vector<const TypeInfo*> PatchCheck::NodeTypesFor(std::string_view key) {
    NodeIndex& index = Index();
    const std::size_t registered = ReflectionUtility::GetAllTypes().size();
    if (index.typesSeen != registered) {
        index.typesSeen = registered;
        Rebuild(index);
    }
    const auto found = index.byKey.find(std::string(key));
    return found == index.byKey.end() ? std::vector<const TypeInfo*>{} : found->second;
}

std::string PatchCheck::Describe(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        if (!text.empty()) text += "; ";
        text += problem;
    }
    return text;
}

}  // namespace Halvoran::Config
