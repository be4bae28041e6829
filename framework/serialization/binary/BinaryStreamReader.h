#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/reflection/TypeInfo.h"
#include "framework/serialization/binary/BinaryElement.h"
#include "framework/serialization/binary/BinaryEncoding.h"
#include "framework/serialization/binary/FormerlyKnownAsSupportingTypeNameConverter.h"

namespace Halvoran::Serialization::Binary {

// Reads one serialized graph into new objects, guided by the types the places expect: a
// complex object is created with its constructor without arguments and its members are set by
// name. A stored member that the class no longer has is skipped: read as the type the stream
// names for it, or as the type its class declares for it as a former member, or else walked
// element by element as far as the stream's own type entries tell each value's length. A
// member stored as none is not assigned.
//
// Malformed bytes are a FormatException, a type name that resolves to nothing a
// TypeLoadException, a value that does not fit its place an InvalidCastException.
class BinaryStreamReader {
public:
    using TypeInfo = Reflection::TypeInfo;

    static constexpr int MaxDepth = 512;

    BinaryStreamReader(FormerlyKnownAsSupportingTypeNameConverter& converter, const std::uint8_t* data, std::size_t size)
        : converter_(converter), in_(data, size) {}

    // The root object (null for a none root) and its type.
    std::shared_ptr<void> ReadRoot(const TypeInfo& expected, const TypeInfo*& resultType);

private:
    struct Header {
        BinaryElementCode code;
        std::size_t typeIndex;
    };
    struct SharedObject {
        std::shared_ptr<void> owner;
        // Null for an object walked past without a type, which nothing can be given.
        const TypeInfo* type = nullptr;
    };
    // The removed member being skipped, for the error when its data cannot be read past.
    struct SkippedMember {
        const std::string& name;
        const TypeInfo& ownerType;
    };

    void ReadTables();
    BinaryElementCode ReadCode();
    const std::string& ReadName();
    // The element's code, name (returned through name when asked) and type index.
    Header ReadHeader(const std::string** name = nullptr);

    // The type named at the index, null for the none type. A name that is not the expected
    // type's own and resolves to nothing is a TypeLoadException.
    const TypeInfo* ResolveType(std::size_t typeIndex, const TypeInfo* expected);
    // The type named at the index, null for the none type and for a name that resolves to
    // nothing: what is skipped may well be of a type that is gone too.
    const TypeInfo* TryResolveType(std::size_t typeIndex);
    const TypeInfo* ResolveTypeName(std::string_view name, const TypeInfo* expected);
    bool NameDenotes(std::string_view name, const TypeInfo& expected);

    // Reads the element's content (after its type index) into a place of placeType; named is
    // the type the element names, or null. Nothing is assigned for a none element.
    void ReadInto(BinaryElementCode code, const TypeInfo* named, const TypeInfo& placeType, void* place, int depth);
    // The content of a complex element into an object of exactly that type. owner shares the
    // object where other places may refer to it.
    void ReadComplex(BinaryElementCode code, const TypeInfo& type, void* object, const std::shared_ptr<void>& owner,
                     int depth);
    void ReadSimple(const TypeInfo& type, void* place);
    void ReadMembers(const TypeInfo& type, void* object, int depth);
    void ReadItems(const TypeInfo& listType, void* list, int depth);
    void ReadEntries(const TypeInfo& dictionaryType, void* dictionary, int depth);
    void ReadArray(BinaryElementCode plain, const TypeInfo& arrayType, void* array, int depth);
    void AssignReference(std::int32_t id, const TypeInfo& placeType, void* place);
    // Reads past a member that the type no longer has.
    void SkipMember(const Header& header, const std::string& name, const TypeInfo& ownerType, int depth);
    // Reads past one element of a removed member; known is the value's type where the stream or
    // the enclosing element tells it. A value of a known type is read into a value of its own
    // (references to it still work); any other is walked, and a simple value there has a length
    // nothing tells: that is a FormatException naming the member.
    void SkipValue(BinaryElementCode code, const TypeInfo* known, const SkippedMember& member, int depth);
    // A count, then that many elements, each of its own type or else of implied.
    void SkipElements(const TypeInfo* implied, const SkippedMember& member, int depth);
    void SkipElement(const TypeInfo* implied, const SkippedMember& member, int depth);
    std::shared_ptr<void> NewValue(const TypeInfo& type);
    void Register(std::int32_t id, const std::shared_ptr<void>& owner, const TypeInfo* type);

    FormerlyKnownAsSupportingTypeNameConverter& converter_;
    ByteReader in_;
    std::vector<std::string> names_;
    std::vector<std::string> typeNames_;
    std::vector<std::optional<const TypeInfo*>> resolved_;
    std::unordered_map<std::int32_t, SharedObject> shared_;
    // Values read for members that no longer exist, kept so that references to them still work.
    std::vector<std::shared_ptr<void>> skipped_;
};

}  // namespace Halvoran::Serialization::Binary
