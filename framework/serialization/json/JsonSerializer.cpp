#include "framework/serialization/json/JsonSerializer.h"

#include <unordered_map>

#include "framework/properties/PropertyTree.h"
#include "framework/logging/Log.h"
#include "framework/reflection/Attribute.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/serialization/json/JsonEscape.h"
#include "framework/serialization/json/JsonMapperAttributes.h"
#include "framework/serialization/json/JsonParser.h"
#include "base/text/NumberFormatter.h"

namespace Halvoran::Serialization::Json {

using Reflection::FieldInfo;
using Reflection::TypeInfo;
using Reflection::TypeKind;
using Reflection::TypeOf;

namespace {

// The class an object in a slot of this declared type is created as: the pointed-to class of a
// reference, the content of an optional, the type itself otherwise.
const TypeInfo& SlotClass(const TypeInfo& declared) {
    const TypeInfo* type = &declared;
    while (type->Kind() == TypeKind::Pointer || type->Kind() == TypeKind::Optional) type = type->ElementType();
    return *type;
}

class Writer {
public:
    Writer(std::string& out, const JsonSerializationArgs& args) : out_(out), args_(args) {}

    // slot: the declared type of the place the value sits in (for a field, the field's type);
    // null at the root.
    void Write(const TypeInfo& type, const void* value, std::string_view key, const FieldInfo* field,
               const TypeInfo* slot) {
        WriteKey(key);
        WriteValue(type, value, field, slot);
    }

private:
    void WriteKey(std::string_view key) {
        if (key.empty()) return;
        if (key.find('"') != std::string_view::npos) {
            out_ += key;
        } else {
            out_ += '"';
            out_ += key;
            out_ += '"';
        }
        out_ += ':';
    }

    void WriteQuoted(std::string_view text) {
        out_ += '"';
        out_ += text;
        out_ += '"';
    }

    void WriteValue(const TypeInfo& type, const void* value, const FieldInfo* field, const TypeInfo* slot) {
        if (!value) {
            out_ += "null";
            return;
        }
        const bool asString = field && field->Has<SerializeToJsonAsStringAttribute>();
        switch (type.Kind()) {
            case TypeKind::Pointer: {
                const TypeInfo* dynamicType = nullptr;
                const void* object = type.Pointee(value, dynamicType);
                if (!object) {
                    out_ += "null";
                    return;
                }
                WriteValue(*dynamicType, object, field, slot);
                return;
            }
            case TypeKind::Optional:
                WriteValue(*type.ElementType(), type.OptionalValue(value), field, slot);
                return;
            case TypeKind::String:
                out_ += '"';
                Detail::AppendEscaped(out_, *static_cast<const std::string*>(value));
                out_ += '"';
                return;
            case TypeKind::Enum:
                if (asString || type.HasMark<SerializeToJsonAsStringAttribute>()) {
                    WriteQuoted(JsonSerializer::ObjectValueToString(type, value));
                } else {
                    out_ += std::to_string(std::get<std::int64_t>(type.GetScalar(value)));
                }
                return;
            case TypeKind::DateTime:
            case TypeKind::TimeSpan:
                WriteQuoted(JsonSerializer::ObjectValueToString(type, value));
                return;
            case TypeKind::Dictionary:
                WriteDictionary(type, value);
                return;
            case TypeKind::List:
                if (type.HasMark<SerializeToJsonDirectlyAttribute>()) {
                    WriteClass(type, value, field, slot);
                } else {
                    WriteList(type, value);
                }
                return;
            case TypeKind::Class:
                WriteObject(type, value, field, slot);
                return;
            default:
                // Booleans, characters and numbers.
                if (asString) {
                    WriteQuoted(JsonSerializer::ObjectValueToString(type, value));
                } else {
                    out_ += JsonSerializer::ObjectValueToString(type, value);
                }
                return;
        }
    }

    void WriteObject(const TypeInfo& type, const void* object, const FieldInfo* field, const TypeInfo* slot) {
        const TypeInfo& treeType = TypeOf<PropertyTree>();
        if (auto tree = static_cast<const PropertyTree*>(type.CastTo(treeType, object))) {
            out_ += JsonParser::GetJsonFromPropertyTree(*tree);
            return;
        }
        if (auto custom =
                static_cast<const ICustomJsonSerialization*>(type.CastTo(TypeOf<ICustomJsonSerialization>(), object))) {
            auto tree = custom->Serialize();
            out_ += tree ? JsonParser::GetJsonFromPropertyTree(*tree) : std::string("null");
            return;
        }
        WriteClass(type, object, field, slot);
    }

    static bool IsAbstractSlot(const TypeInfo* slot) {
        return slot && SlotClass(*slot).IsAbstract();
    }

    static bool ShouldEncodeInstanceType(const FieldInfo* field, const TypeInfo& type, const TypeInfo* slot) {
        if (type.HasMark<EncodeInstanceTypeToJsonAttribute>(true)) return true;
        // Elements of lists and values of dictionaries have no field; their slot's declared
        // type still says whether a reader could know the class without help.
        if (!field) return IsAbstractSlot(slot);
        if (field->Has<EncodeInstanceTypeToJsonAttribute>() || field->Has<GenericObjectAttribute>()) return true;
        const TypeInfo& declared = field->FieldType();
        if (SlotClass(declared).IsAbstract()) return true;
        return declared.Kind() == TypeKind::List && SlotClass(*declared.ElementType()).IsAbstract();
    }

    void WriteClass(const TypeInfo& type, const void* object, const FieldInfo* field, const TypeInfo* slot) {
        out_ += '{';
        bool first = true;
        if (ShouldEncodeInstanceType(field, type, slot)) {
            out_ += '"';
            out_ += JsonSerializer::EncodedTypeKey;
            out_ += "\":\"";
            Detail::AppendEscaped(out_, type.QualifiedName());
            out_ += '"';
            first = false;
        }
        for (const FieldInfo* member : FieldsOf(type)) {
            if (!first) out_ += ',';
            first = false;
            const auto alias = member->Get<SerializeToJsonAsAttribute>();
            const std::string& key = alias ? alias->Alias : member->Name();
            member->Read(type, object, [&](const void* value) {
                Write(member->FieldType(), value, key, member, &member->FieldType());
            });
        }
        out_ += '}';
    }

    void WriteList(const TypeInfo& type, const void* list) {
        out_ += '[';
        const TypeInfo& element = *type.ElementType();
        const std::size_t count = type.Count(list);
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) out_ += ',';
            Write(element, type.ElementAt(list, i), {}, nullptr, &element);
        }
        out_ += ']';
    }

    void WriteDictionary(const TypeInfo& type, const void* dictionary) {
        const TypeInfo& keyType = *type.KeyType();
        if (!keyType.IsPrimitive() && keyType.Kind() != TypeKind::Enum && keyType.Kind() != TypeKind::String) {
            Log::ErrorFormat("Type {0} can't be used as a key in serialized dictionary!", keyType.FullName());
            out_ += "null";
            return;
        }
        const TypeInfo& valueType = *type.ElementType();
        out_ += '{';
        bool first = true;
        type.ForEachEntry(dictionary, [&](const void* key, const void* value) {
            if (!first) out_ += ',';
            first = false;
            Write(valueType, value, '"' + JsonSerializer::ObjectValueToString(keyType, key) + '"', nullptr, &valueType);
        });
        out_ += '}';
    }

    // One selection per type and write: a list of records selects its fields once.
    const std::vector<const FieldInfo*>& FieldsOf(const TypeInfo& type) {
        auto it = fields_.find(&type);
        if (it == fields_.end()) {
            it = fields_.emplace(&type, JsonSerializer::GetSerializableFields(type, args_.dontSerializeFieldAttributesTypes))
                     .first;
        }
        return it->second;
    }

    std::string& out_;
    const JsonSerializationArgs& args_;
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> fields_;
};

}  // namespace

std::string JsonSerializer::Serialize(const TypeInfo& type, const void* value, std::string_view key) {
    return Serialize(type, value, key, JsonSerializationArgs{});
}

std::string JsonSerializer::Serialize(const TypeInfo& type, const void* value, std::string_view key,
                                      const JsonSerializationArgs& args) {
    std::string out;
    Writer(out, args).Write(type, value, key, nullptr, nullptr);
    return out;
}

std::string JsonSerializer::ObjectValueToString(const TypeInfo& type, const void* value) {
    if (!value) return "null";
    std::string text;
    switch (type.Kind()) {
        case TypeKind::Boolean:
            return *static_cast<const bool*>(value) ? "true" : "false";
        case TypeKind::Char:
            return std::to_string(static_cast<unsigned>(*static_cast<const char16_t*>(value)));
        case TypeKind::SByte:
        case TypeKind::Int16:
        case TypeKind::Int32:
        case TypeKind::Int64:
            return std::to_string(std::get<std::int64_t>(type.GetScalar(value)));
        case TypeKind::Byte:
        case TypeKind::UInt16:
        case TypeKind::UInt32:
        case TypeKind::UInt64:
            return std::to_string(std::get<std::uint64_t>(type.GetScalar(value)));
        case TypeKind::Single:
            Text::NumberFormatter::AppendSingle(text, *static_cast<const float*>(value), {});
            return text;
        case TypeKind::Double:
            Text::NumberFormatter::AppendDouble(text, *static_cast<const double*>(value), {});
            return text;
        case TypeKind::DateTime:
            return static_cast<const DateTime*>(value)->ToString("s");
        case TypeKind::TimeSpan:
            return static_cast<const TimeSpan*>(value)->ToString("c");
        case TypeKind::String:
            Detail::AppendEscaped(text, *static_cast<const std::string*>(value));
            return text;
        case TypeKind::Enum: {
            const auto number = std::get<std::int64_t>(type.GetScalar(value));
            if (auto member = type.FindEnumMember(number)) return member->name;
            return std::to_string(number);
        }
        case TypeKind::Pointer: {
            const TypeInfo* dynamicType = nullptr;
            const void* object = type.Pointee(value, dynamicType);
            return object ? ObjectValueToString(*dynamicType, object) : "null";
        }
        case TypeKind::Optional:
            return ObjectValueToString(*type.ElementType(), type.OptionalValue(value));
        default:
            // Objects and collections have no text of their own beyond their type's name.
            Detail::AppendEscaped(text, type.FullName());
            return text;
    }
}

std::vector<const FieldInfo*> JsonSerializer::GetSerializableFields(const TypeInfo& type,
                                                                    const std::vector<std::type_index>& ignoredMarks) {
    std::vector<const FieldInfo*> result;
    for (const FieldInfo* field : type.Fields()) {
        if (field->Has<DontSerializeToJsonAttribute>()) continue;
        if (field->IsPublic()) {
            if (field->Has<NonSerializedAttribute>() && !field->Has<SerializeToJsonAttribute>()) continue;
        } else if (!field->Has<SerializeFieldAttribute>() && !field->Has<SerializeToJsonAttribute>()) {
            continue;
        }
        if (!ignoredMarks.empty() && field->Marks().HasExactlyAnyOf(ignoredMarks)) continue;
        result.push_back(field);
    }
    return result;
}

}  // namespace Halvoran::Serialization::Json
