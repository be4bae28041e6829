#include "framework/reflection/RegistrationScope.h"

#include <mutex>
#include <unordered_set>

#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Reflection {

namespace {

// A built-in scalar carries its platform name from the start; no registration declares it.
bool IsBuiltInScalar(const TypeInfo& type) { return type.IsScalar() && type.Kind() != TypeKind::Enum; }

bool IsOpen(const TypeInfo& type) { return !IsBuiltInScalar(type) && !type.IsNamed(); }

}  // namespace

RegistrationScope::RegistrationScope() {
    for (const TypeInfo* type : TypeInfo::DescribedTypes()) openAtStart_.push_back(IsOpen(*type));
}

RegistrationScope::RegistrationScope(TypeRegistry& registry) : RegistrationScope() {
    registry_ = &registry;
    registryTypes_ = registry.types_.size();
    formerNames_ = registry.formerNames_;
    formerNamesIndexed_ = registry.formerNamesIndexed_;
}

RegistrationScope::~RegistrationScope() {
    // The registry first, while the types it drops still have the names it filed them under.
    if (registry_) {
        auto& registry = *registry_;
        for (std::size_t i = registryTypes_; i < registry.types_.size(); ++i) {
            registry.byFullName_.erase(registry.types_[i]->FullName());
            registry.byQualifiedName_.erase(registry.types_[i]->QualifiedName());
        }
        registry.types_.resize(registryTypes_);
        registry.formerNames_ = std::move(formerNames_);
        registry.formerNamesIndexed_ = formerNamesIndexed_;
        std::lock_guard lock(registry.containersMutex_);
        registry.containersByName_.clear();
        registry.pendingContainers_.clear();
        registry.describedTypesSeen_ = 0;
    }

    const auto described = TypeInfo::DescribedTypes();
    std::unordered_set<const TypeInfo*> takenBack;
    for (std::size_t i = 0; i < described.size(); ++i) {
        auto& type = const_cast<TypeInfo&>(*described[i]);
        // A type first described during the scope started open, as every type does.
        const bool open = i < openAtStart_.size() ? openAtStart_[i] : !IsBuiltInScalar(type);
        if (!open) continue;
        if (type.composedName_) {
            type.nameFinal_.store(false, std::memory_order_release);
            continue;
        }
        if (!type.declared_) continue;
        takenBack.insert(&type);
        type.declared_ = false;
        type.fullName_.clear();
        type.assemblyName_.clear();
        type.qualifiedName_.clear();
        type.interface_ = false;
        type.base_ = {};
        type.interfaces_.clear();
        type.marks_ = {};
        // What TypeOf gave the type: its constructor without arguments, if it has one.
        type.factory_ = nullptr;
        if (type.kind_ == TypeKind::Class && type.ops_.create) type.factory_ = type.ops_.create;
        type.genericDefinition_ = nullptr;
        type.genericArguments_.clear();
        if (type.fieldListDeclared_) {
            std::lock_guard lock(type.declaredFieldsMutex_);
            type.describeFields_ = nullptr;
            type.fieldListDeclared_ = false;
            type.declaredFieldsBuilt_ = false;
            type.declaredFields_.clear();
        }
    }
    // A field list of a taken-back type, or seen through a base class that was, is made again
    // when asked.
    for (const TypeInfo* type : described) {
        for (const TypeInfo* t = type; t; t = t->base_.type) {
            if (!takenBack.contains(t)) continue;
            const_cast<TypeInfo*>(type)->InvalidateFieldCache();
            break;
        }
    }
}

}  // namespace Halvoran::Reflection
