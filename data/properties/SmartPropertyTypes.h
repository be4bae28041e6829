#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/SmartProperty.h"
#include "framework/reflection/Attribute.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Data {

namespace Detail {
// Names the declaration below; never instantiated.
template <typename V>
struct SmartPropertyStoredValue;
}  // namespace Detail

}  // namespace Halvoran::Data

namespace Halvoran::Reflection {

// The stored member of SmartProperty<V>. A player-data record holds its value object through
// ISmartProperty, so the serializers write that object as its own class with its one stored
// member, "storedValue", the value. SmartProperty keeps the value private and cannot carry a
// field list of its own (the reflection layer includes it, not the other way round), so the
// member is declared here, on the type's declaration, reading through Value() and writing
// through SetValue() so that listeners hear about loaded values.
template <typename V>
class TypeDeclaration<Data::Detail::SmartPropertyStoredValue<V>> {
public:
    static void DeclareStoredMember(const TypeInfo& smartPropertyType) {
        auto& info = const_cast<TypeInfo&>(smartPropertyType);
        // The type has no field list of its own, so nothing else fills its fields: take the
        // slot (whether or not somebody asked for the fields before) and fill it once.
        std::call_once(info.declaredFieldsOnce_, [] {});
        if (!info.declaredFields_.empty()) return;
        info.declaredFields_.emplace_back(
            "storedValue", TypeOf<V>(), info,
            FieldInfo::LoadFn([](const void* owner, void* value) {
                *static_cast<V*>(value) = static_cast<const SmartProperty<V>*>(owner)->Value();
            }),
            FieldInfo::StoreFn([](void* owner, const void* value) {
                static_cast<SmartProperty<V>*>(owner)->SetValue(*static_cast<const V*>(value));
            }));
        info.declaredFields_.back().SetPublic(false);
        info.declaredFields_.back().AddMark(std::make_shared<const SerializeFieldAttribute>());
        info.InvalidateFieldCache();
    }
};

}  // namespace Halvoran::Reflection

namespace Halvoran::Data {

// ISmartProperty and the generic definition "Halvoran.SmartProperty`1"; part of every
// RegisterSmartPropertyType, and of RegisterDataTypes.
void RegisterSmartPropertyBaseTypes(Reflection::TypeRegistry& registry);

// Registers SmartProperty<V> ("Halvoran.SmartProperty`1[[<V's name>]]") with its stored member,
// so that player data of value type V can be stored and read back, and created by value type
// (Properties::GetProperty with a run-time type). The data area registers the plain value types;
// an area with its own value types (enumerations, records, lists) registers those itself, after
// registering V.
template <typename V>
const Reflection::TypeInfo& RegisterSmartPropertyType(Reflection::TypeRegistry& registry) {
    RegisterSmartPropertyBaseTypes(registry);
    auto declaration = registry.GenericClass<SmartProperty<V>>().template Implements<ISmartProperty>();
    Reflection::TypeDeclaration<Detail::SmartPropertyStoredValue<V>>::DeclareStoredMember(declaration.Type());
    return declaration.Type();
}

// The registered SmartProperty type over the value type, or null when none was registered.
const Reflection::TypeInfo* FindSmartPropertyType(const Reflection::TypeInfo& valueType);

}  // namespace Halvoran::Data
