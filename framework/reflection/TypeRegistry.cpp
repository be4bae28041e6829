#include "framework/reflection/TypeRegistry.h"

#include <algorithm>

#include "base/ExceptionTypes.h"

namespace Halvoran::Reflection {

bool TypeRegistry::DeclareCore(TypeInfo& info, std::string fullName, std::string assemblyName, bool isInterface) {
    if (fullName.empty()) throw ArgumentException("A registered type needs a full name", "fullName");
    if (!info.declared_) {
        info.Declare(std::move(fullName), std::move(assemblyName));
        info.interface_ = isInterface;
        return true;
    }
    if (info.fullName_ != fullName || info.assemblyName_ != assemblyName) {
        throw InvalidOperationException("The type registered as '" + fullName + ", " + assemblyName +
                                        "' is already declared as '" + info.QualifiedName() + "'");
    }
    return false;
}

bool TypeRegistry::Add(const TypeInfo& type) {
    const std::string& fullName = type.FullName();
    if (fullName.empty() || IsIgnoredAssembly(type.AssemblyName())) return false;
    if (byFullName_.contains(fullName)) return false;
    types_.push_back(&type);
    byFullName_.emplace(fullName, &type);
    byQualifiedName_.emplace(type.QualifiedName(), &type);
    return true;
}

bool TypeRegistry::Contains(const TypeInfo& type) const {
    auto it = byFullName_.find(type.FullName());
    return it != byFullName_.end() && it->second == &type;
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view fullName) const {
    std::string name(fullName);
    auto it = byFullName_.find(name);
    return it == byFullName_.end() ? FindContainer(name) : it->second;
}

const TypeInfo* TypeRegistry::FindByQualifiedName(std::string_view qualifiedName) const {
    std::string name(qualifiedName);
    auto it = byQualifiedName_.find(name);
    return it == byQualifiedName_.end() ? FindContainer(name) : it->second;
}

namespace {

bool IsListOrDictionary(const TypeInfo& type) {
    return type.Kind() == TypeKind::List || type.Kind() == TypeKind::Dictionary || type.Kind() == TypeKind::Array;
}

// How many references stand between the container and its records: a list of records and a
// list of references to them share one name, and the one that holds the records is the one
// the name stands for.
int ReferenceCount(const TypeInfo* type) {
    if (!type) return 0;
    const int own = type->Kind() == TypeKind::Pointer ? 1 : 0;
    if (type->Kind() == TypeKind::Class || type->Kind() == TypeKind::Enum || type->IsScalar()) return own;
    return own + ReferenceCount(type->ElementType()) + ReferenceCount(type->KeyType());
}

}  // namespace

bool TypeRegistry::LeavesRegistered(const TypeInfo& type) const {
    switch (type.Kind()) {
        case TypeKind::List:
        case TypeKind::Dictionary:
        case TypeKind::Array:
        case TypeKind::Optional:
        case TypeKind::Pointer:
            return type.ElementType() && LeavesRegistered(*type.ElementType()) &&
                   (!type.KeyType() || LeavesRegistered(*type.KeyType()));
        default:
            return Contains(type);
    }
}

const TypeInfo* TypeRegistry::FindContainer(const std::string& name) const {
    // Only generic and array names can name a container; others do not pay for the index.
    if (name.find('`') == std::string::npos && name.find("[]") == std::string::npos &&
        name.find("[,") == std::string::npos) {
        return nullptr;
    }
    std::lock_guard lock(containersMutex_);
    for (const TypeInfo* type : TypeInfo::DescribedTypes(describedTypesSeen_)) {
        ++describedTypesSeen_;
        if (IsListOrDictionary(*type)) pendingContainers_.push_back(type);
    }
    std::erase_if(pendingContainers_, [this](const TypeInfo* type) {
        if (!type->IsNamed() || !LeavesRegistered(*type)) return false;
        for (const std::string* key : {&type->FullName(), &type->QualifiedName()}) {
            auto [it, added] = containersByName_.emplace(*key, type);
            if (!added && ReferenceCount(type) < ReferenceCount(it->second)) it->second = type;
        }
        return true;
    });
    auto it = containersByName_.find(name);
    return it == containersByName_.end() ? nullptr : it->second;
}

bool TypeRegistry::IsIgnoredAssembly(std::string_view assemblyName) const {
    return std::find(ignoredAssemblies_.begin(), ignoredAssemblies_.end(), assemblyName) != ignoredAssemblies_.end();
}

void TypeRegistry::AddFormerName(std::string previousName, std::string currentQualifiedName) {
    IndexFormerNames();
    if (formerNames_.contains(previousName)) {
        throw ArgumentException("An item with the same key has already been added. Key: " + previousName);
    }
    formerNames_.emplace(std::move(previousName), std::move(currentQualifiedName));
}

const std::unordered_map<std::string, std::string>& TypeRegistry::FormerNames() {
    IndexFormerNames();
    return formerNames_;
}

void TypeRegistry::IndexFormerNames() {
    while (formerNamesIndexed_ < types_.size()) {
        const TypeInfo* type = types_[formerNamesIndexed_++];
        // Only the type's own marks: a base class's former name names the base, not each of
        // its subclasses (taking inherited ones would give every subclass the same key).
        for (auto mark : type->GetMarks<FormerlyKnownAsAttribute>(false)) {
            if (formerNames_.contains(mark->PreviousName)) {
                throw ArgumentException("An item with the same key has already been added. Key: " +
                                        mark->PreviousName);
            }
            formerNames_.emplace(mark->PreviousName, type->QualifiedName());
        }
    }
}

}  // namespace Halvoran::Reflection
