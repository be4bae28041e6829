#include "framework/serialization/binary/FormerlyKnownAsSupportingTypeNameConverter.h"

#include "base/ExceptionTypes.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Serialization {

// An unregistered class would be stored under an empty (or partly empty) name and read back as
// something else.
bool FormerlyKnownAsSupportingTypeNameConverter::HasName(const TypeInfo& type) {
    return type.IsNamed();
}

const std::string& FormerlyKnownAsSupportingTypeNameConverter::ConvertToTypeName(const TypeInfo* type) {
    static const std::string none;
    if (!type) return none;
    auto it = cache.find(type);
    if (it == cache.end()) {
        if (!HasName(*type)) {
            throw InvalidOperationException(
                std::string("A value of a type that is not registered cannot be serialized (") + type->CppType().name() +
                "): the type has no name to be stored under.");
        }
        it = cache.emplace(type, Utility::ReflectionUtility::StripAssemblyFullyQualifiedTypeName(type->QualifiedName()))
                 .first;
    }
    return it->second;
}

std::optional<FormerlyKnownAsSupportingTypeNameConverter::GenericName>
FormerlyKnownAsSupportingTypeNameConverter::ParseGenericName(std::string_view typeName) {
    const auto open = typeName.find('[');
    if (open == std::string_view::npos || typeName.find('`') > open) return std::nullopt;
    GenericName name{typeName.substr(0, open), {}, {}};
    int depth = 0;
    std::size_t argumentStart = 0;
    for (std::size_t i = open; i < typeName.size(); ++i) {
        if (typeName[i] == '[') {
            if (++depth == 2) argumentStart = i + 1;
        } else if (typeName[i] == ']') {
            if (depth == 2) name.arguments.push_back(typeName.substr(argumentStart, i - argumentStart));
            if (--depth == 0) {
                std::string_view rest = typeName.substr(i + 1);
                while (!rest.empty() && (rest.front() == ',' || rest.front() == ' ')) rest.remove_prefix(1);
                while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
                name.assembly = rest;
                if (name.arguments.empty()) return std::nullopt;
                return name;
            }
        }
    }
    return std::nullopt;
}

const Reflection::TypeInfo* FormerlyKnownAsSupportingTypeNameConverter::ConvertToType(std::string_view typeName) const {
    return Utility::ReflectionUtility::GetTypeIncludingFormerNames(typeName);
}

}  // namespace Halvoran::Serialization
