#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Serialization::Json {

// Settings of one write.
struct JsonSerializationArgs {
    // Fields that carry a mark of exactly one of these classes are skipped.
    std::vector<std::type_index> dontSerializeFieldAttributesTypes;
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
};

}  // namespace Halvoran::Serialization::Json
