#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran {

// A leaf that keeps how its text was written beside the text (the JSON reader's leaves keep the
// kind of JSON value). A merge that gives such a leaf a patch leaf's text hands it the patch leaf
// too, so that the form follows the text: a number leaf patched with a string must be written
// back quoted. The tree itself knows no format.
class IWrittenFormLeaf {
public:
    virtual ~IWrittenFormLeaf() = default;
    virtual void AdoptWrittenForm(const SmartProperty<std::string>& patch) = 0;
};

// The in-memory form of a JSON document: every configuration tree, configuration patch and
// parsed JSON text is one. A tree holds named text leaves and named sub-trees; a JSON array is
// a tree with HasSequentialLayout set whose keys are "0", "1", ... Leaves and sub-trees are
// shared objects: the same leaf may belong to two trees, and a change to it shows in both.
//
// Keys are stored exactly as given. Lookups also take paths ("a/b/c"): the first segment names
// a sub-tree of this tree and the rest is resolved inside it. One key names at most one entry:
// a key is never both a leaf and a sub-tree of the same tree.
//
// Misuse (a key clash, a missing object) goes to the error policy (Exceptions::Throw); when the
// policy does not throw, the operation returns null or false and leaves the tree unchanged.
// Main thread only.
class PropertyTree {
public:
    using Leaf = SmartProperty<std::string>;
    using LeafPtr = std::shared_ptr<Leaf>;
    using TreePtr = std::shared_ptr<PropertyTree>;
    using PropertyMap = OrderedMap<std::string, LeafPtr>;
    using PropertyTreeMap = OrderedMap<std::string, TreePtr>;

    static constexpr std::string_view ConfigTreeSeparatorChar = "/";

    PropertyTree() = default;
    virtual ~PropertyTree() = default;
    // Trees are shared by reference, never copied behind the caller's back.
    PropertyTree(const PropertyTree&) = delete;
    PropertyTree& operator=(const PropertyTree&) = delete;

    // Path-resolving tests. A literal leaf key that contains "/" is never tested by them.
    bool ContainsPropertyKey(std::string_view key) const;
    bool ContainsPropertyTreeKey(std::string_view key) const;
    bool ContainsKey(std::string_view key) const;

    // The sub-tree under the literal key, else under the path. A path that breaks off logs one
    // warning at the level where it broke off; a missing plain key logs nothing.
    TreePtr GetPropertyTree(std::string_view key) const;
    // The leaf under the literal key, else under the path; null when missing (no warning).
    LeafPtr GetProperty(std::string_view key) const;
    // Get or create: a present leaf is returned untouched; a missing one is added holding the
    // default text, with every missing sub-tree of the path created on the way down. Null when
    // the leaf cannot be stored because an entry of the other kind holds its key.
    LeafPtr GetProperty(std::string_view key, std::string defaultText);

    // Stores a new leaf under the literal key; null when the key is taken.
    LeafPtr AddProperty(std::string key, std::string text);
    // Stores the very leaf object; false when the key is taken or the leaf is null.
    bool AddProperty(std::string key, LeafPtr property);
    // Sets the text of the leaf found by key or path (raising ObjectChanged even when the text
    // is the same), else adds a leaf under the literal key.
    LeafPtr AddOrUpdateProperty(std::string key, std::string text);
    bool RemoveProperty(std::string_view key);

    // Stores the very sub-tree object; false when the key is taken or the tree is null.
    bool AddPropertyTree(std::string key, TreePtr tree);
    bool RemovePropertyTree(std::string_view key);

    // Merges a patch into this tree: sub-trees merge recursively, new entries are taken over as
    // the patch's own objects, changed leaves take the patch's text. Every leaf's change events
    // run only after the whole level is merged (deeper levels first), then ObjectChanged once.
    // Nothing absent from the patch is removed; a leaf "null" replaces a sub-tree.
    virtual void Update(const TreePtr& patch);
    // Raises ObjectChanged; derived trees react to structural changes here.
    virtual void OnObjectChanged();

    bool HasSequentialLayout() const { return hasSequentialLayout_; }
    void SetHasSequentialLayout(bool value) { hasSequentialLayout_ = value; }

    const PropertyMap& Properties() const { return properties_; }
    const PropertyTreeMap& PropertyTrees() const { return propertyTrees_; }

    // Members of the time when trees also held the data layer's containers. A tree never holds
    // one: each throws NotSupportedException at once. The container type is only named here.
    class Container;
    using ContainerMap = OrderedMap<std::string, std::shared_ptr<Container>>;
    [[noreturn]] const ContainerMap& Containers() const;
    [[noreturn]] void SetContainers(ContainerMap containers);
    [[noreturn]] bool ContainsContainerKey(std::string_view key) const;
    [[noreturn]] bool AddContainer(std::string key, std::shared_ptr<Container> container);
    [[noreturn]] bool RemoveContainer(std::string_view key);
    [[noreturn]] std::shared_ptr<Container> GetContainer(std::string_view key) const;

    // Raised after the tree's own structure changed (an entry added or removed, a leaf set
    // through AddOrUpdateProperty, a merge). A leaf's own value change does not raise it.
    Event<>& ObjectChanged() { return objectChanged_; }

protected:
    PropertyMap& MutableProperties() { return properties_; }
    PropertyTreeMap& MutablePropertyTrees() { return propertyTrees_; }
    void SetProperties(PropertyMap properties) { properties_ = std::move(properties); }
    void SetPropertyTrees(PropertyTreeMap trees) { propertyTrees_ = std::move(trees); }

    // Set while a merge runs: the structural operations then leave ObjectChanged to its end.
    bool EventsDisabled() const { return disableEvents_; }
    void SetEventsDisabled(bool value) { disableEvents_ = value; }

private:
    void NotifyChanged();
    // The add operations' common part: refuse a null object or a taken key through the error
    // policy, else store and report the change.
    template <typename Map, typename Value>
    bool StoreEntry(Map& map, std::string key, Value value, bool otherKindHoldsKey, const char* valueName,
                    std::string (*duplicateMessage)(std::string_view));
    // The tree that holds the last segment of the key (the key is cut down to that segment), or
    // null as soon as a level is missing.
    const PropertyTree* ResolveOwner(std::string_view& key) const;

    PropertyMap properties_;
    PropertyTreeMap propertyTrees_;
    bool hasSequentialLayout_ = false;
    Event<> objectChanged_;
    bool disableEvents_ = false;
};

}  // namespace Halvoran
