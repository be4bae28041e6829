/*
 * Describes reflected types as a schema: a table of type definitions keyed by reference, and a
 * list of top-level fields that point into it. The builder defines a type by recursion through its
 * elements and members, entering what it meets into the shared table. Both ways of generating a
 * schema use it: one takes the fields of a class, the other a map of named types. The reference
 * text ties the parts together, so defining and referring must derive it in the same way.
 */
#include "framework/serialization/schema/JsonSchemaGenerator.h"

#include "framework/reflection/Attribute.h"
#include "framework/serialization/json/JsonMapperAttributes.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Serialization::Schema {

using Json::JsonSerializer;
using Reflection::FieldInfo;
using Reflection::TypeInfo;
using Reflection::TypeKind;

const char* ToString(SchemaTypes type) {
    switch (type) {
        case SchemaTypes::Object: return "object";
        case SchemaTypes::Array: return "array";
        case SchemaTypes::Enum: return "enum";
        case SchemaTypes::String: return "string";
        case SchemaTypes::Decimal: return "decimal";
        case SchemaTypes::Boolean: return "boolean";
        case SchemaTypes::Integer: return "integer";
    }
    return "object";
}

namespace {

// The type a slot holds: references and optionals stand for their content.
const TypeInfo& Content(const TypeInfo& type) {
    // Loops because wrappers can nest, as in an optional that holds a pointer.
    const TypeInfo* t = &type;
    while (t->Kind() == TypeKind::Pointer || t->Kind() == TypeKind::Optional) t = t->ElementType();
    return *t;
}

SchemaTypes SchemaTypeOf(const TypeInfo& type) {
    switch (type.Kind()) {
        case TypeKind::Boolean: return SchemaTypes::Boolean;
        case TypeKind::Single:
        case TypeKind::Double:
        case TypeKind::Decimal: return SchemaTypes::Decimal;
        case TypeKind::Enum: return SchemaTypes::Enum;
        case TypeKind::List:
        case TypeKind::Array: return SchemaTypes::Array;
        case TypeKind::Class:
        case TypeKind::Dictionary: return SchemaTypes::Object;
        default: return type.IsInteger() ? SchemaTypes::Integer : SchemaTypes::String;
    }
}

class Builder {
public:
    explicit Builder(Schema& schema) : schema_(schema) {}

    // The field is null for a named type that belongs to no class; the origin, visibility and
    // generic flags then keep their defaults.
    void AddField(const std::string& name, const TypeInfo& declared, const FieldInfo* field) {
        SchemaFieldDefinition definition;
        definition.possibleTypesId = Define(declared);
        definition.title = name;
        definition.possibleTypes = PossibleTypes(declared);
        if (field) {
            definition.fieldInfo = field->DeclaringType().FullName() + "." + field->Name();
            // A non-public field is hidden unless it carries the serialize mark.
            definition.hideInInspector = !field->IsPublic() && !field->Has<SerializeFieldAttribute>();
            definition.isGeneric =
                JsonSerializer::GetSerializationSupportForField(*field) == Json::SerializationSupport::CoreGeneric;
        }
        schema_.fields.Set(name, std::move(definition));
    }

    // Defines the type and every type it reaches; returns its reference.
    std::string Define(const TypeInfo& declared) {
        const TypeInfo& type = Content(declared);
        std::string reference = JsonSchemaGenerator::TypeReference(type);
        // The table doubles as the record of visited types: one that is already entered, even if
        // still incomplete, is not walked again.
        if (schema_.types.ContainsKey(reference)) return reference;
        SchemaTypeDefinition definition;
        const SchemaTypes kind = SchemaTypeOf(type);
        definition.type = ToString(kind);
        definition.assemblyType = type.QualifiedName();
        // Entered before its members, so that a type that refers to itself ends here.
        schema_.types.Set(reference, definition);
        switch (type.Kind()) {
            case TypeKind::List:
            case TypeKind::Array:
                definition.element = Define(*type.ElementType());
                break;
            case TypeKind::Enum:
                // The names are listed in both cases; the mark just decides whether a value is
                // inserted as a name or as a number.
                definition.insertType = type.HasMark<Json::SerializeToJsonAsStringAttribute>() ? "string" : "integer";
                for (const auto& member : type.EnumMembers()) definition.values.push_back(member.name);
                break;
            case TypeKind::Class:
                // The properties are the union over the class and its derived classes, so that a
                // slot of a base type also describes members found only further down. The derived
                // classes get no definitions of their own here; that happens through the possible
                // types of a top-level field.
                for (const TypeInfo* possible : ConcreteTypes(type)) {
                    for (const FieldInfo* field : JsonSerializer::GetSerializableFields(*possible, {})) {
                        const auto alias = field->Get<Json::SerializeToJsonAsAttribute>();
                        const std::string& key = alias ? alias->Alias : field->Name();
                        // The first field with a key wins. A later one with the same key is
                        // dropped before its type is looked at, so that type is not defined on its
                        // account.
                        if (!definition.properties.ContainsKey(key)) definition.properties.Set(key, Define(field->FieldType()));
                    }
                }
                break;
            // Dictionaries end here as well: they are marked as objects, but have no properties
            // and their content types are not followed.
            default:
                break;
        }
        schema_.types.Set(reference, std::move(definition));
        return reference;
    }

private:
    // The classes a slot of the type may hold: the type itself when it can be made, and every
    // registered class derived from it.
    static std::vector<const TypeInfo*> ConcreteTypes(const TypeInfo& type) {
        std::vector<const TypeInfo*> result;
        // The type itself comes first, so its fields take precedence over those of derived classes
        // when keys collide.
        if (!type.IsAbstract()) result.push_back(&type);
        if (type.IsClass()) {
            for (const TypeInfo* derived : Utility::ReflectionUtility::GetInheritingTypes(&type)) {
                if (derived != &type) result.push_back(derived);
            }
        }
        return result;
    }

    std::vector<std::string> PossibleTypes(const TypeInfo& declared) {
        const TypeInfo& type = Content(declared);
        // Anything but a class has one possible type, itself. A class gives one reference for each
        // concrete type, which leaves the list empty for an abstract class with no registered
        // descendants.
        if (!type.IsClass()) return {Define(type)};
        std::vector<std::string> result;
        for (const TypeInfo* possible : ConcreteTypes(type)) result.push_back(Define(*possible));
        return result;
    }

    Schema& schema_;
};

}  // namespace

// The result is the key of the type table, so types with equal references share a definition.
// Wrappers are removed at every depth: a list of optional 32-bit integers gives List<int>, and an
// array of float lists gives List<float>[].
std::string JsonSchemaGenerator::TypeReference(const TypeInfo& declared) {
    const TypeInfo& type = Content(declared);
    switch (type.Kind()) {
        case TypeKind::Boolean: return "bool";
        case TypeKind::Char: return "char";
        case TypeKind::Decimal: return "decimal";
        case TypeKind::Double: return "double";
        case TypeKind::Int16: return "short";
        case TypeKind::Int32: return "int";
        case TypeKind::Int64: return "long";
        case TypeKind::Single: return "float";
        case TypeKind::String: return "string";
        case TypeKind::UInt16: return "ushort";
        case TypeKind::UInt32: return "uint";
        case TypeKind::UInt64: return "ulong";
        case TypeKind::Array: return TypeReference(*type.ElementType()) + "[]";
        case TypeKind::List: return "List<" + TypeReference(*type.ElementType()) + ">";
        default: return type.FullName();
    }
}

Schema JsonSchemaGenerator::Generate(const TypeInfo& type) {
    Schema schema;
    Builder builder(schema);
    // Defined on its own first, so that the type is in the table even when it has no fields.
    builder.Define(type);
    // Only the fields of the type itself become top-level fields; those of derived classes appear
    // just in its definition. The alias rule matches the one used for properties, so both show the
    // same key.
    for (const FieldInfo* field : JsonSerializer::GetSerializableFields(Content(type), {})) {
        const auto alias = field->Get<Json::SerializeToJsonAsAttribute>();
        builder.AddField(alias ? alias->Alias : field->Name(), field->FieldType(), field);
    }
    return schema;
}

Schema JsonSchemaGenerator::Generate(const OrderedMap<std::string, const TypeInfo*>& namedTypes) {
    Schema schema;
    Builder builder(schema);
    for (const auto& [name, type] : namedTypes) {
        // Names without a type are left out of the schema.
        if (type) builder.AddField(name, *type, nullptr);
    }
    return schema;
}

}  // namespace Halvoran::Serialization::Schema
