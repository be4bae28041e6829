#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Serialization::Schema {

// What a schema type stands for, as editing tools name it.
enum class SchemaTypes { Object, Array, Enum, String, Decimal, Boolean, Integer };

// "object", "array", "enum", "string", "decimal", "boolean" or "integer".
const char* ToString(SchemaTypes type);

// One type the schema refers to.
struct SchemaTypeDefinition {
    std::string type;          // the SchemaTypes text
    std::string assemblyType;  // the namespace-qualified name and module, as the mapping writes it
    std::string element;       // arrays and lists: the element's type reference
    OrderedMap<std::string, std::string> properties;  // objects: mapped field name -> type reference
    std::string insertType;                           // enumerations: "string" or "integer", as written
    std::vector<std::string> values;                  // enumerations: the member names

    HALVORAN_FIELDS(SchemaTypeDefinition) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(assemblyType);
        HALVORAN_FIELD(element);
        HALVORAN_FIELD(properties);
        HALVORAN_FIELD(insertType);
        HALVORAN_FIELD(values);
    }
};

// One top-level entry of the schema.
struct SchemaFieldDefinition {
    std::string possibleTypesId;             // the reference of the declared type
    std::string title;                       // the name shown for the entry
    std::vector<std::string> possibleTypes;  // references of every type the entry may hold
    std::string fieldInfo;                   // "Declaring.Type.field" for a field, empty otherwise
    bool hideInInspector = false;
    bool isGeneric = false;  // only generic data can hold it

    HALVORAN_FIELDS(SchemaFieldDefinition) {
        HALVORAN_FIELD(possibleTypesId);
        HALVORAN_FIELD(title);
        HALVORAN_FIELD(possibleTypes);
        HALVORAN_FIELD(fieldInfo);
        HALVORAN_FIELD(hideInInspector);
        HALVORAN_FIELD(isGeneric);
    }
};

// The description of mapped types that editing tools read; nothing at run time does.
struct Schema {
    OrderedMap<std::string, SchemaFieldDefinition> fields;
    OrderedMap<std::string, SchemaTypeDefinition> types;

    HALVORAN_FIELDS(Schema) {
        HALVORAN_FIELD(fields);
        HALVORAN_FIELD(types);
    }
};

}  // namespace Halvoran::Serialization::Schema
