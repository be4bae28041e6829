#include "framework/serialization/binary/FormerlyKnownAsSupportingTypeNameConverter.h"

#include "framework/core/ExceptionTypes.h"
#include "framework/reflection/ReflectionUtility.h"

namespace Halvoran::Serialization {

// An unregistered class would be stored under an empty (or partly empty) name and read back as
// something else.
bool FormerlyKnownAsSupportingTypeNameConverter::HasName(const TypeInfo& type) {
    using Reflection::TypeKind;
    switch (type.Kind()) {
        case TypeKind::Pointer:
        case TypeKind::List:
        case TypeKind::Optional:
            return HasName(*type.ElementType());
        case TypeKind::Dictionary:
            return HasName(*type.KeyType()) && HasName(*type.ElementType());
        default:
            return !type.FullName().empty();
    }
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
    using Utility::ReflectionUtility;
    const auto generic = ParseGenericName(typeName);
    if (!generic || generic->assembly.empty()) return ReflectionUtility::GetTypeIncludingFormerNames(typeName);
    if (const TypeInfo* type = ReflectionUtility::GetType(typeName)) return type;

    // A generic definition known under an earlier name: the general lookup maps it.
    std::string definitionKey(generic->definition.substr(0, generic->definition.find('`')));
    definitionKey.append(", ").append(generic->assembly);
    if (ReflectionUtility::FormerTypeNamesMap().contains(definitionKey)) {
        return ReflectionUtility::GetTypeIncludingFormerNames(typeName);
    }
    // Otherwise only the arguments may carry former names: rename them and look the result up.
    // (Handing an unchanged name back to the general lookup would only go round in circles.)
    std::string renamed(generic->definition);
    renamed += '[';
    for (std::size_t i = 0; i < generic->arguments.size(); ++i) {
        const TypeInfo* argument = ConvertToType(generic->arguments[i]);
        if (!argument) return nullptr;
        renamed += i > 0 ? ",[" : "[";
        renamed += ReflectionUtility::StripAssemblyFullyQualifiedTypeName(argument->QualifiedName());
        renamed += ']';
    }
    renamed.append("], ").append(generic->assembly);
    if (renamed == typeName) return nullptr;
    return ReflectionUtility::GetType(renamed);
}

}  // namespace Halvoran::Serialization
