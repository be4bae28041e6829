#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/serialization/json/IGenericDataProvider.h"
#include "framework/properties/PropertyTree.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Serialization::Json {

// Settings and state of one write.
struct JsonSerializationArgs {
    // Fields that carry a mark of exactly one of these classes are skipped.
    std::vector<std::type_index> dontSerializeFieldAttributesTypes;
    // The output text being built; shared by every copy that GoDeeper makes.
    std::shared_ptr<std::string> builder;
    // The generic-data provider of the object being written, or null.
    IGenericDataProvider* dataProvider = nullptr;
    // The field path from the root object, segments joined by "/".
    std::string currentPath;

    // A copy whose path has the segment appended.
    JsonSerializationArgs GoDeeper(std::string_view fieldName) const;
    JsonSerializationArgs GoDeeper(std::size_t index) const;
};

// Where a field's value can be kept when its object is stored as an engine asset.
enum class SerializationSupport : std::int32_t {
    EngineAsset = 0,  // the engine's own asset storage holds it
    CoreGeneric = 1,  // only generic data can hold it
    None = 2,         // it is not mapped
};

// Writes objects as JSON text, field by field, driven by the fields' and types' marks. A
// concrete type travels under "core_InstanceType" where the reader could not know it: in a
// slot declared with an abstract class or an interface, or where a mark asks for it.
class JsonSerializer {
public:
    using TypeInfo = Reflection::TypeInfo;
    using FieldInfo = Reflection::FieldInfo;

    static constexpr std::string_view EncodedTypeKey = "core_InstanceType";
    static constexpr std::string_view EncodedValueKey = "core_InstanceValue";

    // The value (of the given type, by address) as JSON text, preceded by "key": when a key is
    // given. A key that already holds a double quote is taken as quoted.
    static std::string Serialize(const TypeInfo& type, const void* value, std::string_view key = {});
    static std::string Serialize(const TypeInfo& type, const void* value, std::string_view key,
                                 const JsonSerializationArgs& args);

    // A value of a described type; an object of a polymorphic class is written as the class it
    // really is.
    template <typename T>
    static std::string Serialize(const T& value, std::string_view key = {}) {
        return Serialize(value, key, JsonSerializationArgs{});
    }
    template <typename T>
    static std::string Serialize(const T& value, std::string_view key, const JsonSerializationArgs& args) {
        const auto [type, address] = Reflection::ExactTypeOf(value);
        return Serialize(*type, address, key, args);
    }

    // The text form of one plain value: numbers in invariant decimal (floating point as the
    // shortest text that reads back), "true"/"false", a character as its UTF-16 code, date-times
    // in the "s" form, time spans in the "c" form, an enumeration member by name, text escaped,
    // "null" for an empty reference or optional.
    static std::string ObjectValueToString(const TypeInfo& type, const void* value);
    template <typename T>
    static std::string ObjectValueToString(const T& value) {
        return ObjectValueToString(Reflection::TypeOf<T>(), &value);
    }

    // The fields that the mapping reads and writes, in field order (own, then base classes):
    // public fields unless marked DontSerializeToJson (NonSerialized ones only when also marked
    // SerializeToJson), non-public fields only when marked SerializeToJson or SerializeField,
    // and none that carries a mark of exactly one of the ignored classes.
    static std::vector<const FieldInfo*> GetSerializableFields(const TypeInfo& type,
                                                               const std::vector<std::type_index>& ignoredMarks);

    // --- Generic data -------------------------------------------------------------------------
    // The tree beside an object's fields that holds what the engine's asset storage cannot:
    // one sub-tree per such field, objects with their "core_InstanceType", plain values as
    // "core_InstanceValue", list elements as "0", "1", ...

    // Where the field's value can be kept (see SerializationSupport).
    static SerializationSupport GetSerializationSupportForField(const FieldInfo& field);
    // Writes one sub-tree of the parent per field of the object that only generic data can
    // hold, then marks the provider dirty.
    static void FillGenericDataForObject(IGenericDataProvider& provider, const TypeInfo& type,
                                         const void* object, PropertyTree& parent);
    // The value's generic form written into the tree.
    static void SerializeToGenericObject(PropertyTree& tree, const TypeInfo& type, const void* value);
    template <typename T>
    static void SerializeToGenericObject(PropertyTree& tree, const T& value) {
        const auto [type, address] = Reflection::ExactTypeOf(value);
        SerializeToGenericObject(tree, *type, address);
    }
};

}  // namespace Halvoran::Serialization::Json
