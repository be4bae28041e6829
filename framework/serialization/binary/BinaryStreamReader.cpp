#include "framework/serialization/binary/BinaryStreamReader.h"

#include "base/ExceptionTypes.h"
#include "framework/reflection/ReflectionExceptions.h"
#include "framework/serialization/binary/BinaryMemberTreeBuilder.h"
#include "base/text/Format.h"

namespace Halvoran::Serialization::Binary {

using Reflection::FieldInfo;
using Reflection::ScalarValue;
using Reflection::TypeInfo;
using Reflection::TypeKind;

namespace {

bool IsComplexCode(BinaryElementCode code) {
    switch (PlainCode(code)) {
        case BinaryElementCode::Collection:
        case BinaryElementCode::Object:
        case BinaryElementCode::Dictionary:
        case BinaryElementCode::MultiDimensionalArray:
        case BinaryElementCode::SingleDimensionalArray:
            return true;
        default:
            return false;
    }
}

[[noreturn]] void CannotAssign(const TypeInfo& valueType, const TypeInfo& placeType) {
    throw InvalidCastException(Text::FormatWith("A stored value of type '{0}' cannot be read into a place of type '{1}'.",
                                                valueType.FullName(), placeType.FullName()));
}

[[noreturn]] void WrongShape(std::string_view shape, const TypeInfo& placeType) {
    throw InvalidCastException(
        Text::FormatWith("The data holds {0} where a value of type '{1}' is expected.", shape, placeType.FullName()));
}

std::string_view ShapeOf(BinaryElementCode code) {
    switch (PlainCode(code)) {
        case BinaryElementCode::Collection: return "a collection";
        case BinaryElementCode::Object: return "an object";
        case BinaryElementCode::Dictionary: return "a dictionary";
        case BinaryElementCode::MultiDimensionalArray: return "a multi-dimensional array";
        case BinaryElementCode::SingleDimensionalArray: return "an array";
        case BinaryElementCode::SimpleValue: return "a simple value";
        default: return "an element";
    }
}

// The type arguments a composed type is named over, each as its places expect them.
std::vector<const TypeInfo*> ComposedArguments(const TypeInfo& type) {
    switch (type.Kind()) {
        case TypeKind::List:
        case TypeKind::Optional:
            return {&ExpectedTypeOf(*type.ElementType())};
        case TypeKind::Dictionary:
            return {&ExpectedTypeOf(*type.KeyType()), &ExpectedTypeOf(*type.ElementType())};
        default:
            return {};
    }
}

template <typename T>
T Read(ByteReader& in) {
    return in.LittleEndian<T>();
}

}  // namespace

std::shared_ptr<void> BinaryStreamReader::ReadRoot(const TypeInfo& expectedType, const TypeInfo*& resultType) {
    resultType = nullptr;
    ReadTables();
    const Header header = ReadHeader();
    const TypeInfo& expected = ExpectedTypeOf(expectedType);
    if (header.code == BinaryElementCode::None) return nullptr;
    if (header.code == BinaryElementCode::Reference) {
        throw FormatException("The binary data starts with a reference to an object that was never written.");
    }
    const TypeInfo* named = ResolveType(header.typeIndex, &expected);
    const TypeInfo& actual = named ? *named : expected;
    if (!expected.IsAssignableFrom(actual)) {
        throw InvalidCastException(Text::FormatWith("Unable to cast object of type '{0}' to type '{1}'.",
                                                    actual.FullName(), expected.FullName()));
    }
    auto root = NewValue(actual);
    if (IsComplexCode(header.code)) {
        ReadComplex(header.code, actual, root.get(), root, 0);
    } else if (header.code == BinaryElementCode::SimpleValue) {
        ReadInto(header.code, &actual, actual, root.get(), 0);
    } else {
        throw FormatException(
            Text::FormatWith("The binary data holds an invalid element code {0}.", static_cast<int>(header.code)));
    }
    resultType = &actual;
    return root;
}

void BinaryStreamReader::ReadTables() {
    std::size_t count = in_.CompactCount();
    if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
    names_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) names_.push_back(in_.CompactString());
    count = in_.CompactCount();
    if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
    typeNames_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) typeNames_.push_back(in_.CompactString());
    resolved_.assign(typeNames_.size(), std::nullopt);
}

BinaryElementCode BinaryStreamReader::ReadCode() {
    const std::uint8_t code = in_.Byte();
    if (code < 1 || code > 13) {
        throw FormatException(Text::FormatWith("The binary data holds an invalid element code {0}.", code));
    }
    return static_cast<BinaryElementCode>(code);
}

const std::string& BinaryStreamReader::ReadName() {
    const std::size_t index = in_.CompactCount();
    if (index >= names_.size()) {
        throw FormatException(Text::FormatWith("The binary data refers to name {0} of {1}.", index, names_.size()));
    }
    return names_[index];
}

BinaryStreamReader::Header BinaryStreamReader::ReadHeader(const std::string** name) {
    Header header{ReadCode(), 0};
    const std::string& elementName = ReadName();
    if (name) *name = &elementName;
    header.typeIndex = in_.CompactCount();
    if (header.typeIndex >= typeNames_.size()) {
        throw FormatException(
            Text::FormatWith("The binary data refers to type {0} of {1}.", header.typeIndex, typeNames_.size()));
    }
    return header;
}

const TypeInfo* BinaryStreamReader::ResolveType(std::size_t typeIndex, const TypeInfo* expected) {
    const std::string& name = typeNames_[typeIndex];
    if (name.empty()) return nullptr;
    if (expected) {
        if (NameDenotes(name, *expected)) return expected;
        // A present optional names the type of its content.
        if (expected->Kind() == TypeKind::Optional) {
            const TypeInfo& content = ExpectedTypeOf(*expected->ElementType());
            if (NameDenotes(name, content)) return &content;
        }
    }
    if (!resolved_[typeIndex]) resolved_[typeIndex] = converter_.ConvertToType(name);
    if (const TypeInfo* type = *resolved_[typeIndex]) return type;
    throw TypeLoadException(Text::FormatWith("The binary data names the unknown type '{0}'.", name));
}

const TypeInfo* BinaryStreamReader::TryResolveType(std::size_t typeIndex) {
    if (typeIndex >= typeNames_.size()) {
        throw FormatException(
            Text::FormatWith("The binary data refers to type {0} of {1}.", typeIndex, typeNames_.size()));
    }
    if (typeNames_[typeIndex].empty()) return nullptr;
    if (!resolved_[typeIndex]) resolved_[typeIndex] = converter_.ConvertToType(typeNames_[typeIndex]);
    return *resolved_[typeIndex];
}

const TypeInfo* BinaryStreamReader::ResolveTypeName(std::string_view name, const TypeInfo* expected) {
    if (expected && NameDenotes(name, *expected)) return expected;
    return converter_.ConvertToType(name);
}

// Whether a stored name stands for the expected type: its own name, or - for a list, dictionary
// or optional - the same generic definition over arguments that stand for the expected ones, so
// that a composed type over a renamed class still reads.
bool BinaryStreamReader::NameDenotes(std::string_view name, const TypeInfo& expected) {
    if (!FormerlyKnownAsSupportingTypeNameConverter::HasName(expected)) return false;
    if (name == converter_.ConvertToTypeName(&expected)) return true;
    const auto arguments = ComposedArguments(expected);
    if (arguments.empty()) return false;

    const auto stored = FormerlyKnownAsSupportingTypeNameConverter::ParseGenericName(name);
    if (!stored || stored->arguments.size() != arguments.size() || stored->assembly != expected.AssemblyName()) {
        return false;
    }
    const std::string& fullName = expected.FullName();
    if (stored->definition != std::string_view(fullName).substr(0, fullName.find('['))) return false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (ResolveTypeName(stored->arguments[i], arguments[i]) != arguments[i]) return false;
    }
    return true;
}

std::shared_ptr<void> BinaryStreamReader::NewValue(const TypeInfo& type) {
    auto value = type.Kind() == TypeKind::Class ? type.CreateInstance() : type.CreateValue();
    if (!value) {
        throw MissingMethodException(
            Text::FormatWith("Cannot create an instance of '{0}' to read stored data into: it has no constructor "
                             "without arguments.",
                             type.FullName()));
    }
    return value;
}

void BinaryStreamReader::Register(std::int32_t id, const std::shared_ptr<void>& owner, const TypeInfo* type) {
    if (!shared_.try_emplace(id, SharedObject{owner, type}).second) {
        throw FormatException(Text::FormatWith("The binary data gives the id {0} to two objects.", id));
    }
}

void BinaryStreamReader::ReadInto(BinaryElementCode code, const TypeInfo* named, const TypeInfo& placeType, void* place,
                                  int depth) {
    if (depth > MaxDepth) {
        throw FormatException(Text::FormatWith("The binary data is nested deeper than {0} levels.", MaxDepth));
    }
    if (code == BinaryElementCode::None) return;
    if (code == BinaryElementCode::Reference) {
        AssignReference(in_.CompactNumber(), placeType, place);
        return;
    }
    switch (placeType.Kind()) {
        case TypeKind::Optional: {
            const TypeInfo& inner = *placeType.ElementType();
            ReadInto(code, named == &placeType ? nullptr : named, inner, placeType.Emplace(place), depth + 1);
            return;
        }
        case TypeKind::Pointer: {
            const TypeInfo& declared = *placeType.ElementType();
            const TypeInfo& actual = named ? *named : declared;
            if (!IsComplexCode(code)) WrongShape(ShapeOf(code), declared);
            if (!declared.IsAssignableFrom(actual)) CannotAssign(actual, declared);
            auto instance = NewValue(actual);
            if (!placeType.SetPointee(place, instance, actual)) CannotAssign(actual, declared);
            ReadComplex(code, actual, instance.get(), instance, depth);
            return;
        }
        case TypeKind::List:
            if (placeType.IsByteArray() && code == BinaryElementCode::SimpleValue) {
                if (named && named != &placeType) CannotAssign(*named, placeType);
                ReadSimple(placeType, place);
                return;
            }
            [[fallthrough]];
        case TypeKind::Class:
        case TypeKind::Dictionary:
        case TypeKind::Array:
            if (named && named != &placeType) CannotAssign(*named, placeType);
            if (!IsComplexCode(code)) WrongShape(ShapeOf(code), placeType);
            ReadComplex(code, placeType, place, nullptr, depth);
            return;
        default:
            if (named && named != &placeType) CannotAssign(*named, placeType);
            if (code != BinaryElementCode::SimpleValue) WrongShape(ShapeOf(code), placeType);
            ReadSimple(placeType, place);
            return;
    }
}

void BinaryStreamReader::ReadComplex(BinaryElementCode code, const TypeInfo& type, void* object,
                                     const std::shared_ptr<void>& owner, int depth) {
    const BinaryElementCode plain = PlainCode(code);
    if (plain != code) Register(in_.CompactNumber(), owner, &type);
    switch (plain) {
        case BinaryElementCode::Object:
            if (type.Kind() != TypeKind::Class) WrongShape(ShapeOf(code), type);
            ReadMembers(type, object, depth);
            return;
        case BinaryElementCode::Collection:
            if (type.Kind() != TypeKind::List) WrongShape(ShapeOf(code), type);
            in_.CompactCount();  // element type: the place decides what the items are read as
            ReadMembers(type, object, depth);
            ReadItems(type, object, depth);
            return;
        case BinaryElementCode::SingleDimensionalArray:
            if (type.Kind() == TypeKind::Array) {
                ReadArray(plain, type, object, depth);
                return;
            }
            if (type.Kind() != TypeKind::List) WrongShape(ShapeOf(code), type);
            in_.CompactCount();  // element type
            in_.CompactNumber();  // lower bound: a list starts at 0 whatever the array did
            ReadItems(type, object, depth);
            return;
        case BinaryElementCode::Dictionary:
            if (type.Kind() != TypeKind::Dictionary) WrongShape(ShapeOf(code), type);
            in_.CompactCount();  // key type
            in_.CompactCount();  // value type
            ReadMembers(type, object, depth);
            ReadEntries(type, object, depth);
            return;
        case BinaryElementCode::MultiDimensionalArray:
            if (type.Kind() != TypeKind::Array) {
                throw NotSupportedException(Text::FormatWith(
                    "Multi-dimensional arrays cannot be read into a value of type '{0}'.", type.FullName()));
            }
            ReadArray(plain, type, object, depth);
            return;
        default:
            WrongShape(ShapeOf(code), type);
    }
}

void BinaryStreamReader::ReadArray(BinaryElementCode plain, const TypeInfo& arrayType, void* array, int depth) {
    in_.CompactCount();  // element type: the place decides what the items are read as
    const TypeInfo& itemType = *arrayType.ElementType();
    const TypeInfo& expected = ExpectedTypeOf(itemType);
    auto readItem = [&](std::size_t position) {
        const Header header = ReadHeader();
        ReadInto(header.code, ResolveType(header.typeIndex, &expected), itemType, arrayType.ElementAt(array, position),
                 depth + 1);
    };
    if (plain == BinaryElementCode::SingleDimensionalArray) {
        const std::int32_t lowerBound = in_.CompactNumber();
        if (arrayType.Rank() != 1) {
            throw InvalidCastException(Text::FormatWith("The data holds an array of rank 1 where a value of type "
                                                        "'{0}' is expected.",
                                                        arrayType.FullName()));
        }
        (void)lowerBound;  // the items are stored in order whatever index they started at
        const std::size_t count = in_.CompactCount();
        if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
        arrayType.Reshape(array, {static_cast<std::int32_t>(count)});
        for (std::size_t i = 0; i < count; ++i) readItem(i);
        return;
    }

    const std::size_t rank = in_.CompactCount();
    if (rank != arrayType.Rank()) {
        throw InvalidCastException(Text::FormatWith("The data holds an array of rank {0} where a value of type '{1}' "
                                                    "is expected.",
                                                    rank, arrayType.FullName()));
    }
    std::vector<std::int32_t> lengths(rank);
    std::vector<std::int32_t> lowerBounds(rank);
    std::size_t total = 1;
    for (std::size_t d = 0; d < rank; ++d) {
        lengths[d] = in_.CompactNumber();
        lowerBounds[d] = in_.CompactNumber();
        if (lengths[d] < 0) throw FormatException("The binary data holds a negative array length.");
        total *= static_cast<std::size_t>(lengths[d]);
        // Every item takes at least three bytes: more items than bytes is malformed.
        if (total > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
    }
    arrayType.Reshape(array, lengths);
    const std::size_t count = in_.CompactCount();
    if (count > total) throw FormatException("The binary data holds more array items than the array has places.");
    for (std::size_t i = 0; i < count; ++i) {
        if (in_.CompactCount() != rank) throw FormatException("The binary data holds an array index of the wrong rank.");
        std::size_t position = 0;
        for (std::size_t d = 0; d < rank; ++d) {
            const std::int64_t index = std::int64_t{in_.CompactNumber()} - lowerBounds[d];
            if (index < 0 || index >= lengths[d]) throw FormatException("The binary data holds an array index out of range.");
            position = position * static_cast<std::size_t>(lengths[d]) + static_cast<std::size_t>(index);
        }
        readItem(position);
    }
}

void BinaryStreamReader::ReadMembers(const TypeInfo& type, void* object, int depth) {
    const std::size_t count = in_.CompactCount();
    const auto& fields = BinarySerializableFields(type);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string* name = nullptr;
        const Header header = ReadHeader(&name);
        const FieldInfo* field = nullptr;
        for (const FieldInfo* candidate : fields) {
            if (candidate->Name() == *name) {
                field = candidate;
                break;
            }
        }
        if (!field) {
            SkipMember(header, *name, type, depth + 1);
            continue;
        }
        // A member stored as none leaves what the constructor gave the field.
        if (header.code == BinaryElementCode::None) continue;
        const TypeInfo& fieldType = field->FieldType();
        const TypeInfo* named = ResolveType(header.typeIndex, &ExpectedTypeOf(fieldType));
        field->Write(type, object,
                     [&](void* value) { ReadInto(header.code, named, fieldType, value, depth + 1); });
    }
}

void BinaryStreamReader::ReadItems(const TypeInfo& listType, void* list, int depth) {
    const std::size_t count = in_.CompactCount();
    // Every item takes at least three bytes: a count beyond the data is malformed, not a reason
    // to allocate.
    if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
    const TypeInfo& itemType = *listType.ElementType();
    const TypeInfo& expected = ExpectedTypeOf(itemType);
    listType.Resize(list, count);
    for (std::size_t i = 0; i < count; ++i) {
        const Header header = ReadHeader();
        ReadInto(header.code, ResolveType(header.typeIndex, &expected), itemType, listType.ElementAt(list, i),
                 depth + 1);
    }
}

void BinaryStreamReader::ReadEntries(const TypeInfo& dictionaryType, void* dictionary, int depth) {
    const std::size_t count = in_.CompactCount();
    if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
    const TypeInfo& keyType = *dictionaryType.KeyType();
    const TypeInfo& valueType = *dictionaryType.ElementType();
    for (std::size_t i = 0; i < count; ++i) {
        const Header keyHeader = ReadHeader();
        if (keyHeader.code == BinaryElementCode::None) throw FormatException("The binary data holds a none dictionary key.");
        auto key = NewValue(keyType);
        ReadInto(keyHeader.code, ResolveType(keyHeader.typeIndex, &ExpectedTypeOf(keyType)), keyType, key.get(),
                 depth + 1);
        void* value = dictionaryType.TryAdd(dictionary, key.get());
        if (!value) throw ArgumentException("An item with the same key has already been added.");
        const Header valueHeader = ReadHeader();
        ReadInto(valueHeader.code, ResolveType(valueHeader.typeIndex, &ExpectedTypeOf(valueType)), valueType, value,
                 depth + 1);
    }
}

void BinaryStreamReader::AssignReference(std::int32_t id, const TypeInfo& placeType, void* place) {
    auto it = shared_.find(id);
    if (it == shared_.end()) {
        throw FormatException(Text::FormatWith("The binary data refers to the object {0} before it was written.", id));
    }
    const SharedObject& target = it->second;
    if (!target.type) {
        throw FormatException(Text::FormatWith("The binary data refers to the object {0}, which it stored under a "
                                               "member that no longer exists without saying what type it is.",
                                               id));
    }
    if (placeType.Kind() == TypeKind::Optional) {
        AssignReference(id, *placeType.ElementType(), placeType.Emplace(place));
        return;
    }
    // Only objects held through pointers can be shared; a value held in place has one place.
    if (placeType.Kind() != TypeKind::Pointer || !target.owner) {
        throw InvalidCastException(Text::FormatWith("The binary data shares an object of type '{0}' with a place of "
                                                    "type '{1}' that holds its value in place.",
                                                    target.type->FullName(), placeType.FullName()));
    }
    if (!placeType.SetPointee(place, target.owner, *target.type)) CannotAssign(*target.type, *placeType.ElementType());
}

void BinaryStreamReader::SkipMember(const Header& header, const std::string& name, const TypeInfo& ownerType,
                                    int depth) {
    if (header.code == BinaryElementCode::None) return;
    if (header.code == BinaryElementCode::Reference) {
        in_.CompactNumber();
        return;
    }
    // A value of exactly the member's declared type names no type: the declaration the class
    // keeps of its former member stands in for it.
    if (typeNames_[header.typeIndex].empty()) {
        for (const FormerMemberAttribute* former : ownerType.GetMarks<FormerMemberAttribute>(true)) {
            if (former->Name != name) continue;
            const TypeInfo& memberType = *former->MemberType;
            auto value = NewValue(memberType);
            skipped_.push_back(value);
            ReadInto(header.code, nullptr, memberType, value.get(), depth);
            return;
        }
    }
    SkipValue(header.code, TryResolveType(header.typeIndex), SkippedMember{name, ownerType}, depth);
}

void BinaryStreamReader::SkipValue(BinaryElementCode code, const TypeInfo* known, const SkippedMember& member,
                                   int depth) {
    if (depth > MaxDepth) {
        throw FormatException(Text::FormatWith("The binary data is nested deeper than {0} levels.", MaxDepth));
    }
    if (code == BinaryElementCode::None) return;
    if (code == BinaryElementCode::Reference) {
        in_.CompactNumber();
        return;
    }
    if (known) {
        auto value = NewValue(*known);
        skipped_.push_back(value);
        if (IsComplexCode(code)) {
            ReadComplex(code, *known, value.get(), value, depth);
        } else {
            ReadInto(code, known, *known, value.get(), depth);
        }
        return;
    }

    const BinaryElementCode plain = PlainCode(code);
    if (plain != code) Register(in_.CompactNumber(), nullptr, nullptr);
    switch (plain) {
        case BinaryElementCode::Object:
            SkipElements(nullptr, member, depth);
            return;
        case BinaryElementCode::Collection: {
            const TypeInfo* itemType = TryResolveType(in_.CompactCount());
            SkipElements(nullptr, member, depth);
            SkipElements(itemType, member, depth);
            return;
        }
        case BinaryElementCode::SingleDimensionalArray: {
            const TypeInfo* itemType = TryResolveType(in_.CompactCount());
            in_.CompactNumber();  // lower bound
            SkipElements(itemType, member, depth);
            return;
        }
        case BinaryElementCode::Dictionary: {
            const TypeInfo* keyType = TryResolveType(in_.CompactCount());
            const TypeInfo* valueType = TryResolveType(in_.CompactCount());
            SkipElements(nullptr, member, depth);
            const std::size_t count = in_.CompactCount();
            if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
            for (std::size_t i = 0; i < count; ++i) {
                SkipElement(keyType, member, depth);
                SkipElement(valueType, member, depth);
            }
            return;
        }
        case BinaryElementCode::MultiDimensionalArray: {
            const TypeInfo* itemType = TryResolveType(in_.CompactCount());
            std::size_t count = in_.CompactCount();
            if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
            for (std::size_t i = 0; i < count; ++i) {
                in_.CompactNumber();  // length
                in_.CompactNumber();  // lower bound
            }
            count = in_.CompactCount();
            if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t indexes = in_.CompactCount();
                if (indexes > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
                for (std::size_t j = 0; j < indexes; ++j) in_.CompactNumber();
                SkipElement(itemType, member, depth);
            }
            return;
        }
        default:
            throw FormatException(Text::FormatWith(
                "The stored member '{0}' is no longer a field of '{1}', and the data does not say what type it "
                "holds: the rest of the data cannot be read. Declaring it as a former member of '{1}' lets such "
                "data be read.",
                member.name, member.ownerType.FullName()));
    }
}

void BinaryStreamReader::SkipElements(const TypeInfo* implied, const SkippedMember& member, int depth) {
    const std::size_t count = in_.CompactCount();
    if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
    for (std::size_t i = 0; i < count; ++i) SkipElement(implied, member, depth);
}

void BinaryStreamReader::SkipElement(const TypeInfo* implied, const SkippedMember& member, int depth) {
    const Header header = ReadHeader();
    const TypeInfo* own = TryResolveType(header.typeIndex);
    SkipValue(header.code, own ? own : implied, member, depth + 1);
}

void BinaryStreamReader::ReadSimple(const TypeInfo& type, void* place) {
    const std::uint8_t present = in_.Byte();
    if (present == 0) return;
    if (present != 1) throw FormatException("The binary data holds a malformed simple value.");
    ScalarValue value;
    switch (type.Kind()) {
        case TypeKind::String: value = in_.LengthPrefixedText(); break;
        case TypeKind::Boolean: value = in_.Byte() != 0; break;
        case TypeKind::SByte: value = std::int64_t{Read<std::int8_t>(in_)}; break;
        case TypeKind::Byte: value = std::uint64_t{Read<std::uint8_t>(in_)}; break;
        case TypeKind::Char: value = static_cast<char16_t>(Read<std::uint16_t>(in_)); break;
        case TypeKind::Int16: value = std::int64_t{Read<std::int16_t>(in_)}; break;
        case TypeKind::UInt16: value = std::uint64_t{Read<std::uint16_t>(in_)}; break;
        case TypeKind::Int32: value = std::int64_t{Read<std::int32_t>(in_)}; break;
        case TypeKind::UInt32: value = std::uint64_t{Read<std::uint32_t>(in_)}; break;
        case TypeKind::Int64: value = Read<std::int64_t>(in_); break;
        case TypeKind::UInt64: value = Read<std::uint64_t>(in_); break;
        case TypeKind::Single: value = double{Read<float>(in_)}; break;
        case TypeKind::Double: value = Read<double>(in_); break;
        case TypeKind::Enum: value = std::int64_t{Read<std::int32_t>(in_)}; break;
        case TypeKind::DateTime: value = DateTime(Read<std::int64_t>(in_)); break;
        case TypeKind::TimeSpan: value = TimeSpan(Read<std::int64_t>(in_)); break;
        case TypeKind::Decimal: {
            const auto low = Read<std::uint32_t>(in_);
            const auto mid = Read<std::uint32_t>(in_);
            const auto high = Read<std::uint32_t>(in_);
            const auto flags = Read<std::uint32_t>(in_);
            try {
                value = Decimal::FromBits(low, mid, high, flags);
            } catch (const ArgumentException&) {
                throw FormatException("The binary data holds a malformed decimal.");
            }
            break;
        }
        case TypeKind::Guid: {
            Guid::Bytes bytes{};
            in_.Raw(bytes.data(), bytes.size());
            value = Guid(bytes);
            break;
        }
        case TypeKind::TypeObject: {
            const std::string name = in_.LengthPrefixedText();
            const TypeInfo* named = converter_.ConvertToType(name);
            if (!named) throw TypeLoadException(Text::FormatWith("The binary data names the unknown type '{0}'.", name));
            value = Reflection::TypeObject{named};
            break;
        }
        case TypeKind::List: {
            if (!type.IsByteArray()) {
                throw InvalidOperationException(Text::FormatWith("Unknown simple type: {0}", type.FullName()));
            }
            const std::size_t count = in_.CompactCount();
            if (count > in_.Remaining()) throw FormatException("The binary data ends unexpectedly.");
            type.Resize(place, count);
            if (count) in_.Raw(type.ElementAt(place, 0), count);
            return;
        }
        default:
            throw InvalidOperationException(Text::FormatWith("Unknown simple type: {0}", type.FullName()));
    }
    if (!type.SetScalar(place, value)) CannotAssign(type, type);
}

}  // namespace Halvoran::Serialization::Binary
