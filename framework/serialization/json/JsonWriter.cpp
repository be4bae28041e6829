#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/properties/PropertyTreeDocument.h"
#include "framework/serialization/json/JsonEscape.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/JsonProperty.h"

namespace Halvoran::Serialization::Json {

namespace {

using Document = PropertyTreeDocument;

// Sub-trees and made leaves are objects of their own, spread over the heap: asking for the ones
// a few entries ahead hides most of the wait for them.
constexpr std::size_t lookAhead = 4;
// The buffer a reached tree's text starts in.
constexpr std::size_t firstRoom = 4096;

// The reader's leaves carry the kind of JSON value as their tag; any other format's leaves
// are written as strings.
bool WritesJsonForms(PropertyTree::LeafMaker maker) { return maker == &JsonProperty::FromPlainEntry; }

bool IsPlainFormQuoted(std::uint8_t form, bool jsonForms) {
    return !jsonForms || JsonProperty::TypeOfPlainForm(form) == JsonObjectType::String;
}

// Whether the leaf at the index is written in quotes. Plain entries are told by their tag,
// without making their leaf objects.
bool IsQuoted(const PropertyTree::PropertyView& properties, std::size_t index, bool jsonForms) {
    const PropertyTree::Leaf* leaf = properties.MadeLeafAt(index);
    if (!leaf) return IsPlainFormQuoted(properties.FormAt(index), jsonForms);
    // Typed leaves of the reader carry their own form; plain leaves of code are strings.
    // The exact type is checked first: it is the common case and far cheaper than a cast.
    const auto* typed = typeid(*leaf) == typeid(JsonProperty) ? static_cast<const JsonProperty*>(leaf)
                                                              : dynamic_cast<const JsonProperty*>(leaf);
    return !typed || typed->EnquoteValue();
}

std::size_t DecimalLength(std::uint32_t value) {
    std::size_t length = 1;
    for (; value >= 10; value /= 10) ++length;
    return length;
}

std::size_t KeyLength(const Document& document, const Document::Entry& entry) {
    return Document::HasPositionKey(entry) ? DecimalLength(Document::PositionOf(entry))
                                           : document.KeyText(entry).size();
}

// The size of the brackets, commas and, for an object, each key's quotes and colon.
std::size_t FrameSize(std::size_t entries, bool sequential) {
    return 2 + (entries == 0 ? 0 : entries - 1) + (sequential ? 0 : 3 * entries);
}

// The text being written. Appending to a string pays for a call, a size update and a new
// terminator per piece, and a document is mostly pieces of a few bytes: the buffer is sized
// ahead instead and grown only when a piece would not fit.
//
// The pieces go to the thread's scratch buffer, kept from the last text written: a fresh buffer
// for a large text pays for growing and for its pages again on every write. The text is handed
// out as an exact copy; a text too large to keep the buffer for is handed out in it.
class Output {
public:
    explicit Output(std::size_t expectedSize) : text_(std::exchange(scratch, std::string())) {
        if (text_.size() < expectedSize) text_.resize(expectedSize);
        data_ = text_.data();
        capacity_ = text_.size();
    }
    ~Output() {
        // A nested writer (none today) would have taken an empty scratch: the larger one stays.
        if (text_.size() <= retainedScratch && text_.size() > scratch.size()) scratch = std::move(text_);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Put(char c) {
        Room(1);
        data_[length_++] = c;
    }
    void Put(std::string_view piece) {
        Room(piece.size());
        std::memcpy(data_ + length_, piece.data(), piece.size());
        length_ += piece.size();
    }
    void PutEscaped(std::string_view piece) {
        // A long text would make the buffer grow by its worst case: it is escaped aside.
        if (piece.size() > longPiece) {
            std::string escaped;
            Detail::AppendEscaped(escaped, piece);
            return Put(escaped);
        }
        Room(maxEscapeGrowth * piece.size());
        length_ = static_cast<std::size_t>(Detail::WriteEscaped(data_ + length_, piece) - data_);
    }
    void PutQuoted(std::string_view text) {
        Put('"');
        PutEscaped(text);
        Put('"');
    }
    void PutObjectKey(std::string_view key) {
        Put('"');
        PutEscaped(key);
        Put(std::string_view("\":", 2));
    }
    // A document's keys repeat from one record to the next and are stored once each: whether
    // one needs escaping is remembered by its document and place there. Position keys are decimal
    // digits: nothing to escape.
    void PutObjectKey(const Document& document, const Document::Entry& entry) {
        if (Document::HasPositionKey(entry)) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, Document::PositionOf(entry)).ptr;
            Put('"');
            Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
            Put(std::string_view("\":", 2));
            return;
        }
        const std::string_view key = document.KeyText(entry);
        PlainKey& known = plainKeys_[entry.key % plainKeySlots];
        if (known.offset != entry.key || known.document != &document) {
            known.document = &document;
            known.offset = entry.key;
            known.plain = Detail::NeedsNoEscape(key);
        }
        if (!known.plain) return PutObjectKey(key);
        Room(key.size() + 3);
        data_[length_] = '"';
        std::memcpy(data_ + length_ + 1, key.data(), key.size());
        length_ += key.size() + 3;
        data_[length_ - 2] = '"';
        data_[length_ - 1] = ':';
    }

    std::string Take() {
        if (text_.size() <= retainedScratch) return std::string(data_, length_);
        text_.resize(length_);
        return std::move(text_);
    }

private:
    static constexpr std::size_t maxEscapeGrowth = 6;
    static constexpr std::size_t retainedScratch = 4u << 20;
    static thread_local std::string scratch;
    static constexpr std::size_t longPiece = 4096;
    static constexpr std::size_t plainKeySlots = 64;

    // A written tree may hold pending trees of several documents (a document's root stays
    // pending when it is added to another tree).
    struct PlainKey {
        const Document* document = nullptr;
        std::uint32_t offset = 0;
        bool plain = false;
    };

    void Room(std::size_t count) {
        if (capacity_ - length_ < count) Grow(count);
    }
    [[gnu::noinline]] void Grow(std::size_t count) {
        text_.resize(std::max(capacity_ * 2, length_ + count));
        data_ = text_.data();
        capacity_ = text_.size();
    }

    std::string text_;
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
    PlainKey plainKeys_[plainKeySlots];
};

thread_local std::string Output::scratch;

// A level keeps its leaves apart from its sub-trees. An object's members are written leaves
// first, each kind in its order; an array's are written in the order of their positions, so that
// [1,{"a":2},3] is written back as it was read. A key that is no position goes after the rest.
constexpr std::uint64_t noPosition = ~std::uint64_t(0);

std::uint64_t PositionOf(std::string_view key) {
    std::uint64_t position = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), position);
    return error == std::errc() && end == key.data() + key.size() && !key.empty() ? position : noPosition;
}

std::uint64_t PositionOf(const Document& document, const Document::Entry& entry) {
    return Document::HasPositionKey(entry) ? Document::PositionOf(entry) : PositionOf(document.KeyText(entry));
}

template <typename LeafPosition, typename TreePosition, typename PutLeaf, typename PutTree>
void WriteMembers(std::size_t leafCount, std::size_t treeCount, bool sequential, LeafPosition leafPosition,
                  TreePosition treePosition, PutLeaf putLeaf, PutTree putTree, Output& out) {
    // Most arrays hold one kind only: then nothing needs comparing.
    const bool merge = sequential && leafCount != 0 && treeCount != 0;
    std::size_t leaf = 0;
    std::size_t tree = 0;
    while (leaf < leafCount || tree < treeCount) {
        if (leaf + tree != 0) out.Put(',');
        const bool leafNext =
            tree == treeCount || (leaf < leafCount && (!merge || leafPosition(leaf) <= treePosition(tree)));
        if (leafNext)
            putLeaf(leaf++);
        else
            putTree(tree++);
    }
}

// A tree that was never reached is measured and written from its document's level, so that
// writing it makes no tree or leaf objects; its levels below are read the same way. Only the
// level's own layout flag comes from the tree, since code may have set it without reaching.

// The written length without escapes, reserved at once so that a large document is not copied
// over again while its buffer grows. Only the entries' sizes and forms are read, never their
// text.
std::size_t MeasureLevel(const Document& document, Document::NodeIndex index, bool sequential, bool jsonForms) {
    const Document::Node& node = document.NodeAt(index);
    std::size_t size = FrameSize(std::size_t(node.leafCount) + node.treeCount, sequential);
    for (std::size_t i = 0; i < node.leafCount; ++i) {
        const Document::Entry& leaf = document.LeafAt(node, i);
        if (!sequential) size += KeyLength(document, leaf);
        size += document.LeafText(leaf).size() + (IsPlainFormQuoted(leaf.form, jsonForms) ? 2 : 0);
    }
    for (std::size_t i = 0; i < node.treeCount; ++i) {
        const Document::Entry& entry = document.TreeAt(node, i);
        if (!sequential) size += KeyLength(document, entry);
        size += MeasureLevel(document, entry.value, document.NodeAt(entry.value).sequential, jsonForms);
    }
    return size;
}

void WriteLevel(const Document& document, Document::NodeIndex index, bool sequential, bool jsonForms,
                Output& out) {
    const Document::Node& node = document.NodeAt(index);
    out.Put(sequential ? '[' : '{');
    WriteMembers(
        node.leafCount, node.treeCount, sequential,
        [&](std::size_t i) { return PositionOf(document, document.LeafAt(node, i)); },
        [&](std::size_t i) { return PositionOf(document, document.TreeAt(node, i)); },
        [&](std::size_t i) {
            const Document::Entry& leaf = document.LeafAt(node, i);
            if (!sequential) out.PutObjectKey(document, leaf);
            const std::string_view text = document.LeafText(leaf);
            if (IsPlainFormQuoted(leaf.form, jsonForms))
                out.PutQuoted(text);
            else
                out.Put(text);
        },
        [&](std::size_t i) {
            const Document::Entry& entry = document.TreeAt(node, i);
            if (!sequential) out.PutObjectKey(document, entry);
            WriteLevel(document, entry.value, document.NodeAt(entry.value).sequential, jsonForms, out);
        },
        out);
    out.Put(sequential ? ']' : '}');
}

void WriteTree(const PropertyTree& tree, Output& out) {
    if (const Document* document = tree.PendingDocument())
        return WriteLevel(*document, tree.PendingNode(), tree.HasSequentialLayout(),
                          WritesJsonForms(document->Maker()), out);
    const bool sequential = tree.HasSequentialLayout();
    out.Put(sequential ? '[' : '{');
    const PropertyTree::PropertyView properties = tree.Properties();
    // Plain entries are written from their tag, without making their leaf objects.
    const bool jsonForms = WritesJsonForms(tree.PlainLeafMaker());
    const std::size_t leafCount = properties.Count();
    const auto& trees = tree.PropertyTrees();
    const auto entries = trees.begin();
    const std::size_t treeCount = trees.Count();
    WriteMembers(
        leafCount, treeCount, sequential, [&](std::size_t index) { return PositionOf(properties.KeyAt(index)); },
        [&](std::size_t index) { return PositionOf(entries[index].first); },
        [&](std::size_t index) {
            if (index + lookAhead < leafCount) __builtin_prefetch(properties.MadeLeafAt(index + lookAhead));
            if (!sequential) out.PutObjectKey(properties.KeyAt(index));
            const std::string& text = properties.TextAt(index);
            if (IsQuoted(properties, index, jsonForms))
                out.PutQuoted(text);
            else
                out.Put(text);
        },
        [&](std::size_t index) {
            if (index + lookAhead < treeCount) __builtin_prefetch(entries[index + lookAhead].second.get());
            const auto& [key, subTree] = entries[index];
            if (!sequential) out.PutObjectKey(key);
            if (subTree)
                WriteTree(*subTree, out);
            else
                out.Put(std::string_view("null", 4));
        },
        out);
    out.Put(sequential ? ']' : '}');
}

}  // namespace

std::string JsonParser::GetJsonFromPropertyTree(const PropertyTree& tree) {
    // A tree nobody reached is measured from its document, which lies in a few arrays, and its
    // room taken at once (with some to spare for escapes). A reached tree's objects lie spread
    // over the heap: walking them twice costs more than letting the buffer grow.
    std::size_t room = firstRoom;
    if (const Document* document = tree.PendingDocument()) {
        const std::size_t unescapedSize =
            MeasureLevel(*document, tree.PendingNode(), tree.HasSequentialLayout(), WritesJsonForms(document->Maker()));
        room = unescapedSize + unescapedSize / 16 + 64;
    }
    Output out(room);
    WriteTree(tree, out);
    return out.Take();
}

std::string JsonParser::GetJsonFromPropertyTree(const std::shared_ptr<PropertyTree>& tree) {
    if (!tree) throw ArgumentNullException("tree");
    return GetJsonFromPropertyTree(*tree);
}

std::string JsonParser::GetJsonFromContainer(const std::shared_ptr<PropertyTree>& tree) {
    return GetJsonFromPropertyTree(tree);
}

}  // namespace Halvoran::Serialization::Json
