#pragma once

#include <string_view>
#include <vector>

#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Initialization {

// Where the start-up engine finds service types: the program's type registry (the one
// ReflectionUtility serves), or another registry given for a self-contained set of services.
class ServiceTypeSource {
public:
    using TypeInfo = Reflection::TypeInfo;

    // None stands for the program's registry.
    explicit ServiceTypeSource(const Reflection::TypeRegistry* registry = nullptr);

    const Reflection::TypeRegistry& Registry() const { return *registry_; }

    // The type with that full name, else by qualified name; null when neither finds it.
    const TypeInfo* GetType(std::string_view fullName) const;

    // GetType, also through the names types had before (only the program's registry keeps
    // former names).
    const TypeInfo* GetTypeIncludingFormerNames(std::string_view typeName) const;

    // Every registered type, in registration order, that derives from or implements baseType,
    // abstract classes and interfaces included, baseType itself not.
    std::vector<const TypeInfo*> GetInheritingTypes(const TypeInfo& baseType) const;

private:
    const Reflection::TypeRegistry* registry_;
};

}  // namespace Halvoran::Initialization
