#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/reflection/ReflectionExceptions.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Utility {

// The program's types by name, on top of the one global TypeRegistry that the composition root
// fills (RegisterXxxTypes): lookup by full, qualified and former names, creation by name, and
// the scan for types that derive from or implement a base. Main thread, after registration.
class ReflectionUtility {
public:
    using TypeInfo = Reflection::TypeInfo;
    using FieldInfo = Reflection::FieldInfo;

    // The global registry (its ignored assemblies are ReflectionUtilityIgnoredAssemblies).
    static Reflection::TypeRegistry& Registry();

    static const std::vector<std::string>& IgnoredAssemblies();
    static const std::unordered_map<std::string, std::string>& FormerTypeNamesMap();

    // The registered type with that full name; otherwise the lookup by qualified name; null when
    // neither finds it.
    static const TypeInfo* GetType(std::string_view fullName);
    static bool TryGetType(std::string_view fullName, const TypeInfo*& type);
    static const std::vector<const TypeInfo*>& GetAllTypes();

    // Resolves a full or qualified name, also through former names (of the type and of generic
    // arguments); null when unresolved. An unqualified generic name that is not found goes to
    // the error policy.
    static const TypeInfo* GetTypeIncludingFormerNames(std::string_view typeName);

    // previousName -> stripped qualified name of the type; a name already present is an
    // ArgumentException (duplicate key).
    static void AddFormerTypeName(const TypeInfo& type, std::string previousName);
    static void AddFormerTypeName(std::string_view currentTypeName, std::string previousName);

    // A new object of exactly the given type, as void; null for a null type. A type that cannot
    // be created (abstract, interface, no factory) is a MissingMethodException.
    static std::shared_ptr<void> CreateInstance(const TypeInfo* type);

    // A new object of the given type as a Base. The type must be Base or derive from it: any
    // other type is refused through the error policy (InvalidCastException) and gives null, so
    // a name that arrives in data can never make an object of an unexpected class.
    template <typename Base>
    static std::shared_ptr<Base> CreateInstance(const TypeInfo* type) {
        if (!type) return nullptr;
        const TypeInfo& expected = Reflection::TypeOf<Base>();
        if (!EnsureDerivesFrom(*type, expected)) return nullptr;
        auto instance = CreateInstance(type);
        return std::shared_ptr<Base>(instance, static_cast<Base*>(type->CastTo(expected, instance.get())));
    }

    // The type that GetTypeIncludingFormerNames gives for the name, created as a Base (above);
    // null when the name resolves to nothing.
    template <typename Base>
    static std::shared_ptr<Base> CreateInstance(std::string_view typeFullName) {
        return CreateInstance<Base>(GetTypeIncludingFormerNames(typeFullName));
    }

    template <typename T>
    static std::shared_ptr<T> CreateInstance() {
        return CreateInstance<T>(&Reflection::TypeOf<T>());
    }

    // A default value of the type, boxed; null for a null type and for references (pointers).
    static std::shared_ptr<void> GetDefaultValue(const TypeInfo* type);
    // The element type of a list; an ArgumentException for other types.
    static const TypeInfo* GetArrayTypeElementType(const TypeInfo* type);
    static bool IsListOrArray(const TypeInfo* type);
    static bool IsDictionary(const TypeInfo* type);
    // The fields declared on t, then those of its base class, recursively; empty for null.
    static std::vector<const FieldInfo*> GetAllFieldsForType(const TypeInfo* t);

    // The registered types (or those of customAssembly), in registration order, that derive
    // from or implement baseType. Abstract types and interfaces only when asked (interfaces need
    // both flags), baseType itself only when asked, and none that is or derives from one of
    // excludingDerivingFrom.
    static std::vector<const TypeInfo*> GetInheritingTypes(const TypeInfo* baseType, bool includeAbstract = false,
                                                           bool includeInterfaces = false,
                                                           std::string_view customAssembly = {},
                                                           const std::vector<const TypeInfo*>& excludingDerivingFrom = {},
                                                           bool includeBaseType = false);
    template <typename Base>
    static std::vector<const TypeInfo*> GetInheritingTypes(bool includeAbstract = false, bool includeInterfaces = false) {
        return GetInheritingTypes(&Reflection::TypeOf<Base>(), includeAbstract, includeInterfaces);
    }

    // The scan's match rule: assignable for ordinary base types; for a generic type definition,
    // the class chain of checkedType holds a type made from it.
    static bool InheritsOrImplements(const TypeInfo* checkedType, const TypeInfo* baseType);

    // Removes the version, culture and public-key-token parts of an assembly-qualified name.
    static std::string StripAssemblyFullyQualifiedTypeName(std::string_view typeName);

    // True when type is expected or derives from (implements) it; otherwise the refusal goes to
    // the error policy (InvalidCastException) and the answer is false. Every creation from a
    // name found in data passes here.
    static bool EnsureDerivesFrom(const TypeInfo& type, const TypeInfo& expected);
};

}  // namespace Halvoran::Utility
