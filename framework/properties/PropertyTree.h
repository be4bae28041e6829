#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/properties/PropertyTreeDocument.h"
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
// A parsed document is kept as a PropertyTreeDocument until code reaches into it: a tree made
// from it reads its own level (its leaves as plain entries, its sub-trees as trees made from the
// document in turn) the first time any of its members is asked for, and from then on is an
// ordinary tree. A tree that is handed to another tree (AddPropertyTree, a merge taking it over)
// takes its whole content over first, so that a part kept from a large document does not keep
// the document alive; the document's own root is the exception, since it holds all of it anyway.
// When a tree made from a document goes, each of its sub-trees that somebody else still holds
// takes its content over the same way: a small part kept after its root was dropped holds its
// own members only, not the whole document.
//
// A leaf that a format's reader appended is kept as a plain entry (its text and the format's
// tag for how it was written) until code asks for it: the leaf object is made then, by the
// tree's leaf maker, and kept, so the same object is handed out from then on. Until then
// nobody can hold or observe it, so a parsed document pays for leaf objects (their events and
// shared ownership) only where code uses them.
//
// Keys are stored exactly as given. Lookups also take paths ("a/b/c"): the first segment names
// a sub-tree of this tree and the rest is resolved inside it. One key names at most one entry:
// a key is never both a leaf and a sub-tree of the same tree. One path names at most one kind
// of node: a literal key "a/b" is refused beside a node of the other kind that the path a/b
// reaches, whichever of the two came first. (A sub-tree does not know the trees that hold it,
// so a node added to sub-tree a after it was stored is not checked against its holder's keys.)
//
// Misuse (a key clash, a missing object) goes to the error policy (Exceptions::Throw); when the
// policy does not throw, the operation returns null or false and leaves the tree unchanged.
//
// Main thread only, and there is no lock: even reading may write, since the first look at a
// pending level fills it in. A tree belongs to the thread that made it (the main thread for
// everything the game keeps; a worker may build and read trees of its own), and reaching its
// members from any other thread throws InvalidOperationException, whatever the error policy
// says. The check is one thread-local load and compare per access. Only releasing the last
// reference is allowed anywhere.
class PropertyTree {
public:
    using Leaf = SmartProperty<std::string>;
    using LeafPtr = std::shared_ptr<Leaf>;
    using TreePtr = std::shared_ptr<PropertyTree>;
    using PropertyTreeMap = OrderedMap<std::string, TreePtr>;
    // Makes the leaf object of a plain entry from its text and its format's tag.
    using LeafMaker = PropertyTreeDocument::LeafMaker;

private:
    // The text and tag stay here until the leaf object is made; from then on the object holds
    // the text, and the entry only the object (one or the other: an entry is 40 bytes).
    struct LeafEntry {
        LeafEntry(std::string text, std::uint8_t tag) : value(std::move(text)), form(tag) {}
        explicit LeafEntry(LeafPtr leaf) : value(std::move(leaf)) {}

        const LeafPtr* Made() const { return std::get_if<LeafPtr>(&value); }

        mutable std::variant<std::string, LeafPtr> value;
        std::uint8_t form = 0;
    };
    using LeafMap = OrderedMap<std::string, LeafEntry>;

public:
    // The tree's leaves in insertion order, read as a map of shared leaves: reaching a leaf
    // through Find, ValueAt or the iterator makes its object. TextAt and FormAt read an entry
    // without making anything (the writers' way). Valid while the tree lives; it sees later
    // changes of the tree.
    class PropertyView {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = std::pair<const std::string&, const LeafPtr&>;
            using reference = value_type;
            using difference_type = std::ptrdiff_t;

            Iterator(const PropertyTree* tree, std::size_t index) : tree_(tree), index_(index) {}
            value_type operator*() const {
                return {tree_->leaves_.KeyAt(index_), tree_->LeafOf(tree_->leaves_.ValueAt(index_))};
            }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            bool operator==(const Iterator& other) const { return index_ == other.index_; }

        private:
            const PropertyTree* tree_;
            std::size_t index_;
        };

        explicit PropertyView(const PropertyTree& tree) : tree_(&tree) { tree.Reach(); }

        std::size_t Count() const { return tree_->leaves_.Count(); }
        bool Empty() const { return tree_->leaves_.Empty(); }
        static constexpr std::size_t npos = static_cast<std::size_t>(-1);

        bool ContainsKey(std::string_view key) const { return tree_->leaves_.ContainsKey(key); }
        // Position of the literal key, or npos.
        std::size_t IndexOf(std::string_view key) const { return tree_->leaves_.IndexOf(key); }
        // The leaf under the literal key, or null.
        const LeafPtr* Find(std::string_view key) const {
            const LeafEntry* entry = tree_->leaves_.Find(key);
            return entry ? &tree_->LeafOf(*entry) : nullptr;
        }
        const std::string& KeyAt(std::size_t index) const { return tree_->leaves_.KeyAt(index); }
        const LeafPtr& ValueAt(std::size_t index) const { return tree_->LeafOf(tree_->leaves_.ValueAt(index)); }

        // The leaf's current text.
        const std::string& TextAt(std::size_t index) const {
            const LeafEntry& entry = tree_->leaves_.ValueAt(index);
            const LeafPtr* made = entry.Made();
            return made ? (*made)->Value() : std::get<std::string>(entry.value);
        }
        // The leaf object when it was made (or stored as one), else null: the entry is then plain
        // and FormAt tells how it was written.
        const Leaf* MadeLeafAt(std::size_t index) const {
            const LeafPtr* made = tree_->leaves_.ValueAt(index).Made();
            return made ? made->get() : nullptr;
        }
        std::uint8_t FormAt(std::size_t index) const { return tree_->leaves_.ValueAt(index).form; }

        Iterator begin() const { return Iterator(tree_, 0); }
        Iterator end() const { return Iterator(tree_, Count()); }

    private:
        const PropertyTree* tree_;
    };

    static constexpr std::string_view ConfigTreeSeparatorChar = "/";
    // Splits "head/rest" at the first separator; false when the key is no path.
    static bool SplitPath(std::string_view key, std::string_view& head, std::string_view& rest);

    PropertyTree() = default;
    virtual ~PropertyTree();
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

    PropertyView Properties() const { return PropertyView(*this); }
    const PropertyTreeMap& PropertyTrees() const { return Trees(); }

    // A tree whose level is read from the document when it is first reached.
    static TreePtr FromDocument(std::shared_ptr<const PropertyTreeDocument> document,
                                PropertyTreeDocument::NodeIndex node);
    // The document and level this tree will read its members from, while it has not been
    // reached yet; null after that. The writers read such a level straight from the document.
    const PropertyTreeDocument* PendingDocument() const { return source_.get(); }
    PropertyTreeDocument::NodeIndex PendingNode() const { return node_; }

    // The maker of the leaf objects of plain entries (a format's own leaf type), or null for
    // plain leaves.
    LeafMaker PlainLeafMaker() const { return leafMaker_; }
    // What AddProperty and AddPropertyTree do with a key that is taken: the error policy gets
    // the message. A document builder refuses its members the same way.
    static void RefuseTakenLeafKey(std::string_view key);
    static void RefuseTakenTreeKey(std::string_view key);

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
    PropertyTreeMap& MutablePropertyTrees() { return Trees(); }
    // The leaves become the very objects of the view's tree (shared from then on).
    void SetProperties(PropertyView properties);
    void SetPropertyTrees(PropertyTreeMap trees) {
        Reach();
        propertyTrees_ = std::move(trees);
    }

    // Set while a merge runs: the structural operations then leave ObjectChanged to its end.
    bool EventsDisabled() const { return disableEvents_; }
    void SetEventsDisabled(bool value) { disableEvents_ = value; }

private:
    void NotifyChanged();
    // The add operations' common part: refuse a null object or a taken key through the error
    // policy, else store and report the change.
    template <typename Map, typename Value>
    bool StoreEntry(Map& map, std::string key, Value value, bool otherKindHoldsKey, const char* valueName,
                    std::string (*duplicateMessage)(std::string_view), bool raiseChanged);
    // The tree that holds the last segment of the key (the key is cut down to that segment), or
    // null as soon as a level is missing.
    const PropertyTree* ResolveOwner(std::string_view& key) const;
    // The entry's leaf object, made now if it was plain.
    const LeafPtr& LeafOf(const LeafEntry& entry) const;
    bool StoreLeaf(std::string key, LeafEntry entry, bool treeHoldsKey, bool raiseChanged);

    // Reads the tree's level from its document if it has not been reached yet; every member
    // access passes here, so here the owning thread is checked.
    void Reach() const {
        CheckThread();
        if (source_) ReadLevelFromDocument();
    }
    void CheckThread() const {
        if (owner_ != ThisThread()) [[unlikely]]
            RefuseOtherThread();
    }
    static std::uint16_t ThisThread() {
        const std::uint16_t ordinal = threadOrdinal_;
        return ordinal != 0 ? ordinal : NumberThisThread();
    }
    static std::uint16_t NumberThisThread();
    [[noreturn]] static void RefuseOtherThread();
    // Whether a literal key "key/..." of this tree names, through the path, a node of the other
    // kind in the tree about to be stored under key.
    bool LiteralPathsClash(std::string_view key, const PropertyTree& tree) const;
    // Reaches every level below that is still read from a document, before the tree is handed
    // to another tree or outlives the tree that held it. Without the thread check: a tree's last
    // reference may go on any thread.
    void DetachFromDocument();
    void ReadLevelFromDocument() const;
    static bool IsPath(std::string_view key) { return key.find(ConfigTreeSeparatorChar) != std::string_view::npos; }
    LeafMap& Leaves() const {
        Reach();
        return leaves_;
    }
    PropertyTreeMap& Trees() const {
        Reach();
        return propertyTrees_;
    }

    // Filled from source_ on first reach: a cache of the document's level, hence mutable.
    mutable LeafMap leaves_;
    LeafMaker leafMaker_ = nullptr;
    mutable PropertyTreeMap propertyTrees_;
    mutable std::shared_ptr<const PropertyTreeDocument> source_;
    Event<> objectChanged_;
    // The level and the flags side by side, so that they share one word: a parsed document
    // holds many trees.
    PropertyTreeDocument::NodeIndex node_ = 0;
    bool hasSequentialLayout_ = false;
    bool disableEvents_ = false;
    // Made from a document and maybe holding levels below that are still read from it.
    bool fromDocument_ = false;
    bool documentRoot_ = false;
    // Some key of this tree holds the separator: only then can a new sub-tree clash with one
    // (learnt with the level, hence mutable).
    mutable bool holdsPathKeys_ = false;
    // The thread that made the tree (see the class comment), by its number in this process.
    std::uint16_t owner_ = ThisThread();
    static constinit thread_local std::uint16_t threadOrdinal_;
};

}  // namespace Halvoran
