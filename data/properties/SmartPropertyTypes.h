#pragma once

#include "framework/properties/SmartProperty.h"
#include "framework/reflection/Attribute.h"
#include "framework/reflection/FieldList.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"
#include "framework/reflection/TypeRegistry.h"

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
    // A player-data record holds its value object through ISmartProperty, so the serializers
    // write that object as its own class with its one stored member, "storedValue". The value is
    // private to SmartProperty, which cannot list fields itself (the reflection layer includes
    // it, not the other way round): the member is declared here, through Value() and SetValue()
    // so that listeners hear about loaded values.
    return registry.GenericClass<SmartProperty<V>>()
        .template Implements<ISmartProperty>()
        .Fields([](Reflection::FieldListBuilder<SmartProperty<V>>& fields) {
            fields.Add("storedValue", &SmartProperty<V>::Value, &SmartProperty<V>::SetValue)
                .NonPublic()
                .template Mark<SerializeFieldAttribute>();
        })
        .Type();
}

// The registered SmartProperty type over the value type, or null when none was registered.
const Reflection::TypeInfo* FindSmartPropertyType(const Reflection::TypeInfo& valueType);

}  // namespace Halvoran::Data
