/*
 * Turns reflected objects into JSON text and, for fields that need it, into generic data kept in
 * property trees. Serialize prepares the arguments and hands them to a Writer, which recurses over
 * the value and appends to one shared string. When the root object is an IGenericDataProvider, the
 * writer also tracks a path of field names and list indices, and takes marked fields and empty
 * object slots from the provider's tree at that path. FillGenericDataForObject produces such trees
 * from live fields. Text and trees share the field selection and most scalar texts, so a change to
 * either affects both.
 */
#include "framework/serialization/json/JsonSerializer.h"

#include <algorithm>
#include <unordered_map>

#include "framework/properties/PropertyTree.h"
#include "framework/logging/Log.h"
#include "framework/reflection/Attribute.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/StorableClass.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/serialization/json/JsonEscape.h"
#include "framework/serialization/json/JsonMapperAttributes.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/JsonUtility.h"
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
    // Wrappers are peeled in any nesting: an optional holding a reference to a class yields that
    // class. Lists and dictionaries are not looked into.
    const TypeInfo* type = &declared;
    while (type->Kind() == TypeKind::Pointer || type->Kind() == TypeKind::Optional) type = type->ElementType();
    return *type;
}

// A value that holds no object: an empty reference or optional.
bool IsEmpty(const TypeInfo& type, const void* value) {
    if (!value) return true;
    // Only the outermost wrapper counts: an optional that holds a null reference has a value and
    // is not empty here, and neither is a list without elements.
    if (type.Kind() == TypeKind::Pointer) {
        const TypeInfo* dynamicType = nullptr;
        return type.Pointee(value, dynamicType) == nullptr;
    }
    if (type.Kind() == TypeKind::Optional) return !type.HasValue(value);
    return false;
}

// These are the kinds whose generic node holds one text under EncodedValueKey instead of child
// trees.
bool IsPlainGenericValue(const TypeInfo& type) { return type.IsScalar() || type.Kind() == TypeKind::Enum; }

// The path one segment down, as GoDeeper forms it.
std::string Deeper(const std::string& path, std::string_view segment) {
    // The first segment gets no slash: "Items" below the root is "Items", and "3" below that is
    // "Items/3". PathScope builds the same form in place, so the two must change together.
    if (path.empty()) return std::string(segment);
    std::string result = path;
    result += '/';
    result += segment;
    return result;
}

// Serves a single Serialize call. It refers to the caller's output and arguments without owning
// them, so both must outlive it, and the ignored marks must not change while it writes, because
// the field selections are cached.
class Writer {
public:
    Writer(std::string& out, JsonSerializationArgs& args) : out_(out), args_(args) {}

    // slot: the declared type of the place the value sits in (for a field, the field's type);
    // null at the root. The arguments' path already names the place.
    void Write(const TypeInfo& type, const void* value, std::string_view key, const FieldInfo* field,
               const TypeInfo* slot) {
        // The key goes out before the value is looked at, so every branch from here on has to
        // write exactly one value, if only null.
        WriteKey(key);
        // A marked field is taken from generic data even when the live field holds something; the
        // value passed in is not used.
        if (field && field->Has<GenericObjectAttribute>()) {
            WriteGeneric(field->FieldType());
            return;
        }
        // An empty slot of a provider's object may still hold its content in generic data.
        if (args_.dataProvider && slot && IsEmpty(type, value)) {
            // Only slots for objects and collections are looked up in generic data. An empty
            // optional number, for instance, falls through to WriteValue and becomes null.
            const TypeKind kind = SlotClass(*slot).Kind();
            if (kind == TypeKind::Class || kind == TypeKind::List || kind == TypeKind::Dictionary) {
                WriteGeneric(*slot);
                return;
            }
        }
        WriteValue(type, value, field, slot);
    }

private:
    // Appends a segment to the path for as long as the scope lives.
    // Only generic data is looked up by path: without a provider the path is not kept, so plain
    // serialization builds no strings for it.
    class PathScope {
    public:
        // The old length is all that is needed to undo the append: with the path at "Stats", five
        // characters, the field "Hp" makes it "Stats/Hp", and the destructor cuts it back to five.
        // Scopes must therefore end in the reverse order of their creation.
        PathScope(JsonSerializationArgs& args, std::string_view segment)
            : path_(args.dataProvider ? &args.currentPath : nullptr), size_(path_ ? path_->size() : 0) {
            if (!path_) return;
            if (!path_->empty()) *path_ += '/';
            *path_ += segment;
        }
        // Without a provider the index is not even turned into text; the empty string passed on is
        // ignored.
        PathScope(JsonSerializationArgs& args, std::size_t index)
            : PathScope(args, args.dataProvider ? std::to_string(index) : std::string()) {}
        ~PathScope() {
            if (path_) path_->resize(size_);
        }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        std::string* path_;
        std::size_t size_;
    };

    // --- Generic data -------------------------------------------------------------------------

    void WriteGeneric(const TypeInfo& declared) {
        // Reached when a field marked as a generic object is written with no provider at hand.
        // Writing null keeps the key already written paired with a value.
        if (!args_.dataProvider) {
            Log::ErrorFormat("Could not serialize generic data of the {0}", declared.FullName());
            out_ += "null";
            return;
        }
        WriteGenericNode(declared, args_.dataProvider->GetGenericData(args_.currentPath));
    }

    void WriteGenericNode(const TypeInfo& declared, const std::shared_ptr<PropertyTree>& node) {
        const TypeInfo& type = SlotClass(declared);
        // A node without leaves and sub-trees stands for null. That covers a reference that was
        // empty when the data was filled, and also a list or dictionary without entries, since its
        // node has no children either.
        if (!node || (node->Properties().Count() == 0 && node->PropertyTrees().Count() == 0)) {
            out_ += "null";
            return;
        }
        if (IsPlainGenericValue(type)) {
            WriteGenericValue(type, node);
            return;
        }
        switch (type.Kind()) {
            case TypeKind::List: {
                out_ += '[';
                bool first = true;
                // Each element has a node of its own, even a plain number: the list 5, 7 is held
                // as sub-trees "0" and "1" with one value leaf each, and comes out as [5,7]. The
                // order is the tree's; the index names are not written.
                for (const auto& [index, element] : node->PropertyTrees()) {
                    if (!first) out_ += ',';
                    first = false;
                    WriteGenericNode(*type.ElementType(), element);
                }
                out_ += ']';
                return;
            }
            case TypeKind::Dictionary: {
                out_ += '{';
                bool first = true;
                for (const auto& [key, value] : node->PropertyTrees()) {
                    if (!first) out_ += ',';
                    first = false;
                    out_ += '"';
                    // Node names hold the raw key text, as SerializeToGenericObject stores it, so
                    // this is where it gets its escapes.
                    Detail::AppendEscaped(out_, key);
                    out_ += "\":";
                    WriteGenericNode(*type.ElementType(), value);
                }
                out_ += '}';
                return;
            }
            case TypeKind::Class:
                WriteGenericObject(type, node);
                return;
            default:
                // Generic nodes are walked without extending the path, so the message names the
                // slot at which the generic data began, not the nested node that could not be
                // written.
                Log::ErrorFormat("Unable to serialize generic object object {0} of type {1}", args_.currentPath,
                                 type.FullName());
                out_ += "null";
                return;
        }
    }

    void WriteGenericValue(const TypeInfo& type, const std::shared_ptr<PropertyTree>& node) {
        // A node that has content but no value leaf does not fit a plain slot and is written as
        // null.
        const auto leaf = node->GetProperty(JsonSerializer::EncodedValueKey);
        if (!leaf) {
            out_ += "null";
            return;
        }
        const std::string& text = leaf->Value();
        switch (type.Kind()) {
            case TypeKind::String:
            case TypeKind::Char:
            case TypeKind::DateTime:
            case TypeKind::TimeSpan:
                // These kinds are written as the stored text, escaped and quoted, without being
                // parsed first.
                out_ += '"';
                Detail::AppendEscaped(out_, text);
                out_ += '"';
                return;
            default:
                break;
        }
        // Numbers, booleans and enumerations are written from their parsed value, so that a
        // stored text that is no such value cannot leave broken JSON behind.
        auto parsed = type.CreateValue();
        if (!parsed || !JsonDeserializer::TryParseValueType(type, text, parsed.get(), JsonObjectType::String)) {
            Log::ErrorFormat("Unable to serialize generic object object {0} of type {1}", text, type.FullName());
            out_ += "null";
            return;
        }
        // Generic data stores an enumeration by member name, but here it comes out as its number
        // unless the type itself is marked to be written as a string. A stored "Gold" with the
        // value 2 becomes 2. No field is passed, so a mark on the field has no effect.
        WriteValue(type, parsed.get(), nullptr, &type);
    }

    void WriteGenericObject(const TypeInfo& declared, const std::shared_ptr<PropertyTree>& node) {
        const TypeInfo* type = &declared;
        // An absent or empty type name means the declared class. Former names are accepted, so
        // data stored under an earlier class name still resolves.
        if (auto leaf = node->GetProperty(JsonSerializer::EncodedTypeKey); leaf && !leaf->Value().empty()) {
            const TypeInfo* named = Utility::ReflectionUtility::GetTypeIncludingFormerNames(leaf->Value());
            // The stored name may only narrow the declared type. An unknown or unrelated class
            // gives null for the whole object, so a reader never gets a class that the slot cannot
            // hold.
            if (!named || !declared.IsAssignableFrom(*named)) {
                Log::ErrorFormat("Unable to serialize generic object object {0} of type {1}", leaf->Value(),
                                 declared.FullName());
                out_ += "null";
                return;
            }
            type = named;
        }
        out_ += "{\"";
        out_ += JsonSerializer::EncodedTypeKey;
        out_ += "\":\"";
        Detail::AppendEscaped(out_, type->QualifiedName());
        out_ += '"';
        for (const FieldInfo* member : FieldsOf(*type)) {
            // The type name is written in every case, so each field can put a comma before itself
            // without asking whether it is the first.
            out_ += ',';
            const auto alias = member->Get<SerializeToJsonAsAttribute>();
            WriteKey(alias ? alias->Alias : member->Name());
            // The tree is keyed by the field's own name, as SerializeToGenericObject writes it;
            // the alias is used for the JSON key only. Looking the node up by alias would lose the
            // content of renamed fields.
            WriteGenericNode(member->FieldType(), node->GetPropertyTree(member->Name()));
        }
        out_ += '}';
    }

    void WriteKey(std::string_view key) {
        // List elements and a root without a name pass an empty key and get neither key nor colon.
        // A dictionary's empty string key is not affected, since it arrives as two quotes.
        if (key.empty()) return;
        // A key containing a quote is taken to be quoted and escaped already, which is how
        // WriteDictionary passes its keys, and is copied as it stands. Other keys only get quotes
        // around them, so they must not need escaping.
        if (key.find('"') != std::string_view::npos) {
            out_ += key;
        } else {
            out_ += '"';
            out_ += key;
            out_ += '"';
        }
        out_ += ':';
    }

    // Adds no escapes, so it is meant for texts such as member names, dates and numbers. Strings
    // and type names go through AppendEscaped instead.
    void WriteQuoted(std::string_view text) {
        out_ += '"';
        out_ += text;
        out_ += '"';
    }

    // The field and the slot follow a value through references and optionals, so a mark on the
    // field still counts for the content. They are not handed on to the elements of lists, arrays
    // and dictionaries, which get no field and their own element type as slot.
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
                // The object is written by its dynamic type, so fields added by a derived class
                // are not lost. The slot stays the declared one, because WriteClass compares
                // against it to decide whether the class has to be named.
                WriteValue(StorableClass(*dynamicType), object, field, slot);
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
                // Either mark is enough. A value 2 named Gold is written as "Gold" with a mark and
                // as 2 without; a marked value that has no member name becomes its digits in
                // quotes.
                if (asString || type.HasMark<SerializeToJsonAsStringAttribute>()) {
                    WriteQuoted(JsonSerializer::ObjectValueToString(type, value));
                } else {
                    out_ += std::to_string(std::get<std::int64_t>(type.GetScalar(value)));
                }
                return;
            case TypeKind::DateTime:
            case TypeKind::TimeSpan:
            case TypeKind::Guid:
                WriteQuoted(JsonSerializer::ObjectValueToString(type, value));
                return;
            case TypeKind::TypeObject:
                // An absent type is written as a bare null. Quoting the text from
                // ObjectValueToString would turn it into the string "null".
                if (!std::get<Reflection::TypeObject>(type.GetScalar(value)).type) {
                    out_ += "null";
                } else {
                    out_ += '"';
                    // The name is already escaped by ObjectValueToString; escaping it again would
                    // double the backslashes.
                    out_ += JsonSerializer::ObjectValueToString(type, value);
                    out_ += '"';
                }
                return;
            case TypeKind::Array:
                WriteArray(type, value);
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
        // A property tree is written as the document it holds, not as an object with fields.
        // Neither this form nor the custom one below goes through WriteClass, so no type name is
        // added to them.
        if (auto tree = static_cast<const PropertyTree*>(type.CastTo(treeType, object))) {
            out_ += JsonParser::GetJsonFromPropertyTree(*tree);
            return;
        }
        if (auto custom =
                static_cast<const ICustomJsonSerialization*>(type.CastTo(TypeOf<ICustomJsonSerialization>(), object))) {
            auto tree = custom->Serialize();
            // Custom serialization may return no tree, which is written as null.
            out_ += tree ? JsonParser::GetJsonFromPropertyTree(*tree) : std::string("null");
            return;
        }
        WriteClass(type, object, field, slot);
    }

    static bool IsAbstractSlot(const TypeInfo* slot) {
        return slot && SlotClass(*slot).IsAbstract();
    }

    // Decides whether a reader needs the class name to create the object. A slot declared as an
    // abstract Shape that holds a Circle needs it. A concrete declared class does not add it, even
    // if the object is of a derived class; a mark on the field or the type has to ask for that.
    static bool ShouldEncodeInstanceType(const FieldInfo* field, const TypeInfo& type, const TypeInfo* slot) {
        if (type.HasMark<EncodeInstanceTypeToJsonAttribute>(true)) return true;
        // Elements of lists and values of dictionaries have no field; their slot's declared
        // type still says whether a reader could know the class without help.
        if (!field) return IsAbstractSlot(slot);
        if (field->Has<EncodeInstanceTypeToJsonAttribute>() || field->Has<GenericObjectAttribute>()) return true;
        const TypeInfo& declared = field->FieldType();
        if (SlotClass(declared).IsAbstract()) return true;
        // Elements arrive without a field and are settled above, so this concerns the collection
        // itself, when a marked list is written as an object of its fields.
        return (declared.Kind() == TypeKind::List || declared.Kind() == TypeKind::Array) &&
               SlotClass(*declared.ElementType()).IsAbstract();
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
            // The type name took the first place, so the first field has to start with a comma.
            first = false;
        }
        for (const FieldInfo* member : FieldsOf(type)) {
            if (!first) out_ += ',';
            first = false;
            const auto alias = member->Get<SerializeToJsonAsAttribute>();
            const std::string& key = alias ? alias->Alias : member->Name();
            // The path takes the field name even where the JSON key is an alias, because generic
            // data is stored by field name. The scope must be open before Write runs, since Write
            // may look up the current path.
            PathScope scope(args_, member->Name());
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
            PathScope scope(args_, i);
            // Passing the element type as the slot makes elements of an abstract class carry their
            // type name, and lets an empty element be looked up in generic data, for example at
            // "Items/2".
            Write(element, type.ElementAt(list, i), {}, nullptr, &element);
        }
        out_ += ']';
    }

    // Row-major, one bracket pair per dimension and row: a 2 x 3 array is [[a,b,c],[d,e,f]].
    void WriteArray(const TypeInfo& type, const void* array) {
        const auto lengths = type.Lengths(array);
        const std::size_t count = type.Count(array);
        // Handled first because a dimension of length zero would make a stride of zero, and the
        // remainders below would divide by it.
        if (count == 0) {
            out_ += "[]";
            return;
        }
        std::vector<std::size_t> strides(lengths.size());
        std::size_t stride = 1;
        // A stride is the number of elements in one bracket pair of that dimension, built from the
        // last dimension outwards. Lengths 2 and 3 give strides 6 and 3.
        for (std::size_t d = lengths.size(); d-- > 0;) {
            stride *= static_cast<std::size_t>(lengths[d]);
            strides[d] = stride;
        }
        const TypeInfo& element = *type.ElementType();
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t stride_d : strides) {
                // A bracket opens wherever an element starts a block. With strides 6 and 3,
                // element 0 opens two brackets, element 3 one and the others none.
                if (i % stride_d == 0) out_ += '[';
            }
            Write(element, type.ElementAt(array, i), {}, nullptr, &element);
            bool closedAll = true;
            for (std::size_t d = strides.size(); d-- > 0;) {
                // Brackets close from the innermost dimension outwards. After element 2 the count
                // is 3, which closes the row but not the whole array, so a comma follows. After
                // element 5 the count is 6, both close, and no comma is written.
                if ((i + 1) % strides[d] != 0) {
                    closedAll = false;
                    break;
                }
                out_ += ']';
            }
            if (!closedAll) out_ += ',';
        }
    }

    void WriteDictionary(const TypeInfo& type, const void* dictionary) {
        const TypeInfo& keyType = *type.KeyType();
        // A JSON key is a string, and only these kinds have a text that stands for their value;
        // ObjectValueToString would give other objects merely their type name. The whole
        // dictionary becomes null.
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
            // The quotes are added here so that WriteKey copies the key unchanged; string keys
            // were escaped by ObjectValueToString. The number key 3 is written as "3".
            Write(valueType, value, '"' + JsonSerializer::ObjectValueToString(keyType, key) + '"', nullptr, &valueType);
        });
        out_ += '}';
    }

    // One selection per type and write: a list of records selects its fields once.
    const std::vector<const FieldInfo*>& FieldsOf(const TypeInfo& type) {
        // Callers iterate the returned list while nested objects add further types to the map.
        // That works because an unordered_map keeps its elements in place when it grows; a
        // container that moves its values would leave the callers with a dangling reference.
        auto it = fields_.find(&type);
        if (it == fields_.end()) {
            it = fields_.emplace(&type, JsonSerializer::GetSerializableFields(type, args_.dontSerializeFieldAttributesTypes))
                     .first;
        }
        return it->second;
    }

    std::string& out_;
    JsonSerializationArgs& args_;
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> fields_;
};

}  // namespace

std::string JsonSerializer::Serialize(const TypeInfo& type, const void* value, std::string_view key) {
    return Serialize(type, value, key, JsonSerializationArgs{});
}

std::string JsonSerializer::Serialize(const TypeInfo& type, const void* value, std::string_view key,
                                      const JsonSerializationArgs& given) {
    // Works on a copy, so the caller's path and provider stay as they were. A builder given by the
    // caller is still shared, and the text is appended to it.
    JsonSerializationArgs args = given;
    const bool ownBuilder = !args.builder;
    if (ownBuilder) args.builder = std::make_shared<std::string>();
    args.currentPath.clear();
    // A root object that is a provider itself replaces the one given in the arguments; otherwise
    // the given one stays in use. The path was emptied above, since lookups start at this root.
    if (auto provider = static_cast<const IGenericDataProvider*>(
            type.CastTo(TypeOf<IGenericDataProvider>(), value))) {
        // Writing reads the provider's tree, which it builds on first use.
        args.dataProvider = const_cast<IGenericDataProvider*>(provider);
    }
    Writer(*args.builder, args).Write(type, value, key, nullptr, nullptr);
    // A caller's builder keeps its text; one made here is nobody else's.
    if (ownBuilder) return std::move(*args.builder);
    // Returns all the text in the builder, including what it held before this call.
    return *args.builder;
}

JsonSerializationArgs JsonSerializationArgs::GoDeeper(std::string_view fieldName) const {
    // The copy keeps the same builder and provider; only the path differs.
    JsonSerializationArgs deeper = *this;
    deeper.currentPath = Deeper(currentPath, fieldName);
    return deeper;
}

JsonSerializationArgs JsonSerializationArgs::GoDeeper(std::size_t index) const {
    return GoDeeper(std::to_string(index));
}

// Gives the text of a value without surrounding quotes; callers add them where JSON wants them.
// Strings and type names come back escaped already. The result also serves as dictionary key and
// as the leaf text of generic data, so a changed format changes stored data too.
std::string JsonSerializer::ObjectValueToString(const TypeInfo& type, const void* value) {
    if (!value) return "null";
    std::string text;
    switch (type.Kind()) {
        case TypeKind::Boolean:
            return *static_cast<const bool*>(value) ? "true" : "false";
        case TypeKind::Char:
            // A character is given as its UTF-16 code number, 'A' as 65, not as text.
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
            // Unsigned kinds are read apart from the signed ones because the upper half of the
            // 64-bit range, such as 18446744073709551615, does not fit a signed number.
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
        case TypeKind::Decimal:
            return static_cast<const Decimal*>(value)->ToString();
        case TypeKind::Guid:
            return static_cast<const Guid*>(value)->ToString();
        case TypeKind::TypeObject: {
            const TypeInfo* named = static_cast<const Reflection::TypeObject*>(value)->type;
            if (!named) return "null";
            Detail::AppendEscaped(text, named->QualifiedName());
            return text;
        }
        case TypeKind::String:
            Detail::AppendEscaped(text, *static_cast<const std::string*>(value));
            return text;
        case TypeKind::Enum: {
            const auto number = std::get<std::int64_t>(type.GetScalar(value));
            // A number without a member, such as a combination of flags, falls back to its digits,
            // so the value is not lost.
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

// Keeps the order of the type's fields, which becomes the order of the JSON keys. The result
// points at the field descriptions and does not own them.
std::vector<const FieldInfo*> JsonSerializer::GetSerializableFields(const TypeInfo& type,
                                                                    const std::vector<std::type_index>& ignoredMarks) {
    std::vector<const FieldInfo*> result;
    for (const FieldInfo* field : type.Fields()) {
        // Tested first, so this mark wins even over SerializeToJsonAttribute on the same field.
        if (field->Has<DontSerializeToJsonAttribute>()) continue;
        if (field->IsPublic()) {
            // A public field is taken unless it is marked as not serialized, and
            // SerializeToJsonAttribute overrules that mark. A non-public field is left out unless
            // one of the two marks tested next asks for it.
            if (field->Has<NonSerializedAttribute>() && !field->Has<SerializeToJsonAttribute>()) continue;
        } else if (!field->Has<SerializeFieldAttribute>() && !field->Has<SerializeToJsonAttribute>()) {
            continue;
        }
        // The caller's own exclusions come last and also drop fields that a mark had explicitly
        // asked for.
        if (!ignoredMarks.empty() && field->Marks().HasExactlyAnyOf(ignoredMarks)) continue;
        result.push_back(field);
    }
    return result;
}

namespace {

SerializationSupport SupportForType(const TypeInfo& type) {
    const auto& engineTypes = JsonUtility::EngineSerializedBuiltInTypes();
    // Asked before the kind is looked at, so a type on the engine's list stays with the engine
    // even if the rules below would decide otherwise. Types are compared by address.
    if (std::find(engineTypes.begin(), engineTypes.end(), &type) != engineTypes.end())
        return SerializationSupport::EngineAsset;
    switch (type.Kind()) {
        case TypeKind::DateTime:
        case TypeKind::TimeSpan:
        case TypeKind::Optional:
            // The engine's asset storage knows no date-times, spans or absent values.
            return SerializationSupport::CoreGeneric;
        case TypeKind::Array:
            // The engine stores arrays of one dimension only, which the mapping keeps as lists.
            return SupportForType(*type.ElementType()) == SerializationSupport::None ? SerializationSupport::None
                                                                                     : SerializationSupport::CoreGeneric;
        case TypeKind::Dictionary: {
            const TypeInfo& key = *type.KeyType();
            // The same rule as in WriteDictionary; if the two drift apart, a field could be stored
            // that cannot be written, or the reverse.
            const bool plainKey = key.IsPrimitive() || key.Kind() == TypeKind::Enum || key.Kind() == TypeKind::String;
            return plainKey ? SerializationSupport::CoreGeneric : SerializationSupport::None;
        }
        case TypeKind::List: {
            const TypeInfo& element = *type.ElementType();
            // Nested collections are beyond the engine's storage.
            if (element.Kind() == TypeKind::List || element.Kind() == TypeKind::Dictionary) {
                // A list of lists of integers is generic data, although the inner list alone could
                // stay with the engine. An inner collection that is not supported makes the outer
                // one unsupported too.
                return SupportForType(element) == SerializationSupport::None ? SerializationSupport::None
                                                                             : SerializationSupport::CoreGeneric;
            }
            // Otherwise the element decides: a list of integers stays with the engine, while a
            // list of time spans or of references to an abstract class becomes generic data.
            return SupportForType(element);
        }
        case TypeKind::Pointer:
        case TypeKind::Class: {
            const TypeInfo& object = SlotClass(type);
            // A class slot only keeps its declared class there; another concrete class needs its
            // type written beside it.
            return object.IsAbstract() ? SerializationSupport::CoreGeneric : SerializationSupport::EngineAsset;
        }
        default:
            return SerializationSupport::EngineAsset;
    }
}

}  // namespace

SerializationSupport JsonSerializer::GetSerializationSupportForField(const FieldInfo& field) {
    // The mark counts before the type, so even a marked integer goes to generic data. This matches
    // Write, which reads marked fields from there and nowhere else.
    if (field.Has<GenericObjectAttribute>()) return SerializationSupport::CoreGeneric;
    return SupportForType(field.FieldType());
}

void JsonSerializer::FillGenericDataForObject(IGenericDataProvider& provider, const TypeInfo& type,
                                              const void* object, PropertyTree& parent) {
    for (const FieldInfo* field : GetSerializableFields(type, {})) {
        // Fields that are not generic are skipped before anything is removed, so a node the parent
        // already has under such a name stays as it is.
        if (GetSerializationSupportForField(*field) != SerializationSupport::CoreGeneric) continue;
        auto node = std::make_shared<PropertyTree>();
        // A null value leaves the new node empty. The node is still added, replacing older
        // content, and is later written as null.
        field->Read(type, object, [&](const void* value) { SerializeToGenericObject(*node, field->FieldType(), value); });
        // The field's earlier content is replaced as a whole.
        parent.RemovePropertyTree(field->Name());
        // The earlier content may have been a leaf or a sub-tree under the same name, so both are
        // removed before the new node goes in.
        parent.RemoveProperty(field->Name());
        parent.AddPropertyTree(field->Name(), node);
    }
    provider.MarkDirty();
}

// Builds the layout that WriteGenericNode reads: a plain value is one leaf under EncodedValueKey,
// a list has numbered sub-trees, a dictionary has one per key, and a class has its type name plus
// one sub-tree per field. The caller supplies the tree, and a null value adds nothing to it.
void JsonSerializer::SerializeToGenericObject(PropertyTree& tree, const TypeInfo& type, const void* value) {
    if (!value) return;
    switch (type.Kind()) {
        case TypeKind::Pointer: {
            const TypeInfo* dynamicType = nullptr;
            // References and optionals add no level of their own: their content is written
            // straight into the same tree, which is why the writer can peel them off with
            // SlotClass.
            if (const void* object = type.Pointee(value, dynamicType)) SerializeToGenericObject(tree, *dynamicType, object);
            return;
        }
        case TypeKind::Optional: {
            const void* content = type.OptionalValue(value);
            if (!content && type.ElementType()->Kind() == TypeKind::List) Log::Warning("Array is null");
            if (content) SerializeToGenericObject(tree, *type.ElementType(), content);
            return;
        }
        case TypeKind::String:
            // Stored without escapes, unlike the text from ObjectValueToString. WriteGenericValue
            // escapes it on writing, so escaping here as well would do it twice.
            tree.AddOrUpdateProperty(std::string(EncodedValueKey), *static_cast<const std::string*>(value));
            return;
        case TypeKind::List: {
            // Marks the numbered sub-trees as array elements, so that the plain tree writer leaves
            // out their keys.
            tree.SetHasSequentialLayout(true);
            const TypeInfo& element = *type.ElementType();
            const std::size_t count = type.Count(value);
            for (std::size_t i = 0; i < count; ++i) {
                const void* item = type.ElementAt(value, i);
                // An empty element is reported but still gets its node, so later elements keep
                // their index: a, null, c are stored as "0", "1" and "2", with "1" empty.
                if (IsEmpty(element, item)) Log::Warning("Array element is null");
                auto node = std::make_shared<PropertyTree>();
                SerializeToGenericObject(*node, element, item);
                tree.AddPropertyTree(std::to_string(i), node);
            }
            return;
        }
        case TypeKind::Dictionary: {
            const TypeInfo& keyType = *type.KeyType();
            const TypeInfo& valueType = *type.ElementType();
            type.ForEachEntry(value, [&](const void* key, const void* entry) {
                auto node = std::make_shared<PropertyTree>();
                SerializeToGenericObject(*node, valueType, entry);
                // String keys are taken raw for the same reason as string values; WriteGenericNode
                // escapes them.
                const std::string name = keyType.Kind() == TypeKind::String ? *static_cast<const std::string*>(key)
                                                                            : ObjectValueToString(keyType, key);
                tree.AddPropertyTree(name, node);
            });
            return;
        }
        case TypeKind::Class: {
            // The class name is stored in every case, since the slot may be declared as a base
            // class. WriteGenericObject uses it to choose which fields to look up.
            tree.AddOrUpdateProperty(std::string(EncodedTypeKey), type.QualifiedName());
            for (const FieldInfo* field : GetSerializableFields(type, {})) {
                field->Read(type, value, [&](const void* fieldValue) {
                    // Empty fields get no node at all. Unlike list elements they are found by
                    // name, so a gap shifts nothing.
                    if (IsEmpty(field->FieldType(), fieldValue)) return;
                    auto node = std::make_shared<PropertyTree>();
                    SerializeToGenericObject(*node, field->FieldType(), fieldValue);
                    tree.AddPropertyTree(field->Name(), node);
                });
            }
            return;
        }
        default:
            // Numbers, booleans, characters, enumerations (by name), date-times and spans.
            tree.AddOrUpdateProperty(std::string(EncodedValueKey), ObjectValueToString(type, value));
            return;
    }
}

}  // namespace Halvoran::Serialization::Json
