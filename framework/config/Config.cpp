#include "framework/config/Config.h"

#include <exception>
#include <utility>

#include "framework/config/ConfigContentUpdater.h"
#include "framework/logging/Log.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "base/OrderedMap.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "base/text/Format.h"
#include "framework/logging/ExceptionText.h"

namespace Halvoran::Config {

using Reflection::TypeOf;
using Serialization::Json::JsonSerializer;
using Utility::ReflectionUtility;

namespace {

// The error's type name and message, as the "Defaulting values" line quotes them.
std::pair<std::string, std::string> Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return {std::string(e.TypeName()), e.Message()};
    } catch (const std::exception& e) {
        return {"std::exception", e.what()};
    } catch (...) {
        return {"unknown", Utility::ExceptionText(error)};
    }
}

ConfigNode* AsConfigNode(const Config::ObjectRef& object) {
    if (!object) return nullptr;
    return static_cast<ConfigNode*>(object.type->CastTo(TypeOf<ConfigNode>(), object.value.get()));
}

// Nodes made from the configuration are engine objects nobody should see or save as assets.
void MarkEngineObject(const Config::ObjectRef& object) {
    if (auto node = AsConfigNode(object); node && !node->IsDestroyed()) node->MarkHiddenAndNotSaved();
}

// A copy of the tree's structure; the leaves are shared (they are only read from).
PropertyTree::TreePtr CloneStructure(const PropertyTree& tree) {
    auto copy = std::make_shared<PropertyTree>();
    copy->SetHasSequentialLayout(tree.HasSequentialLayout());
    for (const auto& [key, leaf] : tree.Properties()) copy->AddProperty(key, leaf);
    for (const auto& [key, subTree] : tree.PropertyTrees()) copy->AddPropertyTree(key, CloneStructure(*subTree));
    return copy;
}

// Adds the source's entries that the target lacks, level by level.
void AddMissing(PropertyTree& target, const PropertyTree& source) {
    for (const auto& [key, leaf] : source.Properties()) {
        if (key == JsonSerializer::EncodedTypeKey) continue;
        if (!target.Properties().ContainsKey(key) && !target.PropertyTrees().ContainsKey(key))
            target.AddProperty(key, leaf);
    }
    for (const auto& [key, subTree] : source.PropertyTrees()) {
        if (const auto* existing = target.PropertyTrees().Find(key)) {
            AddMissing(**existing, *subTree);
        } else if (!target.Properties().ContainsKey(key)) {
            target.AddPropertyTree(key, CloneStructure(*subTree));
        }
    }
}

// Puts the source's entry at the path (relative to both trees) into the target, creating the
// levels on the way; nothing when the source has no entry there.
void CopyEntry(PropertyTree& target, const PropertyTree& source, const Config::KeyPath& path, std::size_t from) {
    if (from == path.size()) {
        AddMissing(target, source);
        return;
    }
    const std::string& key = path[from];
    if (from + 1 == path.size()) {
        if (const auto* leaf = source.Properties().Find(key)) {
            if (!target.Properties().ContainsKey(key) && !target.PropertyTrees().ContainsKey(key))
                target.AddProperty(key, *leaf);
            return;
        }
    }
    const auto* sourceLevel = source.PropertyTrees().Find(key);
    if (!sourceLevel) return;
    PropertyTree::TreePtr targetLevel;
    if (const auto* existing = target.PropertyTrees().Find(key)) {
        targetLevel = *existing;
    } else {
        if (target.Properties().ContainsKey(key)) return;
        targetLevel = std::make_shared<PropertyTree>();
        targetLevel->SetHasSequentialLayout((*sourceLevel)->HasSequentialLayout());
        target.AddPropertyTree(key, targetLevel);
    }
    CopyEntry(*targetLevel, **sourceLevel, path, from + 1);
}

// The values of a node of the class as it is made, in the form of the tree.
PropertyTree::TreePtr DefaultsOf(const Config::ObjectRef& node) {
    try {
        if (auto fresh = ReflectionUtility::CreateInstance(node.type)) {
            return Serialization::Json::Json::GetPropertyTreeFromJson(JsonSerializer::Serialize(*node.type, fresh.get()));
        }
    } catch (...) {
        Log::Error(Text::FormatWith("Could not make the default values of <{0}>:\n{1}", node.type->FullName(),
                                          Utility::ExceptionText(std::current_exception())));
    }
    return nullptr;
}

// The node's patch plus, for every removed entry, the node class's default value of it: what a
// node read afresh without those entries would hold.
PropertyTree::TreePtr WithDefaults(const PropertyTree::TreePtr& defaults, const PropertyTree::TreePtr& patch,
                                   const std::vector<Config::KeyPath>& resets) {
    if (!defaults) return patch ? patch : std::make_shared<PropertyTree>();
    auto combined = patch ? CloneStructure(*patch) : std::make_shared<PropertyTree>();
    for (const auto& path : resets) CopyEntry(*combined, *defaults, path, 0);
    return combined;
}

const PropertyTree* Level(const PropertyTree* tree, const Config::KeyPath& path) {
    for (const auto& step : path) {
        const auto* next = tree ? tree->PropertyTrees().Find(step) : nullptr;
        tree = next ? next->get() : nullptr;
    }
    return tree;
}

std::size_t EntryCount(const PropertyTree& tree) { return tree.Properties().Count() + tree.PropertyTrees().Count(); }

}  // namespace

Config::Config(const PropertyTree& tree) {
    SetProperties(tree.Properties());
    SetPropertyTrees(tree.PropertyTrees());
    SetHasSequentialLayout(tree.HasSequentialLayout());
}

void Config::LogMissingNodeKey(const TypeInfo& type) {
    Log::Error(Text::FormatWith("Unable to retrieve config node key for config node of type '{0}'. Please "
                                      "provide config node explicitly for this type.",
                                      type.FullName()));
}

Config::ObjectRef Config::GetDeserializedPropertyTree(const TypeInfo& type, std::string_view key) {
    ObjectRef result;
    try {
        if (auto tree = GetPropertyTree(key))
            result = DeserializePropertyTree(tree, type);
        else
            result = CreateDefaultConfigInstance(type, key);
    } catch (...) {
        const auto [typeName, message] = Describe(std::current_exception());
        // There is no stack trace to quote; its place stays empty.
        Log::Error(Text::FormatWith("Error while deserializing config for key {0}:\n{1}\n{2}\n{3}. Defaulting values",
                                          key, typeName, message, ""));
        try {
            result = CreateDefaultConfigInstance(type, key);
        } catch (...) {
            Log::Error(Text::FormatWith("Could not create the default of <{0}> for key {1}:\n{2}",
                                              type.FullName(), key, Utility::ExceptionText(std::current_exception())));
            result = {};
        }
    }
    MarkEngineObject(result);
    return result;
}

Config::ObjectRef Config::DeserializePropertyTree(const TreePtr& tree, const TypeInfo& type) {
    if (!tree) return DeserializeFromPropertyTree(tree, type);
    auto found = deserializedObjectsReferences_.find(tree.get());
    if (found != deserializedObjectsReferences_.end() && found->second.tree.lock() == tree) {
        CachedObject& cached = found->second;
        if (auto value = cached.value.lock()) {
            const ObjectRef object{value, cached.type};
            const auto* node = AsConfigNode(object);
            const bool destroyed = TypeOf<ConfigNode>().IsAssignableFrom(type) && node && node->IsDestroyed();
            if (!destroyed) {
                if (type.IsAssignableFrom(*cached.type)) return object;
                Log::Error(Text::FormatWith(
                    "Requested property tree as type '{0}' is incompatible with instance cache (type '{1}'). This "
                    "error might be caused because an incorrect type or property tree key was selected for getting "
                    "a deserialized property tree from Config.",
                    type.FullName(), cached.type ? cached.type->FullName() : std::string("null")));
            }
        }
        auto fresh = DeserializeFromPropertyTree(tree, type);
        cached = {tree, fresh.value, fresh.type};
        return fresh;
    }

    auto fresh = DeserializeFromPropertyTree(tree, type);
    ForgetDeadEntries();
    deserializedObjectsReferences_[tree.get()] = {tree, fresh.value, fresh.type};
    return fresh;
}

Config::ObjectRef Config::DeserializeFromPropertyTree(const TreePtr& tree, const TypeInfo& type) {
    ObjectRef object;
    try {
        if (tree) ConfigContentUpdater::RefuseBadListEntries(type, *tree);
        object.value = Serialization::Json::JsonDeserializer::DeserializeFromPropertyTree(type, tree, object.type);
    } catch (...) {
        Log::Error(Text::FormatWith("Json deserialization exception.\n{0}",
                                          Utility::ExceptionText(std::current_exception())));
        return {};
    }
    if (!object) return {};
    ConfigContentUpdater::UpgradeAndValidate(*object.type, object.value.get());
    MarkEngineObject(object);
    return object;
}

Config::ObjectRef Config::CreateDefaultConfigInstance(const TypeInfo& type, std::string_view key) {
    const std::string keyText(key);
    auto found = defaultObjectsReferences_.find(keyText);
    if (found != defaultObjectsReferences_.end()) {
        if (auto value = found->second.value.lock()) return {value, found->second.type};
    }
    Log::Info(Text::FormatWith("Could not find property tree data under {0}. Defaulting values!", key));
    ObjectRef object{ReflectionUtility::CreateInstance(&type), &type};
    if (!object) return {};
    defaultObjectsReferences_[keyText] = {{}, object.value, object.type};
    return object;
}

Config::ObjectRef Config::LiveObjectOf(const PropertyTree* tree) {
    auto found = deserializedObjectsReferences_.find(tree);
    if (found == deserializedObjectsReferences_.end()) return {};
    const CachedObject& cached = found->second;
    if (cached.tree.expired() || !cached.type) return {};
    return {cached.value.lock(), cached.type};
}

void Config::ForgetDeadEntries() {
    if (deserializedObjectsReferences_.size() < sweepThreshold_) return;
    std::erase_if(deserializedObjectsReferences_,
                  [](const auto& entry) { return entry.second.tree.expired() || entry.second.value.expired(); });
    sweepThreshold_ = std::max<std::size_t>(64, deserializedObjectsReferences_.size() * 2);
}

void Config::Update(const TreePtr& patch) { Update(patch, {}); }

void Config::Update(const TreePtr& patch, const std::vector<KeyPath>& removals) {
    if (!patch) {
        PropertyTree::Update(patch);
        return;
    }

    // A member that loses entries may lose its whole sub-tree, and with it the node's cache
    // entry: find those nodes before anything is removed.
    struct Reset {
        ObjectRef node;
        std::vector<KeyPath> paths;
        bool done = false;
    };
    OrderedMap<std::string, Reset> resets;
    for (const auto& path : removals) {
        if (path.empty()) continue;
        const auto* member = PropertyTrees().Find(path.front());
        if (!member) continue;
        auto node = LiveObjectOf(member->get());
        if (!node) continue;
        Reset& reset = resets[path.front()];
        reset.node = node;
        reset.paths.emplace_back(path.begin() + 1, path.end());
    }

    for (const auto& path : removals) RemoveEntry(path);
    PropertyTree::Update(patch);

    for (const auto& [key, memberPatch] : patch->PropertyTrees()) {
        const auto* member = PropertyTrees().Find(key);
        ObjectRef node = member ? LiveObjectOf(member->get()) : ObjectRef{};
        TreePtr nodePatch = memberPatch;
        if (auto* reset = resets.Find(key)) {
            if (!node) node = reset->node;
            if (node) {
                const auto defaults = DefaultsOf(node);
                nodePatch = WithDefaults(defaults, memberPatch, TrimLists(node, key, reset->paths, defaults.get()));
            }
            reset->done = true;
        }
        if (node) UpdateContents(*node.type, node.value.get(), nodePatch);
    }
    for (std::size_t i = 0; i < resets.Count(); ++i) {
        Reset& reset = resets.ValueAt(i);
        if (reset.done) continue;
        const auto defaults = DefaultsOf(reset.node);
        const auto memberResets = TrimLists(reset.node, resets.KeyAt(i), reset.paths, defaults.get());
        UpdateContents(*reset.node.type, reset.node.value.get(), WithDefaults(defaults, nullptr, memberResets));
    }
}

std::vector<Config::KeyPath> Config::TrimLists(const ObjectRef& node, const std::string& key,
                                               const std::vector<KeyPath>& removedPaths, const PropertyTree* defaults) {
    // An in-place update never removes list elements. Elements taken out of a list in the tree
    // are taken from the node's list here, and a list taken away whole goes back to the length
    // of the class's default list, so the node keeps the length a fresh read would give it.
    std::vector<KeyPath> memberPaths;
    const auto* member = PropertyTrees().Find(key);
    for (const auto& removed : removedPaths) {
        if (!removed.empty() && member) {
            const KeyPath listPath(removed.begin(), removed.end() - 1);
            if (const auto* list = Level(member->get(), listPath); list && list->HasSequentialLayout()) {
                ConfigContentUpdater::TrimList(*node.type, node.value.get(), listPath, EntryCount(*list));
                continue;
            }
        }
        if (const auto* list = Level(defaults, removed); list && list->HasSequentialLayout())
            ConfigContentUpdater::TrimList(*node.type, node.value.get(), removed, EntryCount(*list));
        memberPaths.push_back(removed);
    }
    return memberPaths;
}

void Config::RemoveEntry(const KeyPath& path) {
    if (path.empty()) return;
    PropertyTree* level = this;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const auto* next = level->PropertyTrees().Find(path[i]);
        if (!next) return;
        level = next->get();
    }
    if (!level->RemoveProperty(path.back())) level->RemovePropertyTree(path.back());
}

void Config::ClearWeakReferences() { deserializedObjectsReferences_.clear(); }

void Config::OnObjectChanged() {
    PropertyTree::OnObjectChanged();
    auto root = LiveObjectOf(this);
    if (!root) return;
    if (auto watcher = static_cast<IContainerUpdateWatcher*>(
            root.type->CastTo(TypeOf<IContainerUpdateWatcher>(), root.value.get())))
        watcher->OwnerContainerUpdated();
    if (auto watcher = static_cast<IPropertyTreeUpdateWatcher*>(
            root.type->CastTo(TypeOf<IPropertyTreeUpdateWatcher>(), root.value.get())))
        watcher->OwnerPropertyTreeUpdated();
}

void Config::UpdateContents(const TypeInfo& type, void* target, const TreePtr& patch) {
    ConfigContentUpdater::UpdateContents(type, target, patch);
}

}  // namespace Halvoran::Config
