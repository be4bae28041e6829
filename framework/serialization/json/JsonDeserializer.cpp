#include "framework/serialization/json/JsonDeserializer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/GeneralObject.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/serialization/json/IDeserializationCallback.h"
#include "framework/serialization/json/JsonMapperAttributes.h"
#include "framework/serialization/json/JsonProperty.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "base/text/NumberParser.h"
#include "base/text/Utf8.h"

namespace Halvoran::Serialization::Json {

using Reflection::FieldInfo;
using Reflection::ScalarValue;
using Reflection::TypeInfo;
using Reflection::TypeKind;
using Reflection::TypeOf;
using Utility::ReflectionUtility;

namespace {

JsonObjectType LeafType(const PropertyTree::Leaf* leaf) {
    if (auto json = dynamic_cast<const JsonProperty*>(leaf)) return json->ObjectType();
    return JsonObjectType::String;
}

// The kind of the tree's leaf at the position, read without making the leaf object.
JsonObjectType LeafTypeAt(const PropertyTree& tree, std::size_t index) {
    const PropertyTree::PropertyView leaves = tree.Properties();
    if (const PropertyTree::Leaf* leaf = leaves.MadeLeafAt(index)) return LeafType(leaf);
    if (tree.PlainLeafMaker() == &JsonProperty::FromPlainEntry) return JsonProperty::TypeOfPlainForm(leaves.FormAt(index));
    return JsonObjectType::String;
}

// The one UTF-16 code unit that the UTF-8 text consists of, if it is exactly one.
bool SingleCodeUnit(std::string_view text, char16_t& unit) {
    if (text.empty()) return false;
    const Text::Utf8::CodePoint point = Text::Utf8::Decode(text, 0);
    // Four-byte sequences are two code units.
    if (!point.valid || point.length != text.size() || point.value >= 0x10000) return false;
    unit = static_cast<char16_t>(point.value);
    return true;
}

template <typename T>
bool ParseInteger(const TypeInfo& type, std::string_view text, void* value) {
    T parsed{};
    const bool ok = Text::TryParseInteger(text, parsed, Text::NumberStyles::Integer);
    if (!ok) parsed = T{};
    if constexpr (std::is_signed_v<T>) {
        type.SetScalar(value, static_cast<std::int64_t>(parsed));
    } else {
        type.SetScalar(value, static_cast<std::uint64_t>(parsed));
    }
    return ok;
}

class Reader {
public:
    Reader(DeserializationArgs& args, const PropertyTree* root) : args_(args), root_(root) {}

    std::shared_ptr<void> Read(const TypeInfo& requested, const std::shared_ptr<PropertyTree>& tree,
                               const TypeInfo*& resultType) {
        resultType = nullptr;
        if (!tree) {
            Exceptions::Throw(ArgumentException("Property tree cannot be null", "propertyTree"));
            return nullptr;
        }
        const TypeInfo& treeType = TypeOf<PropertyTree>();
        const TypeInfo* type = &requested;
        // A read by shape only: a type named in the data creates nothing here.
        const bool general = &requested == &TypeOf<GeneralObject>();
        if (auto leaf = tree->Properties().Find(JsonSerializer::EncodedTypeKey);
            !general && leaf && !(*leaf)->Value().empty()) {
            const TypeInfo* named = ReflectionUtility::GetTypeIncludingFormerNames((*leaf)->Value());
            if (&requested == &treeType && (!named || !treeType.IsAssignableFrom(*named))) {
                resultType = &treeType;
                return tree;
            }
            if (named) {
                if (!ReflectionUtility::EnsureDerivesFrom(*named, requested)) return nullptr;
                type = named;
            } else if (!UnknownTypeNamed((*leaf)->Value(), requested, *tree)) {
                return nullptr;
            }
        }
        if (type == &treeType) {
            resultType = &treeType;
            return tree;
        }
        auto instance = type->IsClass() ? ReflectionUtility::CreateInstance(type) : type->CreateValue();
        if (!instance) {
            throw MissingMethodException("Cannot create a value of type " + type->FullName());
        }
        ReadInto(*type, instance.get(), tree);
        resultType = type;
        return instance;
    }

    // Reads a tree into the value at target (of the given type).
    void ReadInto(const TypeInfo& type, void* target, const std::shared_ptr<PropertyTree>& tree) {
        switch (type.Kind()) {
            case TypeKind::Pointer: {
                const TypeInfo* resultType = nullptr;
                auto instance = Read(*type.ElementType(), tree, resultType);
                if (!instance) {
                    type.Reset(target);
                } else if (!type.SetPointee(target, instance, *resultType)) {
                    // Read has already checked the class; this is a mapping fault.
                    throw InvalidCastException("Specified cast is not valid.");
                }
                return;
            }
            case TypeKind::Optional:
                ReadInto(*type.ElementType(), type.Emplace(target), tree);
                return;
            case TypeKind::List:
                ReadList(type, target, tree);
                return;
            case TypeKind::Dictionary:
                ReadDictionary(type, target, tree);
                return;
            case TypeKind::Array:
                ReadArray(type, target, tree);
                return;
            case TypeKind::Class:
                ReadObject(type, target, tree);
                return;
            default:
                // A scalar given an object or an array: the read object of a scalar type has no
                // fields to fill, so the scalar is its default.
                type.Reset(target);
                return;
        }
    }

    // A leaf's text into the value at target; false (the value then holds its fallback) when
    // the text does not fit the type. The caller names the place in its error.
    bool ReadLeaf(const TypeInfo& type, void* target, const std::string& text, JsonObjectType jsonType) {
        switch (type.Kind()) {
            case TypeKind::Optional:
                if (jsonType == JsonObjectType::Null) {
                    type.Reset(target);
                    return true;
                }
                return ReadLeaf(*type.ElementType(), type.Emplace(target), text, jsonType);
            case TypeKind::Pointer:
            case TypeKind::Class:
            case TypeKind::List:
            case TypeKind::Dictionary:
            case TypeKind::Array:
                // A JSON null is "none"; any other plain value cannot become an object.
                if (jsonType != JsonObjectType::Null) return false;
                type.Reset(target);
                return true;
            default:
                return JsonDeserializer::TryParseValueType(type, text, target, jsonType);
        }
    }

    void ReadLeafOrLog(const TypeInfo& type, void* target, const std::string& text, JsonObjectType jsonType,
                       const std::function<std::string()>& name) {
        if (ReadLeaf(type, target, text, jsonType)) return;
        if (listFailures_) {
            listFailures_->Add(name, text);
        } else {
            Log::ErrorFormat("Can't parse and match type for field: {0} with value '{1}'", name(), text);
        }
    }

private:
    // A name under the type key that no registered type has (a typo in configuration, a record
    // type the server has and this build does not): said with its place, since the value is
    // otherwise read as the requested type without a word. False when the read is refused.
    bool UnknownTypeNamed(const std::string& name, const TypeInfo& requested, const PropertyTree& tree) const {
        const std::string path = PathTo(tree);
        if (args_.refuseUnknownTypes) {
            Log::ErrorFormat("The type '{0}' named at '{1}' is not registered; the value is not read as {2}.", name,
                             path, requested.FullName());
            return false;
        }
        Log::WarningFormat("The type '{0}' named at '{1}' is not registered; the value is read as {2}.", name, path,
                           requested.FullName());
        return true;
    }

    // The tree's path from the read's own tree ("" for that one, "a/0/b" below it). Trees keep
    // no parent, so it is searched for, only on this rare path and only through levels already
    // reached: the way down to a tree being read was reached on the way.
    std::string PathTo(const PropertyTree& tree) const {
        std::vector<std::string_view> keys;
        const auto search = [&](const auto& self, const PropertyTree& level) -> bool {
            if (&level == &tree) return true;
            if (level.PendingDocument()) return false;
            for (const auto& [key, sub] : level.PropertyTrees()) {
                keys.push_back(key);
                if (sub && self(self, *sub)) return true;
                keys.pop_back();
            }
            return false;
        };
        if (!root_ || !search(search, *root_)) return "?";
        std::string path;
        for (const std::string_view key : keys) {
            if (!path.empty()) path += PropertyTree::ConfigTreeSeparatorChar;
            path += key;
        }
        return path;
    }

    // The values that did not read anywhere inside one list (of the outermost list being read):
    // the first is named, the others only counted, so that a list of a million wrong values
    // costs one line, not a million.
    struct ListFailures {
        std::size_t count = 0;
        std::string firstName;
        std::string firstText;

        void Add(const std::function<std::string()>& name, const std::string& text) {
            if (count++ == 0) {
                firstName = name();
                firstText = text;
            }
        }
        void Report() const {
            if (count == 0) return;
            if (count == 1) {
                Log::ErrorFormat("Can't parse and match type for field: {0} with value '{1}'", firstName, firstText);
            } else {
                Log::ErrorFormat(
                    "Can't parse and match type for field: {0} with value '{1}' ({2} more values of the same list did "
                    "not read either)",
                    firstName, firstText, count - 1);
            }
        }
    };

    // The places of an array's entries by the index each key names; none when a key is no
    // index. The tree keeps an array's plain values apart from its objects, and a merged patch
    // may name any index, so the keys, not the order of the two maps, give the places.
    struct IndexedEntries {
        std::size_t length = 0;
        std::vector<std::size_t> leaves;
        std::vector<std::size_t> trees;

        // More default elements than the list gets from its entries would be what a patch
        // naming index 2000000000 asks for.
        bool FillsTooLongGaps(std::size_t from) const {
            return length > from && length - from > leaves.size() + trees.size() + JsonDeserializer::MaxListGapFill;
        }
    };

    static std::optional<IndexedEntries> IndexesOf(const PropertyTree& tree) {
        IndexedEntries entries;
        auto index = [&entries](const std::string& key, std::vector<std::size_t>& into) {
            const auto at = JsonDeserializer::ParseArrayIndex(key);
            if (!at) return false;
            entries.length = std::max(entries.length, *at + 1);
            into.push_back(*at);
            return true;
        };
        for (const auto& entry : tree.Properties()) {
            if (!index(entry.first, entries.leaves)) return std::nullopt;
        }
        for (const auto& entry : tree.PropertyTrees()) {
            if (!index(entry.first, entries.trees)) return std::nullopt;
        }
        return entries;
    }

    void ReadList(const TypeInfo& type, void* list, const std::shared_ptr<PropertyTree>& tree) {
        ListFailures failures;
        const bool outermost = listFailures_ == nullptr;
        if (outermost) listFailures_ = &failures;
        try {
            ReadListEntries(type, list, tree);
        } catch (...) {
            if (outermost) listFailures_ = nullptr;
            throw;
        }
        if (outermost) {
            listFailures_ = nullptr;
            failures.Report();
        }
    }

    void ReadListEntries(const TypeInfo& type, void* list, const std::shared_ptr<PropertyTree>& tree) {
        const TypeInfo& element = *type.ElementType();
        if (const auto entries = IndexesOf(*tree)) {
            if (tree->HasSequentialLayout()) {
                if (!entries->FillsTooLongGaps(0)) {
                    type.Reset(list);
                    ReadIndexed(type, list, *entries, tree);
                    return;
                }
            } else {
                // An object whose keys are all list indexes is what a patch makes of a list the
                // shipped configuration does not have: it changes the entries it names of the list
                // the class made, as the patch did to the live node.
                if (entries->FillsTooLongGaps(type.Count(list))) {
                    Log::ErrorFormat(
                        "The patch would extend a list of type <{0}> from {1} to {2} elements. List will not be "
                        "updated!",
                        type.FullName(), type.Count(list), entries->length);
                    return;
                }
                ReadIndexed(type, list, *entries, tree);
                return;
            }
        }
        type.Reset(list);
        const PropertyTree::PropertyView leaves = tree->Properties();
        for (std::size_t index = 0; index < leaves.Count(); ++index) {
            const std::size_t at = type.Count(list);
            type.Resize(list, at + 1);
            ReadLeafOrLog(element, type.ElementAt(list, at), leaves.TextAt(index), LeafTypeAt(*tree, index),
                          [index] { return Text::FormatWith("array[{0}]", index); });
        }
        for (const auto& [key, subTree] : tree->PropertyTrees()) {
            const std::size_t at = type.Count(list);
            type.Resize(list, at + 1);
            ReadInto(element, type.ElementAt(list, at), subTree);
        }
    }

    // The entries at the places their keys name; the list grows to the last of them.
    void ReadIndexed(const TypeInfo& type, void* list, const IndexedEntries& entries,
                     const std::shared_ptr<PropertyTree>& tree) {
        const TypeInfo& element = *type.ElementType();
        if (entries.length > type.Count(list)) type.Resize(list, entries.length);
        const PropertyTree::PropertyView leaves = tree->Properties();
        for (std::size_t next = 0; next < leaves.Count(); ++next) {
            const std::size_t at = entries.leaves[next];
            ReadLeafOrLog(element, type.ElementAt(list, at), leaves.TextAt(next), LeafTypeAt(*tree, next),
                          [at] { return Text::FormatWith("array[{0}]", at); });
        }
        std::size_t next = 0;
        for (const auto& [key, subTree] : tree->PropertyTrees()) {
            ReadInto(element, type.ElementAt(list, entries.trees[next++]), subTree);
        }
    }

    static std::size_t EntryCount(const PropertyTree& tree) {
        return tree.Properties().Count() + tree.PropertyTrees().Count();
    }

    // Nested arrays, one level per dimension: the lengths are the entry counts of the tree and
    // of its first sub-tree downward; an entry missing from a shorter row stays a default value.
    void ReadArray(const TypeInfo& type, void* array, const std::shared_ptr<PropertyTree>& tree) {
        const std::size_t rank = type.Rank();
        std::vector<std::int32_t> lengths(rank, 0);
        const PropertyTree* level = tree.get();
        for (std::size_t d = 0; d < rank && level; ++d) {
            lengths[d] = static_cast<std::int32_t>(EntryCount(*level));
            if (d + 1 == rank) break;
            const auto* first = level->PropertyTrees().Find("0");
            level = first && *first && (*first)->HasSequentialLayout() ? first->get() : nullptr;
        }
        type.Reshape(array, lengths);
        const TypeInfo& element = *type.ElementType();
        const std::size_t count = type.Count(array);
        std::vector<std::int32_t> indexes(rank, 0);
        for (std::size_t i = 0; i < count; ++i) {
            const PropertyTree* row = tree.get();
            for (std::size_t d = 0; d + 1 < rank && row; ++d) {
                const auto* next = row->PropertyTrees().Find(std::to_string(indexes[d]));
                row = next ? next->get() : nullptr;
            }
            if (row) {
                const std::string key = std::to_string(indexes[rank - 1]);
                const PropertyTree::PropertyView leaves = row->Properties();
                if (const std::size_t at = leaves.IndexOf(key); at != PropertyTree::PropertyView::npos) {
                    ReadLeafOrLog(element, type.ElementAt(array, i), leaves.TextAt(at), LeafTypeAt(*row, at),
                                  [] { return std::string(); });
                } else if (const auto* subTree = row->PropertyTrees().Find(key)) {
                    ReadInto(element, type.ElementAt(array, i), *subTree);
                }
            }
            for (std::size_t d = rank; d-- > 0;) {
                if (++indexes[d] < lengths[d]) break;
                indexes[d] = 0;
            }
        }
    }

    void ReadDictionary(const TypeInfo& type, void* dictionary, const std::shared_ptr<PropertyTree>& tree) {
        const TypeInfo& keyType = *type.KeyType();
        const TypeInfo& valueType = *type.ElementType();
        type.Reset(dictionary);
        auto slotFor = [&](const std::string& memberName) {
            auto key = keyType.CreateValue();
            ReadLeafOrLog(keyType, key.get(), memberName, JsonObjectType::String, [] { return std::string("key"); });
            void* slot = type.TryAdd(dictionary, key.get());
            if (!slot) {
                throw ArgumentException("An item with the same key has already been added. Key: " + memberName);
            }
            return slot;
        };
        const PropertyTree::PropertyView leaves = tree->Properties();
        for (std::size_t index = 0; index < leaves.Count(); ++index) {
            ReadLeafOrLog(valueType, slotFor(leaves.KeyAt(index)), leaves.TextAt(index), LeafTypeAt(*tree, index),
                          [] { return std::string("value"); });
        }
        for (const auto& [name, subTree] : tree->PropertyTrees()) {
            ReadInto(valueType, slotFor(name), subTree);
        }
    }

    void ReadObject(const TypeInfo& type, void* object, const std::shared_ptr<PropertyTree>& tree) {
        if (auto custom = static_cast<ICustomJsonSerialization*>(type.CastTo(TypeOf<ICustomJsonSerialization>(), object))) {
            custom->Deserialize(tree);
            return;
        }
        const PropertyTree::PropertyView leaves = tree->Properties();
        for (std::size_t index = 0; index < leaves.Count(); ++index) {
            const FieldInfo* field = JsonDeserializer::GetFieldForKey(leaves.KeyAt(index), type, args_);
            if (!field) continue;
            // A copy: code run by the field's write may make this entry's leaf object, which
            // takes the text over, or add entries to the tree.
            const std::string text = leaves.TextAt(index);
            const JsonObjectType jsonType = LeafTypeAt(*tree, index);
            field->Write(type, object, [&](void* value) {
                if (text == "null") {
                    field->FieldType().Reset(value);
                } else {
                    ReadLeafOrLog(field->FieldType(), value, text, jsonType, [field] { return field->Name(); });
                }
            });
        }
        for (const auto& [key, subTree] : tree->PropertyTrees()) {
            const FieldInfo* field = JsonDeserializer::GetFieldForKey(key, type, args_);
            if (!field) continue;
            field->Write(type, object, [&](void* value) { ReadInto(field->FieldType(), value, subTree); });
        }
        if (auto callback = static_cast<IDeserializationCallback*>(type.CastTo(TypeOf<IDeserializationCallback>(), object))) {
            callback->OnDeserialization(nullptr);
        }
    }

    DeserializationArgs& args_;
    const PropertyTree* root_;
    ListFailures* listFailures_ = nullptr;
};

}  // namespace

std::shared_ptr<void> JsonDeserializer::DeserializeFromPropertyTree(const TypeInfo& type,
                                                                    const std::shared_ptr<PropertyTree>& tree,
                                                                    const TypeInfo*& resultType) {
    DeserializationArgs args;
    return DeserializeFromPropertyTree(type, tree, args, resultType);
}

std::shared_ptr<void> JsonDeserializer::DeserializeFromPropertyTree(const TypeInfo& type,
                                                                    const std::shared_ptr<PropertyTree>& tree,
                                                                    DeserializationArgs& args,
                                                                    const TypeInfo*& resultType) {
    return Reader(args, tree.get()).Read(type, tree, resultType);
}

void JsonDeserializer::PopulateFromPropertyTree(const TypeInfo& type, void* target,
                                                const std::shared_ptr<PropertyTree>& tree, DeserializationArgs& args) {
    if (!tree) {
        Exceptions::Throw(ArgumentException("Property tree cannot be null", "propertyTree"));
        return;
    }
    Reader(args, tree.get()).ReadInto(type, target, tree);
}

const FieldInfo* JsonDeserializer::GetFieldForKey(std::string_view key, const TypeInfo& type,
                                                  DeserializationArgs& args) {
    auto it = args.fieldCache.find(&type);
    if (it == args.fieldCache.end()) {
        it = args.fieldCache.emplace(&type, JsonSerializer::GetSerializableFields(type, {})).first;
    }
    for (const FieldInfo* field : it->second) {
        if (field->Name() == key) return field;
    }
    for (const FieldInfo* field : it->second) {
        if (auto alias = field->Get<SerializeToJsonAsAttribute>(); alias && alias->Alias == key) return field;
    }
    return nullptr;
}

std::optional<std::size_t> JsonDeserializer::ParseArrayIndex(std::string_view key) {
    std::uint32_t index = 0;
    const auto* end = key.data() + key.size();
    const auto [at, error] = std::from_chars(key.data(), end, index);
    if (key.empty() || error != std::errc{} || at != end || index > 0x7FFFFFFFu) return std::nullopt;
    return index;
}

bool JsonDeserializer::TryParseValueType(const TypeInfo& type, std::string_view text, void* value,
                                         JsonObjectType jsonType) {
    switch (type.Kind()) {
        case TypeKind::Boolean: {
            bool parsed = false;
            const bool ok = Text::TryParseBoolean(text, parsed);
            *static_cast<bool*>(value) = ok && parsed;
            return ok;
        }
        case TypeKind::Char: {
            char16_t unit = 0;
            if (SingleCodeUnit(text, unit)) {
                *static_cast<char16_t*>(value) = unit;
                return true;
            }
            std::uint16_t code = 0;
            const bool ok = Text::TryParseInteger(text, code, Text::NumberStyles::Integer);
            *static_cast<char16_t*>(value) = ok ? static_cast<char16_t>(code) : u'\0';
            return ok;
        }
        case TypeKind::SByte: return ParseInteger<std::int8_t>(type, text, value);
        case TypeKind::Byte: return ParseInteger<std::uint8_t>(type, text, value);
        case TypeKind::Int16: return ParseInteger<std::int16_t>(type, text, value);
        case TypeKind::UInt16: return ParseInteger<std::uint16_t>(type, text, value);
        case TypeKind::Int32: return ParseInteger<std::int32_t>(type, text, value);
        case TypeKind::UInt32: return ParseInteger<std::uint32_t>(type, text, value);
        case TypeKind::Int64: return ParseInteger<std::int64_t>(type, text, value);
        case TypeKind::UInt64: return ParseInteger<std::uint64_t>(type, text, value);
        case TypeKind::Single: {
            float parsed = 0;
            const bool ok = Text::TryParseSingle(text, parsed);
            *static_cast<float*>(value) = ok ? parsed : 0.0f;
            return ok;
        }
        case TypeKind::Double: {
            double parsed = 0;
            const bool ok = Text::TryParseDouble(text, parsed);
            *static_cast<double*>(value) = ok ? parsed : 0.0;
            return ok;
        }
        case TypeKind::String:
            *static_cast<std::string*>(value) = std::string(text);
            return true;
        case TypeKind::Enum: {
            std::int64_t number = 0;
            if (Text::TryParseInt64(text, number)) {
                type.SetScalar(value, number);
                return true;
            }
            if (auto member = type.FindEnumMember(text)) {
                type.SetScalar(value, member->value);
                return true;
            }
            // Neither a number nor a member: the zero value, like every other failed scalar.
            type.SetScalar(value, std::int64_t{0});
            return false;
        }
        case TypeKind::DateTime: {
            DateTime parsed;
            const bool ok = DateTime::TryParse(text, parsed);
            *static_cast<DateTime*>(value) = ok ? parsed : DateTime{};
            return ok;
        }
        case TypeKind::TimeSpan: {
            TimeSpan parsed;
            const bool ok = TimeSpan::TryParse(text, parsed);
            *static_cast<TimeSpan*>(value) = ok ? parsed : TimeSpan{};
            return ok;
        }
        case TypeKind::Decimal: {
            const auto parsed = Decimal::TryParse(text);
            *static_cast<Decimal*>(value) = parsed.value_or(Decimal{});
            return parsed.has_value();
        }
        case TypeKind::Guid: {
            const auto parsed = Guid::TryParse(text);
            *static_cast<Guid*>(value) = parsed.value_or(Guid{});
            return parsed.has_value();
        }
        case TypeKind::TypeObject: {
            auto& target = *static_cast<Reflection::TypeObject*>(value);
            target.type = nullptr;
            if (jsonType == JsonObjectType::Null) return true;
            target.type = ReflectionUtility::GetTypeIncludingFormerNames(text);
            return target.type != nullptr;
        }
        case TypeKind::Optional: {
            if (!type.ElementType()->IsScalar()) return false;
            if (TryParseValueType(*type.ElementType(), text, type.Emplace(value), jsonType)) return true;
            type.Reset(value);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace Halvoran::Serialization::Json
