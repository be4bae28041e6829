#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/config/JsonConfigNode.h"
#include "framework/properties/PropertyTree.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Config {

// The application configuration: one JSON document as a property tree, whose top-level members
// are read as typed nodes. Config hands every asker of a key the same node object for as long as
// somebody holds it, falls back to a default object when the member is missing or unreadable,
// and merges patches into the tree and into the live nodes in place.
//
// Node objects are owned by their holders (std::shared_ptr); the caches only keep weak
// references, so a node nobody holds is read anew on the next request. Always create a Config
// with std::make_shared: patches and node lookups hand out the tree by shared pointer.
// Main thread only.
class Config : public PropertyTree {
public:
    using TypeInfo = Reflection::TypeInfo;
    using TreePtr = PropertyTree::TreePtr;

    // An object made from the configuration together with its type (the most derived registered
    // type, which may be a class named by the tree's "core_InstanceType").
    struct ObjectRef {
        std::shared_ptr<void> value;
        const TypeInfo* type = nullptr;
        explicit operator bool() const { return value != nullptr && type != nullptr; }
    };

    // One step of a path into the tree: a literal key, so keys that hold "/" stay whole.
    using KeyPath = std::vector<std::string>;

    Config() = default;
    // A configuration over the tree's entries: the very leaf and sub-tree objects of the tree
    // (the maps are taken over as they are now), with empty caches.
    explicit Config(const PropertyTree& tree);

    // The node for the key ("/" paths allowed): the cached object of its sub-tree, a new one read
    // from it, or, when the key has no sub-tree or reading fails, the default object of the
    // type for that key. Never fails the caller; errors are logged.
    ObjectRef GetDeserializedPropertyTree(const TypeInfo& type, std::string_view key);
    // The same, or null when the object is not a T.
    template <typename T>
    std::shared_ptr<T> GetDeserializedPropertyTree(std::string_view key) {
        return As<T>(GetDeserializedPropertyTree(Reflection::TypeOf<T>(), key));
    }

    // The node of a JsonConfigNode class under its class key; any other class has no key of its
    // own, which is logged as an error (give the key explicitly), and gives null.
    template <typename T>
    std::shared_ptr<T> GetConfigNode() {
        const auto key = GetConfigNodeKey<T>();
        if (!key || key->empty()) {
            LogMissingNodeKey(Reflection::TypeOf<T>());
            return nullptr;
        }
        return GetConfigNode<T>(*key);
    }
    template <typename T>
    std::shared_ptr<T> GetConfigNode(std::string_view key) {
        return GetDeserializedPropertyTree<T>(key);
    }
    template <typename T>
    static std::optional<std::string> GetConfigNodeKey() {
        if constexpr (std::is_base_of_v<JsonConfigNode, T>)
            return JsonConfigNode::GetConfigKey<T>();
        else
            return std::nullopt;
    }

    // The object made from this very sub-tree: cached while alive, read anew otherwise (also
    // when the cached one is of another type, which is logged: its holder keeps it, but it no
    // longer receives patch updates).
    ObjectRef DeserializePropertyTree(const TreePtr& tree, const TypeInfo& type);
    template <typename T>
    std::shared_ptr<T> DeserializePropertyTree(const TreePtr& tree) {
        return As<T>(DeserializePropertyTree(tree, Reflection::TypeOf<T>()));
    }

    // Older names of the two reads above.
    ObjectRef GetDeserializedContainer(const TypeInfo& type, std::string_view key) {
        return GetDeserializedPropertyTree(type, key);
    }
    template <typename T>
    std::shared_ptr<T> GetDeserializedContainer(std::string_view key) {
        return GetDeserializedPropertyTree<T>(key);
    }
    ObjectRef DeserializeContainer(const TreePtr& tree, const TypeInfo& type) { return DeserializePropertyTree(tree, type); }
    template <typename T>
    std::shared_ptr<T> DeserializeContainer(const TreePtr& tree) {
        return DeserializePropertyTree<T>(tree);
    }

    // Merges the patch into the tree, then updates in place every live node whose top-level
    // member the patch names, and tells it (UpdatedExternally).
    void Update(const TreePtr& patch) override;

    // The merge of a configuration patch that also takes entries away: each path of removals is
    // deleted from the tree, then the patch is merged (so it may put a value where an object was
    // removed). A live node that lost an entry the patch does not set again gets that member back
    // at the node class's default value, in the same in-place update as the rest of its patch, so
    // it reads as if the entry had never been there.
    void Update(const TreePtr& patch, const std::vector<KeyPath>& removals);

    // Forgets the cached node objects (the defaults stay cached).
    void ClearWeakReferences();

    // Raises ObjectChanged, then tells an object made from the whole tree (watcher contracts).
    void OnObjectChanged() override;

    // In-place update of an object (given by address, with its type) from a patch tree. Exposed
    // for the code that keeps objects made from configuration outside the node caches.
    static void UpdateContents(const TypeInfo& type, void* target, const TreePtr& patch);

private:
    struct CachedObject {
        std::weak_ptr<PropertyTree> tree;  // to tell a live entry from one whose tree is gone
        std::weak_ptr<void> value;
        const TypeInfo* type = nullptr;
    };

    template <typename T>
    static std::shared_ptr<T> As(const ObjectRef& object) {
        if (!object) return nullptr;
        auto typed = static_cast<T*>(object.type->CastTo(Reflection::TypeOf<T>(), object.value.get()));
        if (!typed) return nullptr;
        return std::shared_ptr<T>(object.value, typed);
    }

    static void LogMissingNodeKey(const TypeInfo& type);

    ObjectRef DeserializeFromPropertyTree(const TreePtr& tree, const TypeInfo& type);
    ObjectRef CreateDefaultConfigInstance(const TypeInfo& type, std::string_view key);
    // The live object made from the sub-tree, when there is one.
    ObjectRef LiveObjectOf(const PropertyTree* tree);
    // Deletes the leaf or sub-tree at the path; nothing when the path does not lead there.
    void RemoveEntry(const KeyPath& path);
    // Shortens the node's lists that lost elements; the removed paths that are not list elements
    // (those get their default values back) are returned.
    std::vector<KeyPath> TrimLists(const ObjectRef& node, const std::string& key,
                                   const std::vector<KeyPath>& removedPaths, const PropertyTree* defaults);
    void ForgetDeadEntries();

    std::unordered_map<const PropertyTree*, CachedObject> deserializedObjectsReferences_;
    std::unordered_map<std::string, CachedObject> defaultObjectsReferences_;
    std::size_t sweepThreshold_ = 64;
};

}  // namespace Halvoran::Config
