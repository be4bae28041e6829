#include "framework/reflection/ReflectionUtility.h"

#include <algorithm>
#include <optional>
#include <regex>

#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/reflection/ReflectionUtilityIgnoredAssemblies.h"

namespace Halvoran::Utility {

using Reflection::TypeRegistry;

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The platform's lookup by name: a qualified name ("Full.Name, Assembly", parts stripped), or a
// full name of a registered type.
const Reflection::TypeInfo* PlatformLookup(std::string_view name) {
    const std::string stripped = ReflectionUtility::StripAssemblyFullyQualifiedTypeName(Trim(name));
    auto& registry = ReflectionUtility::Registry();
    if (auto type = registry.FindByQualifiedName(stripped)) return type;
    return registry.FindByFullName(stripped);
}

// The same lookup where a miss is an error: a former name mapped to a type that no longer exists.
const Reflection::TypeInfo* PlatformLookupOrThrow(std::string_view name) {
    if (auto type = PlatformLookup(name)) return type;
    throw TypeLoadException("Could not load type '" + std::string(name) + "'.");
}

// "Name`n[...], Assembly" or "Name`n[...]" rebuilt around new generic-argument text.
std::string CreateGenericTypeName(std::string_view nameWithAssembly, std::string_view argumentText) {
    auto withoutGenericTail = [](std::string_view name) { return name.substr(0, name.find('`')); };
    const auto comma = nameWithAssembly.rfind(',');
    if (comma != std::string_view::npos && comma >= 1) {
        std::string result(withoutGenericTail(nameWithAssembly.substr(0, comma)));
        result += argumentText;
        result += ", ";
        result += Trim(nameWithAssembly.substr(comma + 1));
        return result;
    }
    std::string result(withoutGenericTail(nameWithAssembly));
    result += argumentText;
    return result;
}

// The generic arguments of "`n[[A, a],[B, b]]": each qualified name without its brackets.
std::vector<std::string> ParseGenericArguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::optional<std::string> open;
    int depth = 0;
    for (char c : text) {
        if (c == '[') {
            ++depth;
            if (depth >= 2) {
                if (!open) open.emplace();
                else *open += c;
            }
        } else if (c == ']') {
            if (open) {
                if (depth == 2) {
                    arguments.push_back(std::move(*open));
                    open.reset();
                } else {
                    *open += c;
                }
            } else if (depth > 1) {
                Log::ErrorFormat("'{0}' is not a valid generic arguments format.", text);
            }
            --depth;
        } else if (open) {
            *open += c;
        }
    }
    return arguments;
}

const Reflection::TypeInfo* TryMappingGenericType(std::string_view key, std::string_view argumentText) {
    const auto arguments = ParseGenericArguments(argumentText);
    if (arguments.empty()) {
        Log::ErrorFormat("Invalid generic arguments format for type '{0}'. Passed arguments string was: '{1}'", key,
                         argumentText);
        return nullptr;
    }
    std::string inner;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto resolved = ReflectionUtility::GetTypeIncludingFormerNames(arguments[i]);
        if (!resolved) {
            Log::ErrorFormat("Unknown type '{0}' while resolving generic type.", arguments[i]);
            return nullptr;
        }
        if (i > 0) inner += ',';
        inner += '[' + ReflectionUtility::StripAssemblyFullyQualifiedTypeName(resolved->QualifiedName()) + ']';
    }
    const std::string newArgumentText = "`" + Text::FormatWith("{0}[{1}]", arguments.size(), inner);
    return ReflectionUtility::GetTypeIncludingFormerNames(CreateGenericTypeName(key, newArgumentText));
}

bool TryGetFormerType(std::string_view fullTypeName, std::string_view assemblyName,
                      const Reflection::TypeInfo*& type) {
    type = nullptr;
    std::string_view name = fullTypeName;
    const bool isArray = EndsWith(name, "[]");
    if (isArray) name.remove_suffix(2);

    const auto tick = name.find('`');
    const std::string_view baseName = name.substr(0, tick);
    const std::string_view argumentText = tick == std::string_view::npos ? std::string_view{} : name.substr(tick);
    std::string key(baseName);
    if (!assemblyName.empty()) {
        key += ", ";
        key += assemblyName;
    }

    const auto& formerNames = ReflectionUtility::FormerTypeNamesMap();
    if (auto it = formerNames.find(key); it != formerNames.end()) {
        std::string mapped = it->second;
        if (!argumentText.empty()) mapped = CreateGenericTypeName(mapped, argumentText);
        if (isArray) {
            const auto comma = mapped.rfind(',');
            mapped.insert(comma == std::string::npos ? mapped.size() : comma, "[]");
        }
        const auto comma = mapped.find(',');
        type = comma != std::string::npos && comma >= 1 ? PlatformLookupOrThrow(mapped)
                                                        : ReflectionUtility::GetType(mapped);
        return true;
    }
    if (argumentText.empty()) return false;
    type = TryMappingGenericType(key, argumentText);
    return type != nullptr;
}

}  // namespace

TypeRegistry& ReflectionUtility::Registry() {
    static TypeRegistry registry(ReflectionUtilityIgnoredAssemblies::IgnoredAssemblies());
    return registry;
}

const std::vector<std::string>& ReflectionUtility::IgnoredAssemblies() {
    return ReflectionUtilityIgnoredAssemblies::IgnoredAssemblies();
}

const std::unordered_map<std::string, std::string>& ReflectionUtility::FormerTypeNamesMap() {
    return Registry().FormerNames();
}

const Reflection::TypeInfo* ReflectionUtility::GetType(std::string_view fullName) {
    if (auto type = Registry().FindByFullName(fullName)) return type;
    return PlatformLookup(fullName);
}

bool ReflectionUtility::TryGetType(std::string_view fullName, const TypeInfo*& type) {
    type = GetType(fullName);
    return type != nullptr;
}

const std::vector<const Reflection::TypeInfo*>& ReflectionUtility::GetAllTypes() {
    return Registry().Types();
}

const Reflection::TypeInfo* ReflectionUtility::GetTypeIncludingFormerNames(std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    const std::string stripped = StripAssemblyFullyQualifiedTypeName(typeName);
    const std::string_view s = stripped;

    std::string_view assemblyPart;
    std::string_view typePart = s;
    const auto comma = s.rfind(',');
    if (comma != std::string_view::npos && comma >= 1) {
        assemblyPart = Trim(s.substr(comma + 1));
        typePart = s.substr(0, comma);
    }
    // A qualified generic name ends with its assembly part.
    const bool unqualifiedGeneric = EndsWith(s, "]]");

    const TypeInfo* type = !assemblyPart.empty() ? PlatformLookup(typeName) : GetType(typeName);
    if (!type && !unqualifiedGeneric) TryGetFormerType(typePart, assemblyPart, type);
    if (!type && unqualifiedGeneric) {
        Exceptions::Throw(Exception(Text::FormatWith(
            "Invalid type name exception for type '{0}'. Generic types names are required to have assembly name "
            "specified",
            typeName)));
        return nullptr;
    }
    return type;
}

void ReflectionUtility::AddFormerTypeName(const TypeInfo& type, std::string previousName) {
    Registry().AddFormerName(std::move(previousName), StripAssemblyFullyQualifiedTypeName(type.QualifiedName()));
}

void ReflectionUtility::AddFormerTypeName(std::string_view currentTypeName, std::string previousName) {
    Registry().AddFormerName(std::move(previousName), StripAssemblyFullyQualifiedTypeName(currentTypeName));
}

std::shared_ptr<void> ReflectionUtility::CreateInstance(const TypeInfo* type) {
    if (!type) return nullptr;
    auto instance = type->CreateInstance();
    if (!instance) {
        throw MissingMethodException("Cannot create an instance of " + type->FullName() +
                                     (type->IsAbstract() ? ": it is abstract or an interface."
                                                         : ": it has no constructor without arguments."));
    }
    return instance;
}

bool ReflectionUtility::EnsureDerivesFrom(const TypeInfo& type, const TypeInfo& expected) {
    if (expected.IsAssignableFrom(type)) return true;
    Exceptions::Throw(InvalidCastException(Text::FormatWith(
        "Type '{0}' does not derive from '{1}'; an instance of it cannot be created as one.", type.QualifiedName(),
        expected.FullName().empty() ? std::string(expected.CppType().name()) : expected.FullName())));
    return false;
}

std::shared_ptr<void> ReflectionUtility::GetDefaultValue(const TypeInfo* type) {
    if (!type || type->Kind() == Reflection::TypeKind::Pointer) return nullptr;
    return type->CreateValue();
}

const Reflection::TypeInfo* ReflectionUtility::GetArrayTypeElementType(const TypeInfo* type) {
    if (!IsListOrArray(type)) throw ArgumentException("Give type is not an array type");
    return type->ElementType();
}

bool ReflectionUtility::IsListOrArray(const TypeInfo* type) {
    return type && type->Kind() == Reflection::TypeKind::List;
}

bool ReflectionUtility::IsDictionary(const TypeInfo* type) {
    return type && type->Kind() == Reflection::TypeKind::Dictionary;
}

std::vector<const Reflection::FieldInfo*> ReflectionUtility::GetAllFieldsForType(const TypeInfo* t) {
    if (!t) return {};
    return t->Fields();
}

std::vector<const Reflection::TypeInfo*> ReflectionUtility::GetInheritingTypes(
    const TypeInfo* baseType, bool includeAbstract, bool includeInterfaces, std::string_view customAssembly,
    const std::vector<const TypeInfo*>& excludingDerivingFrom, bool includeBaseType) {
    std::vector<const TypeInfo*> result;
    if (!baseType) return result;
    for (const TypeInfo* t : Registry().Types()) {
        if (!customAssembly.empty() && t->AssemblyName() != customAssembly) continue;
        if (t->IsAbstract() && !includeAbstract) continue;
        if (t->IsInterface() && !includeInterfaces) continue;
        if (t == baseType && !includeBaseType) continue;
        if (!InheritsOrImplements(t, baseType)) continue;
        const bool excluded = std::any_of(excludingDerivingFrom.begin(), excludingDerivingFrom.end(),
                                          [t](const TypeInfo* e) { return e == t || InheritsOrImplements(t, e); });
        if (!excluded) result.push_back(t);
    }
    return result;
}

bool ReflectionUtility::InheritsOrImplements(const TypeInfo* checkedType, const TypeInfo* baseType) {
    if (!checkedType || !baseType) return false;
    if (!baseType->IsGenericTypeDefinition()) return baseType->IsAssignableFrom(*checkedType);
    for (const TypeInfo* t = checkedType; t; t = t->BaseType()) {
        if (t->GenericTypeDefinition() == baseType) return true;
    }
    return false;
}

std::string ReflectionUtility::StripAssemblyFullyQualifiedTypeName(std::string_view typeName) {
    static const std::regex parts(R"(, ((Culture|PublicKeyToken)=\w*)|(, Version=\d+.\d+.\d+.\d+))");
    const std::string text(typeName);
    if (text.find('=') == std::string::npos) return text;
    return std::regex_replace(text, parts, "");
}

}  // namespace Halvoran::Utility
