#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/reflection/Attribute.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran {

// The platform's mark of a type kept only for old code. The start-up engine lets a dependency
// named by such a type (ICoreModule, say) match any service related to it by inheritance.
class ObsoleteAttribute : public Attribute {
public:
    ObsoleteAttribute() = default;
    explicit ObsoleteAttribute(std::string message) : Message(std::move(message)) {}
    std::string Message;
};

namespace Initialization {

// Marks on service interfaces and classes. They are read from the type itself only, never
// inherited from a base class: a service that derives from a marked service declares its own.

// On a service interface: the interface is a configurable framework service. Its
// implementation class is named in the configuration at TypeKey ("servicesFacade/..."), and
// when that entry is empty, by DefaultType (a full type name, may be empty).
class ServiceTypeKeyAttribute : public Attribute {
public:
    ServiceTypeKeyAttribute(std::string typeKey, std::string defaultType = {})
        : TypeKey(std::move(typeKey)), DefaultType(std::move(defaultType)) {}
    std::string TypeKey;
    std::string DefaultType;
};

// On a service interface: the interface identifies the services that implement it.
class ServiceIdentifyingTypeAttribute : public Attribute {};

// On an identifying interface or a service class: whether a failed initialization of the
// service stops the whole start-up.
class ServiceInitializationConfigurationAttribute : public Attribute {
public:
    ServiceInitializationConfigurationAttribute() = default;
    explicit ServiceInitializationConfigurationAttribute(bool failCoreInitializationOnServiceInitializationFail)
        : FailCoreInitializationOnServiceInitializationFail(failCoreInitializationOnServiceInitializationFail) {}
    bool FailCoreInitializationOnServiceInitializationFail = false;
};

// The types of a dependency mark, given by full name or by type. A type is asked for its name
// only when the list is read, so a mark may name a type that is registered after the class
// that carries it. Each mark has three constructors: from names, from types, and none (an
// empty list).
class ServiceTypeListAttribute : public Attribute {
public:
    using Entry = std::variant<std::string, const Reflection::TypeInfo*>;

    ServiceTypeListAttribute() = default;
    explicit ServiceTypeListAttribute(std::vector<std::string> typeNames) {
        for (auto& name : typeNames) entries_.emplace_back(std::move(name));
    }
    explicit ServiceTypeListAttribute(const std::vector<const Reflection::TypeInfo*>& types) {
        for (auto type : types) entries_.emplace_back(type);
    }

protected:
    std::vector<std::string> TypeNames() const {
        std::vector<std::string> names;
        names.reserve(entries_.size());
        for (const auto& entry : entries_) {
            if (const auto* name = std::get_if<std::string>(&entry))
                names.push_back(*name);
            else
                names.push_back(std::get<const Reflection::TypeInfo*>(entry)->FullName());
        }
        return names;
    }

private:
    std::vector<Entry> entries_;
};

// The types of a dependency mark by type: ServiceTypes<IFrameHostService, IDataService>().
template <typename... T>
std::vector<const Reflection::TypeInfo*> ServiceTypes() {
    return {&Reflection::TypeOf<T>()...};
}

// On a service class: the services it needs. Start-up fails when one of them is missing or
// implemented twice. An empty mark (no types) differs from no mark: a class without it waits
// for every configurable framework service.
class RequiredServicesAttribute : public ServiceTypeListAttribute {
public:
    using ServiceTypeListAttribute::ServiceTypeListAttribute;
    std::vector<std::string> RequiredServicesTypeNames() const { return TypeNames(); }
};

// On a service class: services that, when present, start before it.
class InitializeAfterServicesAttribute : public ServiceTypeListAttribute {
public:
    using ServiceTypeListAttribute::ServiceTypeListAttribute;
    std::vector<std::string> ServicesTypeNames() const { return TypeNames(); }
};

// Older forms of the two marks above, read only when the newer mark is absent.
class RequiredModulesAttribute : public ServiceTypeListAttribute {
public:
    using ServiceTypeListAttribute::ServiceTypeListAttribute;
    std::vector<std::string> RequiredModulesTypeNames() const { return TypeNames(); }
};

class InitializeAfterModulesAttribute : public ServiceTypeListAttribute {
public:
    using ServiceTypeListAttribute::ServiceTypeListAttribute;
    std::vector<std::string> ModulesTypeNames() const { return TypeNames(); }
};

}  // namespace Initialization
}  // namespace Halvoran
