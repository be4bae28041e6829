#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/properties/SmartProperty.h"

namespace Halvoran {

class PropertyTree;

// A whole document as a format's reader read it, kept in three flat arrays (levels, members,
// texts) instead of one heap object per value. The trees of a parsed document are made from
// it level by level, the first time code reaches a level (see PropertyTree): a document that is
// only walked, written back or dropped never pays for tree and leaf objects. Never changed once
// built; shared by the trees made from it until each has taken its own level over.
class PropertyTreeDocument {
public:
    using NodeIndex = std::uint32_t;
    using LeafMaker = std::shared_ptr<SmartProperty<std::string>> (*)(std::string text, std::uint8_t form);

    // One member of a level: a leaf (its text and the format's tag for how it was written) or a
    // sub-tree (its level). An array element's key is its position, kept as the number.
    struct Entry {
        std::uint32_t key;    // offset of the key's text in the texts, or the position | positionKeyFlag
        std::uint32_t value;  // a leaf's text offset, or a sub-tree's level
        std::uint8_t form;    // a leaf's tag; unused for a sub-tree
    };
    // A level's members lie side by side: its leaves, then its sub-trees, each in reading order.
    struct Node {
        std::uint32_t first;
        std::uint32_t leafCount;
        std::uint32_t treeCount;
        bool sequential;
        // Some key of the level holds the path separator.
        bool pathKeys;
    };
    static constexpr std::uint32_t positionKeyFlag = 0x8000'0000u;

    const Node& NodeAt(NodeIndex index) const { return nodes_[index]; }
    const Entry& LeafAt(const Node& node, std::size_t index) const { return entries_[node.first + index]; }
    const Entry& TreeAt(const Node& node, std::size_t index) const {
        return entries_[node.first + node.leafCount + index];
    }

    static bool HasPositionKey(const Entry& entry) { return (entry.key & positionKeyFlag) != 0; }
    static std::uint32_t PositionOf(const Entry& entry) { return entry.key & ~positionKeyFlag; }
    // The key's own text; empty for a position key (KeyString and AppendKey spell those).
    std::string_view KeyText(const Entry& entry) const {
        return HasPositionKey(entry) ? std::string_view() : TextAt(entry.key);
    }
    // The key as a tree stores it: a position in decimal.
    std::string KeyString(const Entry& entry) const;
    void AppendKey(std::string& out, const Entry& entry) const;
    std::string_view LeafText(const Entry& leaf) const { return TextAt(leaf.value); }

    // The maker of the leaf objects of the trees made from this document.
    LeafMaker Maker() const { return maker_; }
    // The level the reader returned: the document's own tree.
    NodeIndex Root() const { return root_; }

    class Builder;

private:
    friend class Builder;
    // Texts are stored with their length in front (seven bits a byte, low bits first).
    std::string_view TextAt(std::uint32_t offset) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(texts_.data()) + offset;
        std::size_t length = *bytes & 0x7F;
        for (unsigned shift = 7; *bytes++ & 0x80; shift += 7) length |= std::size_t(*bytes & 0x7F) << shift;
        return {reinterpret_cast<const char*>(bytes), length};
    }

    std::vector<Node> nodes_;
    std::vector<Entry> entries_;
    std::string texts_;
    LeafMaker maker_ = nullptr;
    NodeIndex root_ = 0;
};

// Builds a document from a reader's members, innermost level first: a nested level is closed
// before the member that holds it is added to the level around it. Object members are checked
// as PropertyTree's adds check them (a taken key, a key that is a path to a node of the other
// kind in a sibling sub-tree, earlier or later): a refused member goes to the error policy and
// is left out. Array elements keyed by their position are new by construction and unchecked.
class PropertyTreeDocument::Builder {
public:
    // expectedSize: the input's size, for a first guess of the room to reserve.
    Builder(LeafMaker maker, std::size_t expectedSize);
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // A new innermost level; members go to it until it is closed or dropped.
    void OpenLevel();
    // False when the member was refused (the error policy did not throw).
    bool AddLeaf(std::string_view key, std::string_view text, std::uint8_t form);
    bool AddTree(std::string_view key, NodeIndex tree);
    void AddElementLeaf(std::uint32_t position, std::string_view text, std::uint8_t form);
    void AddElementTree(std::uint32_t position, NodeIndex tree);
    // Ends the innermost level and gives its index.
    NodeIndex CloseLevel(bool sequential);
    // Ends the innermost level and forgets its members (a reader that found the level stands for
    // something else).
    void DropLevel();

    // The finished document's tree at the root level. The builder is spent.
    std::shared_ptr<PropertyTree> Finish(NodeIndex root);

private:
    struct Pending;
    struct OpenState;
    std::uint32_t StoreText(std::string_view text);
    // Keys repeat from one record to the next: a short key met a moment ago is stored once.
    std::uint32_t StoreKey(std::string_view key, std::size_t hash);
    bool SameKey(const Entry& entry, std::string_view key) const;
    // False when no member of the open level can have a key of this hash.
    static bool MayHoldKey(const OpenState& level, std::size_t hash);
    // Whether a member of the open level, of either kind asked for, has the literal key.
    bool HoldsKey(const OpenState& level, std::string_view key, bool inLeaves, bool inTrees) const;
    bool PathHoldsKey(const OpenState& level, std::string_view path, bool tree) const;
    // Whether the path leads, from the finished level, to a member of the kind.
    bool NodeHoldsPath(const Node& node, std::string_view path, bool tree) const;
    // Whether an earlier literal key "key/..." of the open level names, through the path, a
    // node of the other kind in the sub-tree about to be added under key.
    bool LiteralPathsClash(const OpenState& level, std::string_view key, const Node& tree) const;
    void Push(const Pending& member);
    // Whether an object member may take the key (tree: the finished level of a sub-tree member,
    // null for a leaf); a refused one goes to the error policy as the tree's own adds refuse it.
    bool AdmitKey(OpenState& level, std::string_view key, std::size_t hash, const Node* tree);
    void PushMember(OpenState& level, std::uint32_t keyOffset, std::size_t hash, std::uint32_t value,
                    std::uint8_t form, bool tree);
    // Gives a level that has outgrown comparing keys one by one its sets of keys.
    void IndexKeys(OpenState& level);

    std::unique_ptr<PropertyTreeDocument> document_;
    std::vector<Pending> members_;
    std::vector<OpenState> open_;
    std::vector<std::uint32_t> recentKeys_;
};

}  // namespace Halvoran
