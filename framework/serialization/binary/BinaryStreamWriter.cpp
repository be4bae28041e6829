/*
 * Turns a graph of elements into one byte sequence: a table of names, a table of type names, then
 * the element tree that refers to both by index. Write encodes the tree into a separate buffer
 * first, and WriteElement recurses through it while NameIndex and TypeIndex fill the tables on
 * first use. The finished tables are then put in front of that buffer. Simple values go through
 * WriteSimpleValue, whose layout depends only on the value's type. An element that cannot be
 * encoded ends the write with an exception, so no partial result is returned.
 */
#include "framework/serialization/binary/BinaryStreamWriter.h"

#include <limits>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"

namespace Halvoran::Serialization::Binary {

using Reflection::TypeKind;

// A code that has no form with an id comes back unchanged. WriteElement relies on this to tell
// whether an id can follow the type index.
BinaryElementCode WithIdCode(BinaryElementCode code) {
    switch (code) {
        case BinaryElementCode::Collection: return BinaryElementCode::CollectionWithId;
        case BinaryElementCode::Object: return BinaryElementCode::ObjectWithId;
        case BinaryElementCode::Dictionary: return BinaryElementCode::DictionaryWithId;
        case BinaryElementCode::MultiDimensionalArray: return BinaryElementCode::MultiDimensionalArrayWithId;
        case BinaryElementCode::SingleDimensionalArray: return BinaryElementCode::SingleDimensionalArrayWithId;
        default: return code;
    }
}

// The inverse of WithIdCode; codes that are already plain pass through, so it can be applied to
// either form.
BinaryElementCode PlainCode(BinaryElementCode code) {
    switch (code) {
        case BinaryElementCode::CollectionWithId: return BinaryElementCode::Collection;
        case BinaryElementCode::ObjectWithId: return BinaryElementCode::Object;
        case BinaryElementCode::DictionaryWithId: return BinaryElementCode::Dictionary;
        case BinaryElementCode::MultiDimensionalArrayWithId: return BinaryElementCode::MultiDimensionalArray;
        case BinaryElementCode::SingleDimensionalArrayWithId: return BinaryElementCode::SingleDimensionalArray;
        default: return code;
    }
}

namespace {

std::int32_t ToCount(std::size_t count) { return ToStreamCount(count); }

// Scalars hold integers widened to 64 bits and floating-point numbers as double, so T is narrowed
// from the wide alternative: an Int16 of 5 is found as an int64 5 and cast back.
template <typename T>
T As(const Reflection::ScalarValue& value) {
    // bool and char16_t count as integral types in C++ but are looked up as alternatives of their
    // own, so they must be kept out of this branch.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) {
        if (auto i = std::get_if<std::int64_t>(&value)) return static_cast<T>(*i);
        if (auto u = std::get_if<std::uint64_t>(&value)) return static_cast<T>(*u);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto d = std::get_if<double>(&value)) return static_cast<T>(*d);
    } else {
        if (auto v = std::get_if<T>(&value)) return *v;
    }
    throw InvalidCastException("A simple value does not hold a value of its type.");
}

}  // namespace

// Counts are stored as signed 32-bit numbers: 2147483647 passes, 2147483648 throws before the cast
// could turn it negative.
std::int32_t ToStreamCount(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw ArgumentOutOfRangeException("count", "More than 2147483647 items cannot be stored.");
    }
    return static_cast<std::int32_t>(count);
}

Bytes BinaryStreamWriter::Write(const BinaryGraph& graph) {
    graph_ = &graph;
    // Indexes belong to one stream, so the lists and their lookup maps are emptied together.
    // Clearing only one of a pair would hand out indexes that do not match the table positions.
    names_.clear();
    nameIndexes_.clear();
    types_.clear();
    typeIndexes_.clear();

    // The tables come first but list names and types in the order the elements use them, so
    // the elements are written first.
    Bytes body;
    ByteWriter bodyWriter(body);
    WriteElement(graph.root, bodyWriter);

    Bytes bytes;
    // Room for the body plus a rough 64 bytes per table entry, to limit reallocation: a body of
    // 1000 bytes with 6 names and 4 types reserves 1640. The buffer may still grow past that.
    bytes.reserve(body.size() + 64 * (names_.size() + types_.size()));
    ByteWriter out(bytes);
    out.CompactNumber(ToCount(names_.size()));
    for (const std::string* name : names_) out.CompactString(*name);
    out.CompactNumber(ToCount(types_.size()));
    for (const Reflection::TypeInfo* type : types_) out.CompactString(converter_.ConvertToTypeName(type));
    out.Raw(body.data(), body.size());
    graph_ = nullptr;
    return bytes;
}

std::int32_t BinaryStreamWriter::NameIndex(const std::string& name) {
    // The list's size before insertion is the new entry's position, so the third distinct name
    // gets index 2. For a known name try_emplace changes nothing and the earlier index is
    // returned.
    auto [it, added] = nameIndexes_.try_emplace(name, ToCount(names_.size()));
    // The list points at the key stored in the map, not at the caller's string, so entries must
    // not be erased from the map while names_ is in use.
    if (added) names_.push_back(&it->first);
    return it->second;
}

std::int32_t BinaryStreamWriter::TypeIndex(const Reflection::TypeInfo* type) {
    // Types are told apart by pointer, and null is a key like any other: it takes one table entry
    // and reaches the converter as null.
    auto [it, added] = typeIndexes_.try_emplace(type, ToCount(types_.size()));
    if (added) types_.push_back(type);
    return it->second;
}

void BinaryStreamWriter::WriteElements(const std::vector<BinaryElement>& elements, ByteWriter& out) {
    out.CompactNumber(ToCount(elements.size()));
    for (const BinaryElement& element : elements) WriteElement(element, out);
}

void BinaryStreamWriter::WriteElement(const BinaryElement& element, ByteWriter& out) {
    const BinaryElementCode plain = PlainCode(element.code);
    // The id is written only when something in the graph refers to this element. The code is first
    // reduced to its plain form, so an id form already set on the element does not decide it. A
    // reference element has no id form, so its id is written once, in its own case below.
    const bool withId = graph_->IsReferenced(element.referenceId) && WithIdCode(plain) != plain;
    out.Byte(static_cast<std::uint8_t>(withId ? WithIdCode(plain) : plain));
    out.CompactNumber(NameIndex(element.name));
    out.CompactNumber(TypeIndex(element.type));
    if (withId) out.CompactNumber(element.referenceId);

    switch (plain) {
        case BinaryElementCode::None:
            return;
        case BinaryElementCode::Reference:
            out.CompactNumber(element.referenceId);
            return;
        case BinaryElementCode::SimpleValue:
            if (!element.simpleType) throw InvalidOperationException("A simple value element needs the value's type.");
            // Both the scalar and the byte buffer are handed over; the type decides which is used,
            // and only byte arrays take the buffer.
            WriteSimpleValue(*element.simpleType, element.simple, element.bytes.data(), element.bytes.size(), out);
            return;
        case BinaryElementCode::Object:
            WriteElements(element.members, out);
            return;
        case BinaryElementCode::Collection:
            out.CompactNumber(TypeIndex(element.elementType));
            // Members precede items, each list with its own count, so an empty list still writes a
            // zero.
            WriteElements(element.members, out);
            WriteElements(element.items, out);
            return;
        case BinaryElementCode::Dictionary: {
            out.CompactNumber(TypeIndex(element.elementType));
            out.CompactNumber(TypeIndex(element.valueType));
            WriteElements(element.members, out);
            if (element.items.size() % 2 != 0) {
                throw InvalidOperationException("A dictionary element needs a value for every key.");
            }
            // Items hold keys and values in turn, and the count is of pairs: 6 items write 3,
            // followed by six elements.
            out.CompactNumber(ToCount(element.items.size() / 2));
            for (const BinaryElement& entryPart : element.items) WriteElement(entryPart, out);
            return;
        }
        case BinaryElementCode::SingleDimensionalArray:
            out.CompactNumber(TypeIndex(element.elementType));
            out.CompactNumber(element.lowerBound);
            WriteElements(element.items, out);
            return;
        case BinaryElementCode::MultiDimensionalArray: {
            out.CompactNumber(TypeIndex(element.elementType));
            out.CompactNumber(ToCount(element.dimensions.size()));
            for (const auto& dimension : element.dimensions) {
                out.CompactNumber(dimension.length);
                out.CompactNumber(dimension.lowerBound);
            }
            // Checked before the loop, which indexes both lists with the same i.
            if (element.itemIndexes.size() != element.items.size()) {
                throw InvalidOperationException("A multi-dimensional array element needs an index list per item.");
            }
            out.CompactNumber(ToCount(element.items.size()));
            for (std::size_t i = 0; i < element.items.size(); ++i) {
                // Each item carries its own position: one at [1, 2] writes 2, 1, 2 and then the
                // element.
                out.CompactNumber(ToCount(element.itemIndexes[i].size()));
                for (std::int32_t index : element.itemIndexes[i]) out.CompactNumber(index);
                WriteElement(element.items[i], out);
            }
            return;
        }
        default:
            throw InvalidOperationException(
                Text::FormatWith("Invalid element code {0}.", static_cast<int>(element.code)));
    }
}

void WriteSimpleValue(const Reflection::TypeInfo& typeInfo, const Reflection::ScalarValue& value,
                      const std::uint8_t* bytes, std::size_t byteCount, ByteWriter& out) {
    const Reflection::TypeInfo* type = &typeInfo;
    // The presence byte: a none value is written as a none element instead.
    out.Byte(1);
    // Fixed-size values carry no length, so a reader must know the type to find where the value
    // ends. Only text and byte arrays state their size.
    switch (type->Kind()) {
        case TypeKind::String: out.LengthPrefixedText(As<std::string>(value)); return;
        case TypeKind::Boolean: out.Byte(As<bool>(value) ? 1 : 0); return;
        case TypeKind::SByte: out.LittleEndian(As<std::int8_t>(value)); return;
        case TypeKind::Byte: out.LittleEndian(As<std::uint8_t>(value)); return;
        case TypeKind::Char: out.LittleEndian(static_cast<std::uint16_t>(As<char16_t>(value))); return;
        case TypeKind::Int16: out.LittleEndian(As<std::int16_t>(value)); return;
        case TypeKind::UInt16: out.LittleEndian(As<std::uint16_t>(value)); return;
        case TypeKind::Int32: out.LittleEndian(As<std::int32_t>(value)); return;
        case TypeKind::UInt32: out.LittleEndian(As<std::uint32_t>(value)); return;
        case TypeKind::Int64: out.LittleEndian(As<std::int64_t>(value)); return;
        case TypeKind::UInt64: out.LittleEndian(As<std::uint64_t>(value)); return;
        case TypeKind::Single: out.LittleEndian(As<float>(value)); return;
        case TypeKind::Double: out.LittleEndian(As<double>(value)); return;
        // Enums take four bytes, as an Int32 does.
        case TypeKind::Enum: out.LittleEndian(As<std::int32_t>(value)); return;
        case TypeKind::DateTime: out.LittleEndian(As<DateTime>(value).Ticks()); return;
        case TypeKind::TimeSpan: out.LittleEndian(As<TimeSpan>(value).Ticks()); return;
        case TypeKind::Decimal: {
            const auto number = As<Decimal>(value);
            // Four parts in a fixed order, flags last; a reader must take them in the same order.
            out.LittleEndian(number.Low());
            out.LittleEndian(number.Mid());
            out.LittleEndian(number.High());
            out.LittleEndian(number.Flags());
            return;
        }
        case TypeKind::Guid: {
            const Guid::Bytes guid = As<Guid>(value).ToByteArray();
            out.Raw(guid.data(), guid.size());
            return;
        }
        case TypeKind::TypeObject: {
            // The type's own name, not the converter's: the platform writes type objects apart
            // from the types table.
            const Reflection::TypeInfo* named = As<Reflection::TypeObject>(value).type;
            if (!named) throw InvalidOperationException("A type object that names no type is written as none.");
            out.LengthPrefixedText(named->QualifiedName());
            return;
        }
        case TypeKind::List:
            // A byte array is the one list stored as a simple value; any other list falls through
            // to the exception.
            if (type->IsByteArray()) {
                out.CompactNumber(ToCount(byteCount));
                // An empty array is just its zero count, and the buffer pointer, which may be null
                // then, is not used.
                if (byteCount) out.Raw(bytes, byteCount);
                return;
            }
            [[fallthrough]];
        default:
            throw InvalidOperationException(Text::FormatWith("Unknown simple type: {0}", type->FullName()));
    }
}

}  // namespace Halvoran::Serialization::Binary
