#pragma once

#include <string>

#include "base/OrderedMap.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/serialization/schema/Schema.h"

namespace Halvoran::Serialization::Schema {

// Describes mapped types for editing tools: one entry per mapped field of a type (or per named
// type) and a definition of every type they reach. References use the short names of built-in
// types ("int", "string", ...), "{0}[]" for arrays and "List<{0}>" for lists.
class JsonSchemaGenerator {
public:
    static Schema Generate(const Reflection::TypeInfo& type);
    static Schema Generate(const OrderedMap<std::string, const Reflection::TypeInfo*>& namedTypes);

    static std::string TypeReference(const Reflection::TypeInfo& type);
};

}  // namespace Halvoran::Serialization::Schema
