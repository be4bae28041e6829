/*
 * Walks the graph recursively and appends its elements to one buffer: Write resets the state,
 * WriteValue picks the form for one place, and WriteComplex writes objects and containers, calling
 * WriteValue for what they hold. Headers refer to names and types by index, so the tables fill as
 * a side effect of the walk, and the order of the NameIndex and TypeIndex calls decides the bytes.
 * Targets of pointers are looked up in the identity table, where a second meeting flags the header
 * noted at the first. Assemble has to run last, since it needs the finished tables and flags.
 */
#include "framework/serialization/binary/BinaryDirectWriter.h"

#include <algorithm>
#include <limits>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/serialization/StorableClass.h"
#include "framework/serialization/binary/BinaryMemberTreeBuilder.h"
#include "framework/serialization/binary/BinaryStreamWriter.h"

namespace Halvoran::Serialization::Binary {

using Reflection::FieldInfo;
using Reflection::TypeInfo;
using Reflection::TypeKind;

namespace {

constexpr std::string_view rootName = "Root";

}  // namespace

// Linear probing: gives the slot that holds the pair, or the free slot where it would go. The mask
// works as a modulo only because the size is a power of two (64, then doubled), and the loop is
// sure to end only because Add keeps at least half of the slots free. The array must not be empty.
// The type belongs to the key because an object and its first member can share an address.
std::size_t BinaryDirectWriter::IdentityTable::SlotOf(const void* object, const TypeInfo* type) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = ObjectIdentityHash{}({object, type}) & mask;
    while (slots_[slot].object && (slots_[slot].object != object || slots_[slot].type != type)) slot = (slot + 1) & mask;
    return slot;
}

// The pointer leads into the slot array, so it must be used before the next Add or Clear, either
// of which may replace or empty the slots.
std::size_t* BinaryDirectWriter::IdentityTable::Find(const void* object, const TypeInfo* type) {
    if (slots_.empty()) return nullptr;
    Slot& slot = slots_[SlotOf(object, type)];
    return slot.object ? &slot.value : nullptr;
}

// Above 65536 slots the array is released and Add starts again from 64. Up to that size every slot
// is overwritten, so the cost follows the size of the array, not the number of entries.
void BinaryDirectWriter::IdentityTable::Clear() {
    // The slots of a usual graph are kept (emptied) for the next write.
    if (slots_.size() > retainedSlots)
        std::vector<Slot>().swap(slots_);
    else
        std::fill(slots_.begin(), slots_.end(), Slot{});
    count_ = 0;
}

void BinaryDirectWriter::IdentityTable::Add(const void* object, const TypeInfo* type, std::size_t value) {
    // At most half full, so that probe runs stay short.
    if ((count_ + 1) * 2 > slots_.size()) {
        // Every entry is placed anew, since the mask changes with the size. With 64 slots the 32nd
        // entry still fits (64 is not more than 64), while the 33rd gives 66 and doubles the array
        // to 128.
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (const Slot& entry : old) {
            if (entry.object) slots_[SlotOf(entry.object, entry.type)] = entry;
        }
    }
    slots_[SlotOf(object, type)] = Slot{object, type, value};
    ++count_;
}

Bytes BinaryDirectWriter::Write(const TypeInfo& type, const void* value) {
    // The state is reset at the start, so whatever a write that threw left behind is gone before
    // the next walk. The name caches hold indexes into names_ and must be cleared together with
    // it.
    body_.clear();
    lastId_ = 0;
    names_.clear();
    nameIndexes_.clear();
    types_.clear();
    typeIndexes_.clear();
    sharedHeaders_.clear();
    shared_.Clear();
    nameIndexesByAddress_.clear();
    emptyNameIndex_ = -1;
    if (value)
        WriteValue(rootName, nullptr, type, value, 0);
    else
        WriteHeader(BinaryElementCode::None, rootName, nullptr);
    Bytes bytes = Assemble();
    // The room of a usual container is kept for the next write; that of an unusually large one
    // is given back.
    if (body_.capacity() > retainedBodyBytes) Bytes().swap(body_);
    return bytes;
}

std::int32_t BinaryDirectWriter::NextId() {
    // Checked before the increment, which would otherwise overflow a signed integer; 2147483647 is
    // the last id given out.
    if (lastId_ == std::numeric_limits<std::int32_t>::max()) {
        throw InvalidOperationException("The object graph holds too many objects to be serialized.");
    }
    return ++lastId_;
}

// The address alone is the key, so during one write an address must stand for the same text each
// time. An empty view may have a null address or one that a longer name also starts at, so it is
// kept out of the map. Equal texts at two addresses still get one index, because both go through
// NameIndexByText.
std::int32_t BinaryDirectWriter::NameIndex(std::string_view name) {
    if (name.empty()) {
        if (emptyNameIndex_ < 0) emptyNameIndex_ = NameIndexByText(name);
        return emptyNameIndex_;
    }
    auto [known, added] = nameIndexesByAddress_.try_emplace(name.data(), 0);
    if (added) known->second = NameIndexByText(name);
    return known->second;
}

std::int32_t BinaryDirectWriter::NameIndexByText(std::string_view name) {
    auto [it, added] = nameIndexes_.try_emplace(name, 0);
    if (added) {
        it->second = ToStreamCount(names_.size());
        names_.push_back(name);
    }
    return it->second;
}

// Null is a key like any other: it takes a table entry at its first use, and Assemble hands it to
// the converter with the rest.
std::int32_t BinaryDirectWriter::TypeIndex(const TypeInfo* type) {
    auto [it, added] = typeIndexes_.try_emplace(type, 0);
    if (added) {
        it->second = ToStreamCount(types_.size());
        types_.push_back(type);
    }
    return it->second;
}

void BinaryDirectWriter::WriteHeader(BinaryElementCode code, std::string_view name, const TypeInfo* type) {
    out_.Byte(static_cast<std::uint8_t>(code));
    out_.CompactNumber(NameIndex(name));
    out_.CompactNumber(TypeIndex(type));
}

// The value is the address of the place, not of what a pointer there leads to; Pointee follows it
// and reports the type found. The root has depth 0, so a depth equal to MaxDepth is still
// accepted.
void BinaryDirectWriter::WriteValue(std::string_view name, const TypeInfo* expected, const TypeInfo& placeType,
                                    const void* value, int depth) {
    if (depth > MaxDepth) {
        throw InvalidOperationException(
            Text::FormatWith("The object graph is nested deeper than {0} levels and cannot be serialized.", MaxDepth));
    }
    switch (placeType.Kind()) {
        case TypeKind::Pointer: {
            const TypeInfo* dynamicType = nullptr;
            const void* object = placeType.Pointee(value, dynamicType);
            if (!object) {
                WriteHeader(BinaryElementCode::None, name, nullptr);
                return;
            }
            if (const std::size_t* known = shared_.Find(object, dynamicType)) {
                // The reference into sharedHeaders_ stays valid here because nothing is appended
                // to that vector before the return. Setting the flag is what makes Assemble write
                // the id at the object's first place.
                SharedHeader& header = sharedHeaders_[*known];
                header.metAgain = true;
                WriteHeader(BinaryElementCode::Reference, name, nullptr);
                out_.CompactNumber(header.id);
                return;
            }
            WriteComplex(name, expected, StorableClass(*dynamicType), object, true, depth);
            return;
        }
        case TypeKind::Optional:
            if (!placeType.HasValue(value)) {
                WriteHeader(BinaryElementCode::None, name, nullptr);
                return;
            }
            // An optional leaves no element of its own: the contained value is written under the
            // same name and expected type, though it counts as one level of depth.
            WriteValue(name, expected, *placeType.ElementType(), placeType.OptionalValue(value), depth + 1);
            return;
        case TypeKind::List:
            if (placeType.IsByteArray()) {
                WriteHeader(BinaryElementCode::SimpleValue, name, NamedType(expected, placeType));
                const std::size_t count = placeType.Count(value);
                // An empty array has no element 0 to take the address of, so it is passed on as
                // null with a count of zero.
                const auto* first = count ? static_cast<const std::uint8_t*>(placeType.ElementAt(value, 0)) : nullptr;
                WriteSimpleValue(placeType, {}, first, count, out_);
                return;
            }
            WriteComplex(name, expected, placeType, value, false, depth);
            return;
        case TypeKind::Class:
        case TypeKind::Dictionary:
        case TypeKind::Array:
            WriteComplex(name, expected, placeType, value, false, depth);
            return;
        case TypeKind::TypeObject: {
            auto scalar = placeType.GetScalar(value);
            // A type object that names no type is a none reference.
            if (!std::get<Reflection::TypeObject>(scalar).type) {
                WriteHeader(BinaryElementCode::None, name, nullptr);
                return;
            }
            WriteHeader(BinaryElementCode::SimpleValue, name, NamedType(expected, placeType));
            WriteSimpleValue(placeType, scalar, nullptr, 0, out_);
            return;
        }
        default:
            WriteHeader(BinaryElementCode::SimpleValue, name, NamedType(expected, placeType));
            WriteSimpleValue(placeType, placeType.GetScalar(value), nullptr, 0, out_);
            return;
    }
}

void BinaryDirectWriter::WriteComplex(std::string_view name, const TypeInfo* expected, const TypeInfo& type,
                                      const void* object, bool shared, int depth) {
    BinaryElementCode code = BinaryElementCode::Object;
    std::vector<std::int32_t> lengths;
    switch (type.Kind()) {
        case TypeKind::List: code = BinaryElementCode::Collection; break;
        case TypeKind::Dictionary: code = BinaryElementCode::Dictionary; break;
        case TypeKind::Array:
            lengths = type.Lengths(object);
            code = lengths.size() == 1 ? BinaryElementCode::SingleDimensionalArray
                                       : BinaryElementCode::MultiDimensionalArray;
            break;
        default: break;
    }
    // Offsets are noted rather than pointers, because the buffer may move as it grows. The code's
    // offset is taken before the header and the id's offset right after it, so nothing else may be
    // written until the object is registered.
    const std::size_t codeAt = body_.size();
    WriteHeader(code, name, NamedType(expected, type));
    // Values that are not shared use up an id too, which keeps the numbering equal to that of the
    // member tree. The id does not go into the body here.
    const std::int32_t id = NextId();
    // Registered before the members are walked, so that a cycle back to it is a reference.
    if (shared) {
        // The stored value is the index that the header pushed on the next line will have, so
        // these two steps must stay in this order.
        shared_.Add(object, &type, sharedHeaders_.size());
        sharedHeaders_.push_back({codeAt, body_.size(), id, false});
    }

    switch (code) {
        case BinaryElementCode::Collection: {
            const TypeInfo& itemType = *type.ElementType();
            const TypeInfo* expectedItem = &ExpectedTypeOf(itemType);
            // The item type is entered in the table before the items are walked; moving this call
            // would change the order of the types and with it the bytes.
            out_.CompactNumber(TypeIndex(expectedItem));
            out_.CompactNumber(0);  // a collection's own members: none are walked
            const std::size_t count = type.Count(object);
            out_.CompactNumber(ToStreamCount(count));
            for (std::size_t i = 0; i < count; ++i) WriteValue({}, expectedItem, itemType, type.ElementAt(object, i), depth + 1);
            return;
        }
        case BinaryElementCode::Dictionary: {
            const TypeInfo& keyType = *type.KeyType();
            const TypeInfo& valueType = *type.ElementType();
            const TypeInfo* expectedKey = &ExpectedTypeOf(keyType);
            const TypeInfo* expectedValue = &ExpectedTypeOf(valueType);
            out_.CompactNumber(TypeIndex(expectedKey));
            out_.CompactNumber(TypeIndex(expectedValue));
            out_.CompactNumber(0);  // own members, as for collections
            // The count goes out first, so it is the count of the entries the walk meets.
            std::size_t count = 0;
            type.ForEachEntry(object, [&count](const void*, const void*) { ++count; });
            out_.CompactNumber(ToStreamCount(count));
            // The count is in entries while keys and values are separate elements: 3 entries give
            // the count 3, followed by 6 elements. Both walks have to meet the same entries, or
            // the count would not match what follows.
            type.ForEachEntry(object, [&](const void* key, const void* value) {
                WriteValue({}, expectedKey, keyType, key, depth + 1);
                WriteValue({}, expectedValue, valueType, value, depth + 1);
            });
            return;
        }
        case BinaryElementCode::SingleDimensionalArray:
        case BinaryElementCode::MultiDimensionalArray: {
            const TypeInfo& itemType = *type.ElementType();
            const TypeInfo* expectedItem = &ExpectedTypeOf(itemType);
            out_.CompactNumber(TypeIndex(expectedItem));
            const std::size_t count = type.Count(object);
            if (code == BinaryElementCode::SingleDimensionalArray) {
                out_.CompactNumber(0);  // lower bound
                out_.CompactNumber(ToStreamCount(count));
                for (std::size_t i = 0; i < count; ++i)
                    WriteValue({}, expectedItem, itemType, type.ElementAt(object, i), depth + 1);
                return;
            }
            // For lengths 2 and 3 this writes the rank 2, the pairs 2, 0 and 3, 0, and the count
            // 6. Each item then follows its own index list, itself led by its size: 2, 0, 0 for
            // the first and 2, 0, 1 for the second.
            out_.CompactNumber(ToStreamCount(lengths.size()));
            for (std::int32_t length : lengths) {
                out_.CompactNumber(length);
                out_.CompactNumber(0);  // lower bound
            }
            out_.CompactNumber(ToStreamCount(count));
            std::vector<std::int32_t> indexes(lengths.size(), 0);
            for (std::size_t i = 0; i < count; ++i) {
                out_.CompactNumber(ToStreamCount(indexes.size()));
                for (std::int32_t index : indexes) out_.CompactNumber(index);
                WriteValue({}, expectedItem, itemType, type.ElementAt(object, i), depth + 1);
                // Row-major: the last index runs fastest.
                for (std::size_t d = indexes.size(); d-- > 0;) {
                    // With lengths 2 and 3, the step after (0, 2) raises the last index to 3,
                    // resets it to 0 and carries into the first, giving (1, 0).
                    if (++indexes[d] < lengths[d]) break;
                    indexes[d] = 0;
                }
            }
            return;
        }
        default: {
            const auto& fields = BinarySerializableFields(type);
            // The number of members is fixed before any is written, so each Read has to call its
            // visitor exactly once for the count to hold.
            out_.CompactNumber(ToStreamCount(fields.size()));
            for (const FieldInfo* field : fields) {
                const TypeInfo& fieldType = field->FieldType();
                field->Read(type, object, [&](const void* value) {
                    WriteValue(field->Name(), &ExpectedTypeOf(fieldType), fieldType, value, depth + 1);
                });
            }
            return;
        }
    }
}

Bytes BinaryDirectWriter::Assemble() {
    Bytes bytes;
    // Only an estimate to save reallocations. An id takes at most 5 bytes, a size byte and four
    // more, so 8 per shared object is enough for that part.
    bytes.reserve(body_.size() + 64 * (names_.size() + types_.size()) + 8 * sharedHeaders_.size());
    ByteWriter out(bytes);
    out.CompactNumber(ToStreamCount(names_.size()));
    for (std::string_view name : names_) out.CompactString(name);
    out.CompactNumber(ToStreamCount(types_.size()));
    for (const TypeInfo* type : types_) out.CompactString(converter_.ConvertToTypeName(type));

    // The body is copied in stretches, and copied marks how far. This relies on the headers being
    // in ascending order of their offsets.
    std::size_t copied = 0;
    for (const SharedHeader& header : sharedHeaders_) {
        if (!header.metAgain) continue;
        // The code byte lies before idAt and has not been copied yet, so changing it in the body
        // is enough. With codeAt 10 and idAt 14, bytes up to 13 go out, then the id, and copying
        // resumes at 14.
        body_[header.codeAt] = static_cast<std::uint8_t>(WithIdCode(static_cast<BinaryElementCode>(body_[header.codeAt])));
        out.Raw(body_.data() + copied, header.idAt - copied);
        out.CompactNumber(header.id);
        copied = header.idAt;
    }
    out.Raw(body_.data() + copied, body_.size() - copied);
    return bytes;
}

}  // namespace Halvoran::Serialization::Binary
