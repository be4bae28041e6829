#pragma once

#include <string>
#include <utility>

#include "framework/reflection/Attribute.h"

// The marks that steer the object mapping (Json, JsonSerializer, JsonDeserializer). Fields
// carry them through HALVORAN_FIELD(...).Mark<M>(...), types through their registration.

namespace Halvoran::Serialization::Json {

// A non-public field is mapped; a public field that also carries NonSerializedAttribute is
// mapped all the same.
class SerializeToJsonAttribute : public Attribute {};

// The field is never mapped.
class DontSerializeToJsonAttribute : public Attribute {};

// The JSON key used instead of the field name (the field's own name is still accepted on
// reading).
class SerializeToJsonAsAttribute : public Attribute {
public:
    explicit SerializeToJsonAsAttribute(std::string alias) : Alias(std::move(alias)) {}
    std::string Alias;
};

// On a field or an enumeration type: the value is written as a quoted string (enumerations by
// member name, numbers and booleans quoted).
class SerializeToJsonAsStringAttribute : public Attribute {};

// On a collection type: written as an object of its fields, not as an array.
class SerializeToJsonDirectlyAttribute : public Attribute {};

// On a field or a type: the object's concrete type is written into its JSON.
class EncodeInstanceTypeToJsonAttribute : public Attribute {};

}  // namespace Halvoran::Serialization::Json

namespace Halvoran {

// On a field: the value is held in generic data beside the object's fields, and its concrete
// type is written.
class GenericObjectAttribute : public Attribute {};

}  // namespace Halvoran
