#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Serialization {

// Names types in the binary stream: the qualified name without version, culture and key
// parts, and back, also through the former names that types declare, so that data written
// under an earlier name of a class still reads. Not thread-safe: the serializer uses it under
// its write-and-read lock.
class FormerlyKnownAsSupportingTypeNameConverter {
public:
    using TypeInfo = Reflection::TypeInfo;

    // The parts of a qualified generic name "Definition`n[[Arg1, Asm1],[Arg2, Asm2]], Assembly".
    struct GenericName {
        std::string_view definition;  // "Definition`n"
        std::vector<std::string_view> arguments;
        std::string_view assembly;    // empty when the name has none
    };
    // Nullopt for a name that is not of a generic type.
    static std::optional<GenericName> ParseGenericName(std::string_view typeName);

    // Whether the type and every type its name is made of are registered under a name.
    static bool HasName(const TypeInfo& type);

    // The empty text for the none type (null). A type that has no name (not registered) is an
    // InvalidOperationException: stored under an empty name it would read back as another type.
    const std::string& ConvertToTypeName(const TypeInfo* type);
    // The registered type with that name or former name (also of its generic arguments); null
    // when none has it.
    const TypeInfo* ConvertToType(std::string_view typeName) const;

private:
    // Filled as names are made, never emptied.
    std::unordered_map<const TypeInfo*, std::string> cache;
};

}  // namespace Halvoran::Serialization
