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
    auto it = byFullName_.find(std::string(fullName));
    return it == byFullName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByQualifiedName(std::string_view qualifiedName) const {
    auto it = byQualifiedName_.find(std::string(qualifiedName));
    return it == byQualifiedName_.end() ? nullptr : it->second;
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
