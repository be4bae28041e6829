#include "framework/utility/ReflectionUtility.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtilityIgnoredAssemblies.h"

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

// Generic arguments are names themselves, so a name from data may nest them without end; past
// this many brackets deep it is refused before anything recurses into it.
constexpr int kMaxBracketDepth = 64;

// The deepest bracket nesting of the name; -1 when its brackets do not balance.
int BracketDepth(std::string_view name) {
    int depth = 0;
    int deepest = 0;
    for (char c : name) {
        if (c == '[') deepest = std::max(deepest, ++depth);
        else if (c == ']' && --depth < 0) return -1;
    }
    return depth == 0 ? deepest : -1;
}

// A name cut into its parts: "Base`n[[Arg1, Asm1],[Arg2, Asm2]][], Assembly".
struct NameParts {
    std::string_view baseName;      // without the arity
    std::string_view argumentText;  // "`n[[...]]"; empty for a type that is not generic
    bool isArray = false;
    std::string_view assembly;      // empty for an unqualified name
};

NameParts SplitName(std::string_view name) {
    NameParts parts;
    // The assembly follows the last comma outside the brackets (commas inside belong to the
    // arguments).
    int depth = 0;
    std::size_t assemblyComma = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '[') ++depth;
        else if (name[i] == ']') --depth;
        else if (name[i] == ',' && depth == 0) assemblyComma = i;
    }
    std::string_view typePart = name;
    if (assemblyComma != std::string_view::npos && assemblyComma >= 1) {
        parts.assembly = Trim(name.substr(assemblyComma + 1));
        typePart = Trim(name.substr(0, assemblyComma));
    }
    parts.isArray = EndsWith(typePart, "[]");
    if (parts.isArray) typePart.remove_suffix(2);
    const auto tick = typePart.find('`');
    parts.baseName = typePart.substr(0, tick);
    if (tick != std::string_view::npos) parts.argumentText = typePart.substr(tick);
    return parts;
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

const Reflection::TypeInfo* Resolve(std::string_view typeName);

// A generic type: its definition (named as stored, or the present name of a former one) over
// its arguments, each resolved on its own, composed under the present names and looked up.
// Every step looks at a shorter name than the one it was given, so the lookup ends; a type
// that was never registered over these arguments is none.
const Reflection::TypeInfo* ResolveGeneric(const NameParts& parts, std::string_view definitionName,
                                           std::string_view definitionAssembly) {
    const auto arguments = ParseGenericArguments(parts.argumentText);
    if (arguments.empty()) {
        Log::ErrorFormat("Invalid generic arguments format for type '{0}'. Passed arguments string was: '{1}'",
                         parts.baseName, parts.argumentText);
        return nullptr;
    }
    std::string composed(definitionName.substr(0, definitionName.find('`')));
    composed += Text::FormatWith("`{0}[", arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto resolved = Resolve(arguments[i]);
        if (!resolved) {
            Log::ErrorFormat("Unknown type '{0}' while resolving generic type.", arguments[i]);
            return nullptr;
        }
        if (i > 0) composed += ',';
        composed += '[' + ReflectionUtility::StripAssemblyFullyQualifiedTypeName(resolved->QualifiedName()) + ']';
    }
    composed += ']';
    if (parts.isArray) composed += "[]";
    if (!definitionAssembly.empty()) composed.append(", ").append(definitionAssembly);
    return PlatformLookup(composed);
}

// The type under its present, qualified or former name, or under a generic name whose
// definition or arguments carry former names; null when none has it.
const Reflection::TypeInfo* Resolve(std::string_view typeName) {
    const std::string stripped = ReflectionUtility::StripAssemblyFullyQualifiedTypeName(Trim(typeName));
    if (stripped.empty()) return nullptr;
    const NameParts parts = SplitName(stripped);
    const bool generic = !parts.argumentText.empty();
    if (auto type = !parts.assembly.empty() ? PlatformLookup(stripped) : ReflectionUtility::GetType(stripped)) {
        return type;
    }
    if (generic && parts.assembly.empty()) {
        Exceptions::Throw(Exception(Text::FormatWith(
            "Invalid type name exception for type '{0}'. Generic types names are required to have assembly name "
            "specified",
            typeName)));
        return nullptr;
    }

    std::string key(parts.baseName);
    if (!parts.assembly.empty()) key.append(", ").append(parts.assembly);
    const auto& formerNames = ReflectionUtility::FormerTypeNamesMap();
    const auto former = formerNames.find(key);
    if (former == formerNames.end()) {
        return generic ? ResolveGeneric(parts, parts.baseName, parts.assembly) : nullptr;
    }

    const std::string& mapped = former->second;
    const auto comma = mapped.rfind(',');
    const bool qualified = comma != std::string::npos && comma >= 1;
    if (generic) {
        return ResolveGeneric(parts, Trim(std::string_view(mapped).substr(0, qualified ? comma : mapped.size())),
                              qualified ? Trim(std::string_view(mapped).substr(comma + 1)) : std::string_view{});
    }
    std::string present = mapped;
    if (parts.isArray) present.insert(qualified ? comma : present.size(), "[]");
    // A former name is declared in code: one that names no registered type is a fault there.
    return qualified ? PlatformLookupOrThrow(present) : ReflectionUtility::GetType(present);
}

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The length of ", Version=1.2.3.4" at the start of the text: four digit runs, each of the
// first three followed by one separator; 0 when the text does not start so.
std::size_t VersionPartLength(std::string_view text) {
    constexpr std::string_view prefix = ", Version=";
    if (!text.starts_with(prefix)) return 0;
    std::size_t i = prefix.size();
    for (int run = 0; run < 4; ++run) {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == start) return 0;
        if (run < 3) {
            if (i == text.size() || text[i] == '\n') return 0;
            ++i;
        }
    }
    return i;
}

// The length of ", Culture=word" or ", PublicKeyToken=word" at the start of the text; 0 when
// the text does not start so.
std::size_t KeyPartLength(std::string_view text) {
    for (std::string_view prefix : {std::string_view(", Culture="), std::string_view(", PublicKeyToken=")}) {
        if (!text.starts_with(prefix)) continue;
        std::size_t i = prefix.size();
        while (i < text.size() && IsWordCharacter(text[i])) ++i;
        return i;
    }
    return 0;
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
    const int depth = BracketDepth(typeName);
    if (depth < 0 || depth > kMaxBracketDepth) {
        Log::ErrorFormat("'{0}' is not a valid type name: its brackets {1}.",
                         typeName.size() > 200 ? std::string(typeName.substr(0, 200)) + "..." : std::string(typeName),
                         depth < 0 ? "do not balance" : "nest too deeply");
        return nullptr;
    }
    return Resolve(typeName);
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
    // Scanned by hand: names come from data, and a regular expression would recurse once per
    // character of a long part.
    std::string result;
    result.reserve(typeName.size());
    for (std::size_t i = 0; i < typeName.size();) {
        const std::string_view rest = typeName.substr(i);
        const std::size_t part = rest.front() == ',' ? std::max(KeyPartLength(rest), VersionPartLength(rest)) : 0;
        if (part > 0) {
            i += part;
        } else {
            result += typeName[i];
            ++i;
        }
    }
    return result;
}

}  // namespace Halvoran::Utility
