/*
 * Stores text leaves and sub-trees under string keys and fills a level from its parsed document
 * only when that level is first reached. Public operations go through Leaves() or Trees(), which
 * check the thread and load a pending level before the maps are touched. Additions first test the
 * key against both kinds of entry, then store it and report the change. Update merges a patch
 * level by level, holding back this level's events until its maps and leaves are consistent.
 * Detaching loads all that is still pending, so that a tree can live without its document.
 */
#include "framework/properties/PropertyTree.h"

#include <atomic>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"

namespace Halvoran {

namespace {

std::string DuplicatePropertyMessage(std::string_view key) {
    return "A property with the same key '" + std::string(key) +
           "' already exists in the property tree. Consider using AddOrUpdateProperty method if you want "
           "different behaviour.";
}

std::string DuplicatePropertyTreeMessage(std::string_view key) {
    return "A property tree with the same key '" + std::string(key) + "' already exists in the property tree.";
}

}  // namespace

// Zero means that the thread has no number yet; ThisThread then calls NumberThisThread once and
// reads the stored number from then on.
constinit thread_local std::uint16_t PropertyTree::threadOrdinal_ = 0;

std::uint16_t PropertyTree::NumberThisThread() {
    static std::atomic<std::uint16_t> last{0};
    // Only uniqueness matters here, not ordering with other memory, so relaxed is enough. When the
    // counter stands at 65535, adding 1 gives 65536, which is cut to 0 in 16 bits; that value is
    // reserved, so another number is drawn.
    std::uint16_t ordinal = last.fetch_add(1, std::memory_order_relaxed) + 1;
    // After 65535 threads the numbers come round again; the check then misses a few, never
    // refuses a tree's own thread.
    if (ordinal == 0) ordinal = last.fetch_add(1, std::memory_order_relaxed) + 1;
    threadOrdinal_ = ordinal;
    return ordinal;
}

void PropertyTree::RefuseOtherThread() {
    throw InvalidOperationException(
        "A property tree was used on a thread other than the one that made it; trees are main thread only.");
}

// A tree that was never reached has an empty map here, so the loop does nothing and its document
// is not read just to be dropped. After a detach the flag is false and the walk is skipped.
PropertyTree::~PropertyTree() {
    if (!fromDocument_) return;
    // Sub-trees nobody else holds go with this tree; the others would keep the document alive.
    for (std::size_t i = 0; i < propertyTrees_.Count(); ++i)
        if (const TreePtr& tree = propertyTrees_.ValueAt(i); tree && tree.use_count() > 1) tree->DetachFromDocument();
}

// "a/b/c" gives head "a" and rest "b/c"; "a/" gives an empty rest. Both results are views into the
// key's own storage and must not outlive it. On false they are left untouched.
bool PropertyTree::SplitPath(std::string_view key, std::string_view& head, std::string_view& rest) {
    const auto at = key.find(PropertyTree::ConfigTreeSeparatorChar);
    if (at == std::string_view::npos) return false;
    head = key.substr(0, at);
    rest = key.substr(at + 1);
    return true;
}

// For "a/b/c" the walk goes from this tree to a, then to b, and leaves the key as "c". Every
// separator is taken as a step down. After a null result the key may already be partly cut, so
// callers must not use it.
const PropertyTree* PropertyTree::ResolveOwner(std::string_view& key) const {
    const PropertyTree* tree = this;
    std::string_view head;
    std::string_view rest;
    while (SplitPath(key, head, rest)) {
        const TreePtr* sub = tree->Trees().Find(head);
        if (!sub || !*sub) return nullptr;
        tree = sub->get();
        key = rest;
    }
    return tree;
}

bool PropertyTree::ContainsPropertyKey(std::string_view key) const {
    const PropertyTree* owner = ResolveOwner(key);
    return owner && owner->Leaves().ContainsKey(key);
}

bool PropertyTree::ContainsPropertyTreeKey(std::string_view key) const {
    const PropertyTree* owner = ResolveOwner(key);
    return owner && owner->Trees().ContainsKey(key);
}

bool PropertyTree::ContainsKey(std::string_view key) const {
    // Each test takes the view by value and cuts down its own copy, so the second one starts again
    // from the full path.
    return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key);
}

PropertyTree::TreePtr PropertyTree::GetPropertyTree(std::string_view key) const {
    // The literal key wins over the path, and the recursion repeats this at every level: "a/b/c"
    // can end at a sub-tree stored as "b/c" inside a.
    if (const TreePtr* tree = Trees().Find(key)) return *tree;
    std::string_view head;
    std::string_view rest;
    if (!SplitPath(key, head, rest)) return nullptr;
    const TreePtr* headTree = Trees().Find(head);
    if (!headTree || !*headTree) {
        Log::WarningFormat("Requested path {0} cannot be resolved in property tree ", key);
        return nullptr;
    }
    return (*headTree)->GetPropertyTree(rest);
}

const PropertyTree::LeafPtr& PropertyTree::LeafOf(const LeafEntry& entry) const {
    if (const LeafPtr* made = entry.Made()) return *made;
    // The text is moved out of the entry and replaced by the finished leaf, so later calls return
    // at the first line with the same object. The returned reference points into the entry and is
    // good only while the entry stays where it is.
    std::string text = std::move(std::get<std::string>(entry.value));
    LeafPtr leaf = leafMaker_ ? leafMaker_(std::move(text), entry.form) : std::make_shared<Leaf>(std::move(text));
    return entry.value.emplace<LeafPtr>(std::move(leaf));
}

PropertyTree::LeafPtr PropertyTree::GetProperty(std::string_view key) const {
    if (const LeafEntry* entry = Leaves().Find(key)) return LeafOf(*entry);
    std::string_view head;
    std::string_view rest;
    if (!SplitPath(key, head, rest)) return nullptr;
    const TreePtr* headTree = Trees().Find(head);
    if (!headTree || !*headTree) return nullptr;
    return (*headTree)->GetProperty(rest);
}

PropertyTree::LeafPtr PropertyTree::GetProperty(std::string_view key, std::string defaultText) {
    if (const LeafEntry* entry = Leaves().Find(key)) return LeafOf(*entry);
    std::string_view head;
    std::string_view rest;
    if (!SplitPath(key, head, rest)) return AddProperty(std::string(key), std::move(defaultText));
    // The head holds no separator, so a missing one is looked up without a warning and then
    // created. For "a/b/c" in an empty tree this adds a here, and the recursion adds b inside a
    // and the leaf c inside b.
    TreePtr headTree = GetPropertyTree(head);
    if (!headTree) {
        headTree = std::make_shared<PropertyTree>();
        // A leaf under the head blocks the level: a leaf created in a tree that nobody holds
        // would swallow every later write.
        if (!AddPropertyTree(std::string(head), headTree)) return nullptr;
    }
    return headTree->GetProperty(rest, std::move(defaultText));
}

PropertyTree::LeafPtr PropertyTree::AddProperty(std::string key, std::string text) {
    // Made as a plain Leaf, not through leafMaker_, so a leaf added by text carries no written
    // form.
    auto leaf = std::make_shared<Leaf>(std::move(text));
    return AddProperty(std::move(key), leaf) ? leaf : nullptr;
}

bool PropertyTree::AddProperty(std::string key, LeafPtr property) {
    if (!property) {
        Exceptions::Throw(ArgumentNullException("property"));
        return false;
    }
    // The path test never looks at a literal key with a separator, so that case is tested
    // separately: for "a/b" the first test seeks sub-tree b inside a, the second a sub-tree stored
    // here under the name "a/b".
    const bool treeHoldsKey = ContainsPropertyTreeKey(key) || (IsPath(key) && Trees().ContainsKey(key));
    return StoreLeaf(std::move(key), LeafEntry(std::move(property)), treeHoldsKey, true);
}

bool PropertyTree::StoreLeaf(std::string key, LeafEntry entry, bool treeHoldsKey, bool raiseChanged) {
    // A refused TryAdd leaves the key to us for the message.
    if (treeHoldsKey || !Leaves().TryAdd(std::move(key), std::move(entry))) {
        RefuseTakenLeafKey(key);
        return false;
    }
    // The key has been moved into the map by now, so it is read back from the last position, where
    // the new entry was appended.
    holdsPathKeys_ = holdsPathKeys_ || IsPath(Leaves().KeyAt(Leaves().Count() - 1));
    if (raiseChanged) NotifyChanged();
    return true;
}

void PropertyTree::SetProperties(PropertyView properties) {
    LeafMap shared;
    shared.Reserve(properties.Count());
    for (std::size_t i = 0; i < properties.Count(); ++i) {
        // ValueAt turns a plain entry of the source tree into a leaf object, which both trees then
        // share.
        shared.TryAdd(properties.KeyAt(i), LeafEntry(properties.ValueAt(i)));
        holdsPathKeys_ = holdsPathKeys_ || IsPath(properties.KeyAt(i));
    }
    // A pending level must be read before the leaves are replaced; otherwise the next access would
    // load the document's leaves over the new ones.
    Reach();
    leaves_ = std::move(shared);
}

PropertyTree::LeafPtr PropertyTree::AddOrUpdateProperty(std::string key, std::string text) {
    // The lookup follows paths but the fallback does not: with leaf b present in sub-tree a, "a/b"
    // changes that leaf, and ObjectChanged is raised on this tree, not on a. If it is missing, a
    // leaf with the literal name "a/b" is added here.
    if (LeafPtr leaf = GetProperty(key)) {
        leaf->SetValue(std::move(text));
        NotifyChanged();
        return leaf;
    }
    return AddProperty(std::move(key), std::move(text));
}

bool PropertyTree::RemoveProperty(std::string_view key) {
    // The key is taken literally: "a/b" removes an entry stored under that name and does not reach
    // into sub-tree a. A missing key returns false without going to the error policy.
    if (!Leaves().Remove(key)) return false;
    NotifyChanged();
    return true;
}

bool PropertyTree::AddPropertyTree(std::string key, TreePtr tree) {
    if (tree && tree->fromDocument_ && !tree->documentRoot_) tree->DetachFromDocument();
    // A null tree skips the clash tests, which would dereference it, and is refused by StoreEntry.
    const bool leafHoldsKey =
        tree && (ContainsPropertyKey(key) || (IsPath(key) ? Leaves().ContainsKey(key) : LiteralPathsClash(key, *tree)));
    // Worked out before the key is moved away; the flag is set from it only once the tree is
    // stored.
    const bool path = IsPath(key);
    if (!StoreEntry(Trees(), std::move(key), std::move(tree), leafHoldsKey, "tree", DuplicatePropertyTreeMessage,
                    true))
        return false;
    holdsPathKeys_ = holdsPathKeys_ || path;
    return true;
}

// With a literal leaf "a/b" here and key "a", the rest is "b", and there is a clash if the new
// tree has a sub-tree b. A literal "ab/c" does not match, since the separator must follow the key
// directly. The maps are read without Reach, because the caller's ContainsPropertyKey test has
// already loaded this level.
bool PropertyTree::LiteralPathsClash(std::string_view key, const PropertyTree& tree) const {
    if (!holdsPathKeys_) return false;
    const auto restAfter = [key](std::string_view literal, std::string_view& rest) {
        if (literal.size() <= key.size() || literal.compare(0, key.size(), key) != 0 ||
            literal.substr(key.size(), ConfigTreeSeparatorChar.size()) != ConfigTreeSeparatorChar)
            return false;
        rest = literal.substr(key.size() + ConfigTreeSeparatorChar.size());
        return true;
    };
    std::string_view rest;
    for (std::size_t i = 0; i < leaves_.Count(); ++i)
        if (restAfter(leaves_.KeyAt(i), rest) && tree.ContainsPropertyTreeKey(rest)) return true;
    for (std::size_t i = 0; i < propertyTrees_.Count(); ++i)
        if (restAfter(propertyTrees_.KeyAt(i), rest) && tree.ContainsPropertyKey(rest)) return true;
    return false;
}

template <typename Map, typename Value>
bool PropertyTree::StoreEntry(Map& map, std::string key, Value value, bool otherKindHoldsKey,
                              const char* valueName, std::string (*duplicateMessage)(std::string_view),
                              bool raiseChanged) {
    // The error policy may return instead of throwing, so each refusal also returns false before
    // the map is changed.
    if (!value) {
        Exceptions::Throw(ArgumentNullException(valueName));
        return false;
    }
    // A refused TryAdd leaves the key to us for the message.
    if (otherKindHoldsKey || !map.TryAdd(std::move(key), std::move(value))) {
        Exceptions::Throw(ArgumentException(duplicateMessage(key)));
        return false;
    }
    if (raiseChanged) NotifyChanged();
    return true;
}

bool PropertyTree::RemovePropertyTree(std::string_view key) {
    if (!Trees().Remove(key)) return false;
    NotifyChanged();
    return true;
}

void PropertyTree::Update(const TreePtr& patch) {
    if (!patch) {
        Exceptions::Throw(ArgumentNullException("patch"));
        return;
    }
    struct ChangedLeaf {
        LeafPtr leaf;
        std::string oldText;
    };
    std::vector<ChangedLeaf> changed;
    {
        // Cleared again on every way out, a throwing error policy included.
        struct EventsOff {
            PropertyTree& tree;
            explicit EventsOff(PropertyTree& t) : tree(t) { tree.disableEvents_ = true; }
            ~EventsOff() { tree.disableEvents_ = false; }
        } eventsOff(*this);

        // Walked by position with copies of the entries: the patch may share objects with this
        // tree, so its maps can change under the walk.
        for (std::size_t i = 0; i < patch->Trees().Count(); ++i) {
            const std::string key = patch->Trees().KeyAt(i);
            const TreePtr patchTree = patch->Trees().ValueAt(i);
            if (!patchTree) continue;
            // A sub-tree present on both sides is merged in place, so holders of the existing
            // object see the result. Its own events run inside this call, before this level is
            // finished.
            if (TreePtr tree = GetPropertyTree(key)) {
                tree->Update(patchTree);
            } else {
                // A leaf in the way has to go first, since AddPropertyTree refuses a key that a
                // leaf holds.
                if (ContainsPropertyKey(key)) RemoveProperty(key);
                AddPropertyTree(key, patchTree);
            }
        }

        const PropertyView patchLeaves = patch->Properties();
        for (std::size_t i = 0; i < patchLeaves.Count(); ++i) {
            const std::string key = patchLeaves.KeyAt(i);
            // Taken over or read as an object: the patch's own leaf, the same object in both trees.
            const LeafPtr patchLeaf = patchLeaves.ValueAt(i);
            if (ContainsPropertyTreeKey(key)) {
                // "null" is how the JSON reader stores a JSON null: the one text that may stand
                // in for a whole sub-tree.
                if (patchLeaf->Value() == "null") {
                    RemovePropertyTree(key);
                    AddProperty(key, patchLeaf);
                } else {
                    Log::Warning("The change from PropertyTree to Property is not supported for values other than 'null'!");
                }
            } else if (LeafPtr leaf = GetProperty(key)) {
                if (leaf != patchLeaf) {
                    // The form is adopted before the texts are compared and whatever the outcome:
                    // a number 5 patched with the string "5" has equal text and sends no update
                    // event, yet must take the string's form.
                    if (auto* form = dynamic_cast<IWrittenFormLeaf*>(leaf.get())) form->AdoptWrittenForm(*patchLeaf);
                }
                if (leaf->Value() != patchLeaf->Value()) {
                    // The old text is copied before the update overwrites it, because the delayed
                    // event reports it.
                    std::string oldText = leaf->Value();
                    leaf->Update(patchLeaf->Value());
                    changed.push_back({std::move(leaf), std::move(oldText)});
                }
            } else {
                AddProperty(key, patchLeaf);
            }
        }
    }
    // Handlers run only now, so none of them sees a half-merged level.
    for (const auto& entry : changed) entry.leaf->SendUpdateEvent(entry.oldText);
    // Called directly, not through NotifyChanged, so a completed merge raises the event once even
    // when the patch changed nothing.
    OnObjectChanged();
}

PropertyTree::TreePtr PropertyTree::FromDocument(std::shared_ptr<const PropertyTreeDocument> document,
                                                 PropertyTreeDocument::NodeIndex node) {
    auto tree = std::make_shared<PropertyTree>();
    tree->hasSequentialLayout_ = document->NodeAt(node).sequential;
    tree->leafMaker_ = document->Maker();
    tree->node_ = node;
    tree->fromDocument_ = true;
    tree->documentRoot_ = node == document->Root();
    // Moved last, because the lines above still read the document through this pointer, which must
    // not be null.
    tree->source_ = std::move(document);
    return tree;
}

void PropertyTree::ReadLevelFromDocument() const {
    const PropertyTreeDocument& document = *source_;
    const PropertyTreeDocument::Node& node = document.NodeAt(node_);
    // Filled aside and moved in at the end, so that a failure leaves the tree still pending.
    LeafMap leaves;
    leaves.Reserve(node.leafCount);
    for (std::size_t i = 0; i < node.leafCount; ++i) {
        const PropertyTreeDocument::Entry& entry = document.LeafAt(node, i);
        // Nothing here tests for duplicates, so the document's keys must already be unique within
        // a level.
        leaves.AppendUnchecked(document.KeyString(entry), LeafEntry(std::string(document.LeafText(entry)), entry.form));
    }
    PropertyTreeMap trees;
    trees.Reserve(node.treeCount);
    for (std::size_t i = 0; i < node.treeCount; ++i) {
        const PropertyTreeDocument::Entry& entry = document.TreeAt(node, i);
        // Only one level is read: each sub-tree starts out pending on its own node and shares
        // ownership of the document.
        trees.AppendUnchecked(document.KeyString(entry), FromDocument(source_, entry.value));
    }
    leaves_ = std::move(leaves);
    propertyTrees_ = std::move(trees);
    holdsPathKeys_ = node.pathKeys;
    // Released last, since the document and node references above point into it. A null source_ is
    // also what marks the level as loaded.
    source_.reset();
}

void PropertyTree::DetachFromDocument() {
    if (!fromDocument_) return;
    if (source_) ReadLevelFromDocument();
    // Runs even when this level was loaded long ago, because sub-trees below may still be pending;
    // that is why fromDocument_ is kept apart from source_.
    for (std::size_t i = 0; i < propertyTrees_.Count(); ++i)
        if (const TreePtr& tree = propertyTrees_.ValueAt(i)) tree->DetachFromDocument();
    fromDocument_ = false;
}

void PropertyTree::RefuseTakenLeafKey(std::string_view key) {
    Exceptions::Throw(ArgumentException(DuplicatePropertyMessage(key)));
}

void PropertyTree::RefuseTakenTreeKey(std::string_view key) {
    Exceptions::Throw(ArgumentException(DuplicatePropertyTreeMessage(key)));
}

void PropertyTree::OnObjectChanged() { objectChanged_.Invoke(); }

void PropertyTree::NotifyChanged() {
    // A suppressed change is dropped, not queued; Update makes up for it with its single call at
    // the end.
    if (!disableEvents_) OnObjectChanged();
}

}  // namespace Halvoran

namespace Halvoran {

namespace {

// Being noreturn, this lets the members below with a result type do without a return statement.
[[noreturn]] void ContainersNotSupported() {
    throw NotSupportedException("Property trees do not hold data containers; use property trees instead.");
}

}  // namespace

const PropertyTree::ContainerMap& PropertyTree::Containers() const { ContainersNotSupported(); }
void PropertyTree::SetContainers(ContainerMap /*containers*/) { ContainersNotSupported(); }
bool PropertyTree::ContainsContainerKey(std::string_view /*key*/) const { ContainersNotSupported(); }
bool PropertyTree::AddContainer(std::string /*key*/, std::shared_ptr<Container> /*container*/) {
    ContainersNotSupported();
}
bool PropertyTree::RemoveContainer(std::string_view /*key*/) { ContainersNotSupported(); }
std::shared_ptr<PropertyTree::Container> PropertyTree::GetContainer(std::string_view /*key*/) const { ContainersNotSupported(); }

}  // namespace Halvoran
