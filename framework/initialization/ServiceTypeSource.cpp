#include "framework/initialization/ServiceTypeSource.h"

#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Initialization {

using Utility::ReflectionUtility;

ServiceTypeSource::ServiceTypeSource(const Reflection::TypeRegistry* registry)
    : registry_(registry ? registry : &ReflectionUtility::Registry()) {}

const Reflection::TypeInfo* ServiceTypeSource::GetType(std::string_view fullName) const {
    if (registry_ == &ReflectionUtility::Registry()) return ReflectionUtility::GetType(fullName);
    if (auto type = registry_->FindByFullName(fullName)) return type;
    const auto stripped = ReflectionUtility::StripAssemblyFullyQualifiedTypeName(fullName);
    if (auto type = registry_->FindByQualifiedName(stripped)) return type;
    return registry_->FindByFullName(stripped);
}

const Reflection::TypeInfo* ServiceTypeSource::GetTypeIncludingFormerNames(std::string_view typeName) const {
    if (registry_ == &ReflectionUtility::Registry()) return ReflectionUtility::GetTypeIncludingFormerNames(typeName);
    return typeName.empty() ? nullptr : GetType(typeName);
}

std::vector<const Reflection::TypeInfo*> ServiceTypeSource::GetInheritingTypes(const TypeInfo& baseType) const {
    if (registry_ == &ReflectionUtility::Registry()) return ReflectionUtility::GetInheritingTypes(&baseType, true, true);
    std::vector<const TypeInfo*> found;
    for (const TypeInfo* type : registry_->Types()) {
        if (type != &baseType && ReflectionUtility::InheritsOrImplements(type, &baseType)) found.push_back(type);
    }
    return found;
}

}  // namespace Halvoran::Initialization
