/*
 * Turns the members a reader reports into a document's flat arrays. Members of the open levels
 * share one stack, members_, where each level remembers the mark at which its own part begins;
 * closing a level moves that part into entries_ and adds a node for it. Texts go into one string
 * and are referred to by offset. An object member passes the key check before its key or text is
 * stored, while array elements skip it. Levels must close from the inside out, since a sub-tree is
 * added by the index CloseLevel returned, and Finish comes last because it gives the document
 * away.
 */
#include "framework/properties/PropertyTreeDocument.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "framework/properties/PropertyTree.h"

namespace Halvoran {

namespace {

// Up to this many members a level's keys are compared one by one; a larger level keeps a set
// of each kind's keys.
constexpr std::size_t linearLevelLimit = 16;
// Keys up to this long are looked up among the recent ones before they are stored.
constexpr std::size_t shortKeyLimit = 32;
constexpr std::size_t recentKeySlots = 256;

// The cast keeps a byte above 0x7F from being sign-extended into the hash. The result is only a
// hint: equal hashes are still followed by a comparison of the keys.
std::size_t Fnv1a(std::string_view text) {
    std::size_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A position key written out, without allocating.
struct PositionText {
    explicit PositionText(std::uint32_t position) {
        length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, position).ptr - digits);
    }
    // The view points into this object, so it must be used or copied before the object goes away;
    // a temporary lasts to the end of its full expression.
    std::string_view View() const { return {digits, length}; }
    // Ten digits hold the largest 32-bit value, 4294967295; no terminator is written.
    char digits[10];
    std::size_t length;
};

// Uses bits 8 to 13 of the hash, while StoreKey picks its slot from the low 8 bits, so keys that
// share a slot can still differ here.
std::uint64_t KeyBit(std::size_t hash) { return std::uint64_t(1) << ((hash >> 8) & 63); }

// A position of 0x80000000 or more would overlap the flag bit and read back as a smaller one.
void CheckPosition(std::uint32_t position) {
    if (position >= PropertyTreeDocument::positionKeyFlag)
        throw std::length_error("A document's arrays are limited to 2 billion elements.");
}

}  // namespace

std::string PropertyTreeDocument::KeyString(const Entry& entry) const {
    if (HasPositionKey(entry)) return std::string(PositionText(PositionOf(entry)).View());
    return std::string(TextAt(entry.key));
}

void PropertyTreeDocument::AppendKey(std::string& out, const Entry& entry) const {
    if (HasPositionKey(entry))
        out += PositionText(PositionOf(entry)).View();
    else
        out += TextAt(entry.key);
}

// A member waiting for its level to close. The kind is kept beside the entry because Entry does
// not record it; later the place within the node tells it.
struct PropertyTreeDocument::Builder::Pending {
    Entry entry;
    bool tree;
};

struct PropertyTreeDocument::Builder::OpenState {
    // Index in members_ of the level's first member. For the innermost level, everything from here
    // to the end is its own.
    std::size_t mark;
    // Both kinds' keys, once the level has outgrown the one-by-one comparison.
    std::unique_ptr<std::unordered_set<std::string>> leafKeys;
    // Created together with leafKeys, so testing leafKeys alone is enough.
    std::unique_ptr<std::unordered_set<std::string>> treeKeys;
    // One bit per key hash of the level's keys: a key whose bit is clear is new, without a look
    // at the members. Positions are not hashed, so a level holding any is always looked through.
    std::uint64_t keyBits = 0;
    bool hasPositions = false;
    bool hasPathKeys = false;
};

PropertyTreeDocument::Builder::Builder(LeafMaker maker, std::size_t expectedSize)
    : document_(std::make_unique<PropertyTreeDocument>()), recentKeys_(recentKeySlots, 0) {
    document_->maker_ = maker;
    // First guesses from the shape of typical documents; Finish gives back what was not used.
    document_->texts_.reserve(expectedSize / 2);
    // An input of 48000 bytes reserves 4000 entries and 1000 nodes.
    document_->entries_.reserve(expectedSize / 12);
    document_->nodes_.reserve(expectedSize / 48);
    members_.reserve(64);
}

// Defined here because destroying the vectors needs Pending and OpenState complete, and the header
// only declares them.
PropertyTreeDocument::Builder::~Builder() = default;

std::uint32_t PropertyTreeDocument::Builder::StoreText(std::string_view text) {
    std::string& texts = document_->texts_;
    const std::size_t offset = texts.size();
    // Offsets stay below 0x80000000, which keeps positionKeyFlag clear in every text key. The 5 is
    // the longest length prefix.
    if (offset + text.size() + 5 > std::numeric_limits<std::uint32_t>::max() / 2)
        throw std::length_error("A document's texts are limited to 2 GB.");
    char prefix[5];
    std::size_t prefixLength = 0;
    std::size_t length = text.size();
    // Runs at least once, so an empty text still gets its length byte 0. A length of 300 becomes
    // 0xAC 0x02: the low seven bits 0x2C with the continuation bit, then 2.
    do {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        prefix[prefixLength++] = static_cast<char>(length ? low | 0x80 : low);
    } while (length);
    texts.append(prefix, prefixLength);
    texts.append(text.data(), text.size());
    return static_cast<std::uint32_t>(offset);
}

std::uint32_t PropertyTreeDocument::Builder::StoreKey(std::string_view key, std::size_t hash) {
    if (key.size() > shortKeyLimit) return StoreText(key);
    // A slot holds the offset plus one, since 0 marks an empty slot and offset 0 is a real text.
    // Another key falling into the same slot replaces it, which costs at most a second copy of a
    // text.
    std::uint32_t& slot = recentKeys_[hash % recentKeySlots];
    if (slot != 0 && SameKey(Entry{slot - 1, 0, 0}, key)) return slot - 1;
    const std::uint32_t offset = StoreText(key);
    slot = offset + 1;
    return offset;
}

void PropertyTreeDocument::Builder::OpenLevel() {
    open_.push_back({members_.size(), nullptr, nullptr, 0, false, false});
}

bool PropertyTreeDocument::Builder::SameKey(const Entry& entry, std::string_view key) const {
    if (HasPositionKey(entry)) return PositionText(PositionOf(entry)).View() == key;
    // The length byte first: most keys of a level differ in it or in their first letter.
    const auto* bytes = reinterpret_cast<const unsigned char*>(document_->texts_.data()) + entry.key;
    if (key.size() >= 0x80) return document_->TextAt(entry.key) == key;
    // A stored length of 128 or more has the high bit set in its first byte, so it cannot equal a
    // size below 0x80 and one byte decides.
    if (*bytes != key.size()) return false;
    // Short keys byte by byte: cheaper than a call for a few letters.
    for (std::size_t i = 0; i < key.size(); ++i)
        if (bytes[1 + i] != static_cast<unsigned char>(key[i])) return false;
    return true;
}

bool PropertyTreeDocument::Builder::MayHoldKey(const OpenState& level, std::size_t hash) {
    return level.hasPositions || (level.keyBits & KeyBit(hash)) != 0;
}

bool PropertyTreeDocument::Builder::HoldsKey(const OpenState& level, std::string_view key, bool inLeaves,
                                             bool inTrees) const {
    // The sets cover the whole level: IndexKeys fills them from the members so far and Push adds
    // the later ones.
    if (level.leafKeys) {
        const std::string text(key);
        return (inLeaves && level.leafKeys->count(text) != 0) || (inTrees && level.treeKeys->count(text) != 0);
    }
    for (std::size_t i = level.mark; i < members_.size(); ++i) {
        const Pending& member = members_[i];
        if ((member.tree ? inTrees : inLeaves) && SameKey(member.entry, key)) return true;
    }
    return false;
}

bool PropertyTreeDocument::Builder::PathHoldsKey(const OpenState& level, std::string_view path, bool tree) const {
    // The first segment names a sub-tree of the open level, the next ones sub-trees of finished
    // levels, as PropertyTree resolves a path.
    std::string_view head;
    std::string_view rest;
    PropertyTree::SplitPath(path, head, rest);
    for (std::size_t i = level.mark; i < members_.size(); ++i) {
        const Pending& member = members_[i];
        if (member.tree && SameKey(member.entry, head)) return NodeHoldsPath(document_->nodes_[member.entry.value], rest, tree);
    }
    return false;
}

// Walks one segment at a time through sub-trees, then looks for the last segment among the members
// of the requested kind. A segment without a sub-tree ends the walk with false.
bool PropertyTreeDocument::Builder::NodeHoldsPath(const Node& node, std::string_view path, bool tree) const {
    const auto find = [this](const Node& at, std::string_view key, bool inTrees) -> const Entry* {
        const std::size_t count = inTrees ? at.treeCount : at.leafCount;
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = inTrees ? document_->TreeAt(at, i) : document_->LeafAt(at, i);
            if (SameKey(entry, key)) return &entry;
        }
        return nullptr;
    };
    const Node* owner = &node;
    std::string_view head;
    std::string_view rest;
    std::string_view key = path;
    while (owner && PropertyTree::SplitPath(key, head, rest)) {
        const Entry* next = find(*owner, head, true);
        owner = next ? &document_->nodes_[next->value] : nullptr;
        key = rest;
    }
    return owner && find(*owner, key, tree);
}

bool PropertyTreeDocument::Builder::LiteralPathsClash(const OpenState& level, std::string_view key,
                                                      const Node& tree) const {
    if (!level.hasPathKeys) return false;
    const std::string_view separator = PropertyTree::ConfigTreeSeparatorChar;
    for (std::size_t i = level.mark; i < members_.size(); ++i) {
        const Pending& member = members_[i];
        // A position is not an offset into the texts, so it must not reach TextAt.
        if (HasPositionKey(member.entry)) continue;
        const std::string_view literal = document_->TextAt(member.entry.key);
        // The literal must continue after the key with the separator and at least one more
        // character; sharing the first letters is not enough.
        if (literal.size() <= key.size() + separator.size() || literal.substr(0, key.size()) != key ||
            literal.substr(key.size(), separator.size()) != separator)
            continue;
        // The kind is inverted: a literal leaf clashes with a sub-tree at the same path, and a
        // literal sub-tree with a leaf.
        if (NodeHoldsPath(tree, literal.substr(key.size() + separator.size()), !member.tree)) return true;
    }
    return false;
}

void PropertyTreeDocument::Builder::IndexKeys(OpenState& level) {
    // The sets are built once, when a level that already has 16 members is asked to admit another.
    if (members_.size() - level.mark < linearLevelLimit || level.leafKeys) return;
    level.leafKeys = std::make_unique<std::unordered_set<std::string>>();
    level.treeKeys = std::make_unique<std::unordered_set<std::string>>();
    for (std::size_t i = level.mark; i < members_.size(); ++i)
        (members_[i].tree ? *level.treeKeys : *level.leafKeys).insert(document_->KeyString(members_[i].entry));
}

void PropertyTreeDocument::Builder::Push(const Pending& member) {
    members_.push_back(member);
    // Only a level whose keys were checked keeps them: an array's positions never are.
    const OpenState& level = open_.back();
    if (level.leafKeys) (member.tree ? *level.treeKeys : *level.leafKeys).insert(document_->KeyString(member.entry));
}

bool PropertyTreeDocument::Builder::AdmitKey(OpenState& level, std::string_view key, std::size_t hash,
                                             const Node* tree) {
    IndexKeys(level);
    // A literal key clashes with a member of either kind; a key that is a path also with a node
    // of the other kind that the path reaches, and a sub-tree with the literal paths into it.
    const bool path = key.find(PropertyTree::ConfigTreeSeparatorChar) != std::string_view::npos;
    // The cheap bit test goes first and spares new keys the search. For a leaf the path is
    // searched for a sub-tree, for a sub-tree for a leaf.
    const bool taken = (MayHoldKey(level, hash) && HoldsKey(level, key, true, true)) ||
                       (path ? PathHoldsKey(level, key, !tree) : tree && LiteralPathsClash(level, key, *tree));
    // A refused key is not recorded, so LiteralPathsClash keeps its early exit while no path key
    // is in the level.
    level.hasPathKeys = level.hasPathKeys || (path && !taken);
    if (!taken) return true;
    if (tree)
        PropertyTree::RefuseTakenTreeKey(key);
    else
        PropertyTree::RefuseTakenLeafKey(key);
    return false;
}

void PropertyTreeDocument::Builder::PushMember(OpenState& level, std::uint32_t keyOffset, std::size_t hash,
                                               std::uint32_t value, std::uint8_t form, bool tree) {
    Push({{keyOffset, value, form}, tree});
    // Without this bit, MayHoldKey would report a later duplicate as new.
    level.keyBits |= KeyBit(hash);
}

bool PropertyTreeDocument::Builder::AddLeaf(std::string_view key, std::string_view text, std::uint8_t form) {
    OpenState& level = open_.back();
    const std::size_t hash = Fnv1a(key);
    // Checked before storing, so a refused leaf adds nothing to the texts.
    if (!AdmitKey(level, key, hash, nullptr)) return false;
    const std::uint32_t keyOffset = StoreKey(key, hash);
    PushMember(level, keyOffset, hash, StoreText(text), form, false);
    return true;
}

bool PropertyTreeDocument::Builder::AddTree(std::string_view key, NodeIndex tree) {
    OpenState& level = open_.back();
    const std::size_t hash = Fnv1a(key);
    if (!AdmitKey(level, key, hash, &document_->nodes_[tree])) return false;
    PushMember(level, StoreKey(key, hash), hash, tree, 0, true);
    return true;
}

void PropertyTreeDocument::Builder::AddElementLeaf(std::uint32_t position, std::string_view text, std::uint8_t form) {
    CheckPosition(position);
    Push({{position | positionKeyFlag, StoreText(text), form}, false});
    // Position keys set no bit in keyBits; this flag makes MayHoldKey send later object keys to
    // the full search.
    open_.back().hasPositions = true;
}

void PropertyTreeDocument::Builder::AddElementTree(std::uint32_t position, NodeIndex tree) {
    CheckPosition(position);
    Push({{position | positionKeyFlag, tree, 0}, true});
    open_.back().hasPositions = true;
}

// Two passes over the level's part of members_ put leaves before sub-trees while keeping reading
// order within each kind. Nested levels have already moved their entries out, so this level's
// entries end up contiguous. With 3 leaves and 2 sub-trees after 10 existing entries, first is 10,
// the leaves take 10 to 12 and the sub-trees 13 and 14.
PropertyTreeDocument::NodeIndex PropertyTreeDocument::Builder::CloseLevel(bool sequential) {
    const std::size_t mark = open_.back().mark;
    std::vector<Entry>& entries = document_->entries_;
    if (entries.size() + (members_.size() - mark) > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A document's members are limited to 4 billion.");
    Node node{static_cast<std::uint32_t>(entries.size()), 0, 0, sequential, open_.back().hasPathKeys};
    for (std::size_t i = mark; i < members_.size(); ++i)
        if (!members_[i].tree) entries.push_back(members_[i].entry);
    node.leafCount = static_cast<std::uint32_t>(entries.size() - node.first);
    for (std::size_t i = mark; i < members_.size(); ++i)
        if (members_[i].tree) entries.push_back(members_[i].entry);
    node.treeCount = static_cast<std::uint32_t>(entries.size() - node.first - node.leafCount);
    // Cuts the stack back to the enclosing level's members, so the caller can add the returned
    // index there.
    members_.resize(mark);
    open_.pop_back();
    document_->nodes_.push_back(node);
    return static_cast<NodeIndex>(document_->nodes_.size() - 1);
}

// Only the pending members go; texts already stored and nested levels already closed stay in the
// document, unreferenced by this level.
void PropertyTreeDocument::Builder::DropLevel() {
    members_.resize(open_.back().mark);
    open_.pop_back();
}

// Moves the document out, leaving document_ null, so no other method may be called afterwards.
std::shared_ptr<PropertyTree> PropertyTreeDocument::Builder::Finish(NodeIndex root) {
    document_->root_ = root;
    document_->texts_.shrink_to_fit();
    document_->entries_.shrink_to_fit();
    document_->nodes_.shrink_to_fit();
    return PropertyTree::FromDocument(std::shared_ptr<const PropertyTreeDocument>(std::move(document_)), root);
}

}  // namespace Halvoran
