#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Initialization {

// One writable static property of the facade class: its name, its declared type and a setter.
// The start-up engine writes each service it creates into the property whose declared type is
// exactly the service's identifying type, and the configuration and the remote-configuration
// handler into theirs.
class CoreProperty {
public:
    using TypeInfo = Reflection::TypeInfo;

    // A property kept in storage, of declared type T.
    template <typename T>
    static CoreProperty Of(std::string name, std::shared_ptr<T>& storage) {
        return CoreProperty(std::move(name), Reflection::TypeOf<T>(),
                            [&storage](const std::shared_ptr<void>& object, const TypeInfo* objectType) {
                                if (!object || !objectType) {
                                    storage.reset();
                                    return true;
                                }
                                void* typed = objectType->CastTo(Reflection::TypeOf<T>(), object.get());
                                if (!typed) return false;
                                storage = std::shared_ptr<T>(object, static_cast<T*>(typed));
                                return true;
                            });
    }

    const std::string& Name() const { return name_; }
    const TypeInfo& PropertyType() const { return *propertyType_; }

    // Writes the object, given with its (most derived registered) type; false, leaving the
    // property as it was, when the object is not of the declared type.
    bool SetValue(const std::shared_ptr<void>& object, const TypeInfo& objectType) const {
        return setter_(object, &objectType);
    }
    void Clear() const { setter_(nullptr, nullptr); }

private:
    using Setter = std::function<bool(const std::shared_ptr<void>&, const TypeInfo*)>;

    CoreProperty(std::string name, const TypeInfo& propertyType, Setter setter)
        : name_(std::move(name)), propertyType_(&propertyType), setter_(std::move(setter)) {}

    std::string name_;
    const TypeInfo* propertyType_;
    Setter setter_;
};

// What the start-up engine knows of the facade class: its names and its writable static
// properties (with a setter, public or not), in declaration order.
struct CoreClass {
    std::string FullName;
    std::string Name;
    std::vector<CoreProperty> Properties;
};

}  // namespace Halvoran::Initialization
