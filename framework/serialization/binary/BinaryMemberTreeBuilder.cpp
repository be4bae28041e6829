/*
 * Copies an object graph into a tree of elements that can be turned into bytes later. Build resets
 * the state and starts at the root; BuildValue decides what one place becomes, and BuildComplex
 * builds objects and containers by calling BuildValue for their parts. Ids are given out in the
 * order of the walk, and the map of shared objects turns a repeated pointer into a reference and
 * marks its id in the graph. BinarySerializableFields and ExpectedTypeOf are also used by
 * BinaryDirectWriter, so a change to either affects both paths.
 */
#include "framework/serialization/binary/BinaryMemberTreeBuilder.h"

#include <limits>
#include <memory>
#include <mutex>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/serialization/StorableClass.h"

namespace Halvoran::Serialization::Binary {

using Reflection::FieldInfo;
using Reflection::TypeInfo;
using Reflection::TypeKind;

// A field counts if it is public or carries SerializeFieldAttribute, but NonSerializedAttribute
// rules it out in either case. The order of type.Fields() is kept and becomes the order of the
// members. The list of a type is made once, under the lock, and not altered afterwards.
const std::vector<const FieldInfo*>& BinarySerializableFields(const TypeInfo& type) {
    static std::mutex mutex;
    // The map is never deleted and its elements do not move when it grows, so the returned
    // reference stays valid after the lock is released and while other threads add types.
    static auto* cache = new std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>>();
    std::lock_guard lock(mutex);
    auto [it, added] = cache->try_emplace(&type);
    if (added) {
        for (const FieldInfo* field : type.Fields()) {
            if (field->Has<NonSerializedAttribute>()) continue;
            if (!field->IsPublic() && !field->Has<SerializeFieldAttribute>()) continue;
            it->second.push_back(field);
        }
    }
    return it->second;
}

// A pointer place expects the type it is declared to point to; any other place, an optional
// included, expects its own type.
const TypeInfo& ExpectedTypeOf(const TypeInfo& placeType) {
    return placeType.Kind() == TypeKind::Pointer ? *placeType.ElementType() : placeType;
}

BinaryGraph BinaryMemberTreeBuilder::Build(const TypeInfo& type, const void* value) {
    graph_ = BinaryGraph{};
    // This entry for the unused id 0 lets ids index the vector directly: after three ids it has
    // four entries.
    graph_.referencedIds.push_back(false);  // ids count from 1
    lastId_ = 0;
    shared_.clear();
    if (value) {
        graph_.root = BuildValue("Root", nullptr, type, value, 0);
    } else {
        graph_.root.code = BinaryElementCode::None;
        graph_.root.name = "Root";
    }
    // A member is not moved implicitly on return, so without std::move the whole tree would be
    // copied. The next Build assigns graph_ afresh before using it.
    return std::move(graph_);
}

std::int32_t BinaryMemberTreeBuilder::NextId() {
    if (lastId_ == std::numeric_limits<std::int32_t>::max()) {
        throw InvalidOperationException("The object graph holds too many objects to be serialized.");
    }
    // Adds the flag for the id about to be given out, so that BuildValue can later set it by index
    // without a range check.
    graph_.referencedIds.push_back(false);
    return ++lastId_;
}

BinaryElement BinaryMemberTreeBuilder::BuildValue(std::string name, const TypeInfo* expected, const TypeInfo& placeType,
                                                  const void* value, int depth) {
    if (depth > MaxDepth) {
        throw InvalidOperationException(
            Text::FormatWith("The object graph is nested deeper than {0} levels and cannot be serialized.", MaxDepth));
    }
    BinaryElement element;
    // The name now lives in the element, so the branches that delegate have to move it on from
    // there; the parameter no longer holds it.
    element.name = std::move(name);
    switch (placeType.Kind()) {
        case TypeKind::Pointer: {
            const TypeInfo* dynamicType = nullptr;
            const void* object = placeType.Pointee(value, dynamicType);
            if (!object) {
                element.code = BinaryElementCode::None;
                return element;
            }
            if (auto it = shared_.find({object, dynamicType}); it != shared_.end()) {
                // The mark is set on the id of the object met earlier, whose own element is
                // already under construction or finished and is not touched here.
                graph_.referencedIds[it->second] = true;
                element.code = BinaryElementCode::Reference;
                element.referenceId = it->second;
                return element;
            }
            return BuildComplex(std::move(element.name), expected, StorableClass(*dynamicType), object, true, depth);
        }
        case TypeKind::Optional:
            if (!placeType.HasValue(value)) {
                element.code = BinaryElementCode::None;
                return element;
            }
            return BuildValue(std::move(element.name), expected, *placeType.ElementType(),
                              placeType.OptionalValue(value), depth + 1);
        case TypeKind::List:
            if (placeType.IsByteArray()) {
                element.code = BinaryElementCode::SimpleValue;
                element.type = NamedType(expected, placeType);
                element.simpleType = &placeType;
                const std::size_t count = placeType.Count(value);
                const auto* first = count ? static_cast<const std::uint8_t*>(placeType.ElementAt(value, 0)) : nullptr;
                // For an empty array both pointers are null, which is a valid empty range.
                element.bytes.assign(first, first + count);
                return element;
            }
            return BuildComplex(std::move(element.name), expected, placeType, value, false, depth);
        case TypeKind::Class:
        case TypeKind::Dictionary:
        case TypeKind::Array:
            return BuildComplex(std::move(element.name), expected, placeType, value, false, depth);
        case TypeKind::TypeObject:
            // A type object that names no type is a none reference.
            if (!std::get<Reflection::TypeObject>(placeType.GetScalar(value)).type) {
                element.code = BinaryElementCode::None;
                return element;
            }
            // A type object that does name a type is an ordinary simple value from here on.
            [[fallthrough]];
        default:
            element.code = BinaryElementCode::SimpleValue;
            element.type = NamedType(expected, placeType);
            element.simpleType = &placeType;
            element.simple = placeType.GetScalar(value);
            return element;
    }
}

BinaryElement BinaryMemberTreeBuilder::BuildComplex(std::string name, const TypeInfo* expected, const TypeInfo& type,
                                                    const void* object, bool shared, int depth) {
    BinaryElement element;
    element.name = std::move(name);
    element.type = NamedType(expected, type);
    // Taken before any part is built, so a parent has a lower id than its contents: an object with
    // two newly met objects as members gets 1, and they get 2 and 3. Values held in place take ids
    // as well.
    element.referenceId = NextId();
    // Registered before the members are walked, so that a cycle back to it is a reference.
    if (shared) shared_.emplace(std::make_pair(object, &type), element.referenceId);

    switch (type.Kind()) {
        case TypeKind::List: {
            element.code = BinaryElementCode::Collection;
            const TypeInfo& itemType = *type.ElementType();
            element.elementType = &ExpectedTypeOf(itemType);
            const std::size_t count = type.Count(object);
            element.items.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                element.items.push_back(BuildValue({}, element.elementType, itemType, type.ElementAt(object, i), depth + 1));
            }
            return element;
        }
        case TypeKind::Dictionary: {
            element.code = BinaryElementCode::Dictionary;
            const TypeInfo& keyType = *type.KeyType();
            const TypeInfo& valueType = *type.ElementType();
            element.elementType = &ExpectedTypeOf(keyType);
            element.valueType = &ExpectedTypeOf(valueType);
            // Each entry adds two elements, so key and value of entry i stand at 2i and 2i + 1.
            element.items.reserve(type.Count(object) * 2);
            type.ForEachEntry(object, [&](const void* key, const void* value) {
                element.items.push_back(BuildValue({}, element.elementType, keyType, key, depth + 1));
                element.items.push_back(BuildValue({}, element.valueType, valueType, value, depth + 1));
            });
            return element;
        }
        case TypeKind::Array: {
            const TypeInfo& itemType = *type.ElementType();
            element.elementType = &ExpectedTypeOf(itemType);
            const auto lengths = type.Lengths(object);
            const std::size_t count = type.Count(object);
            const bool oneDimension = lengths.size() == 1;
            element.code = oneDimension ? BinaryElementCode::SingleDimensionalArray : BinaryElementCode::MultiDimensionalArray;
            // One-dimensional arrays keep the default lower bound of 0 and record neither
            // dimensions nor indexes. For the others, itemIndexes runs parallel to items.
            if (!oneDimension) {
                for (std::int32_t length : lengths) element.dimensions.push_back({length, 0});
                element.itemIndexes.reserve(count);
            }
            element.items.reserve(count);
            std::vector<std::int32_t> indexes(lengths.size(), 0);
            for (std::size_t i = 0; i < count; ++i) {
                element.items.push_back(BuildValue({}, element.elementType, itemType, type.ElementAt(object, i), depth + 1));
                if (oneDimension) continue;
                // Stores a copy of the position before it is advanced. Lengths 2 and 2 give (0,
                // 0), (0, 1), (1, 0) and (1, 1); after the last item the indexes wrap to zero and
                // the count ends the loop.
                element.itemIndexes.push_back(indexes);
                // Row-major: the last index runs fastest.
                for (std::size_t d = indexes.size(); d-- > 0;) {
                    if (++indexes[d] < lengths[d]) break;
                    indexes[d] = 0;
                }
            }
            return element;
        }
        default: {
            element.code = BinaryElementCode::Object;
            const auto& fields = BinarySerializableFields(type);
            element.members.reserve(fields.size());
            for (const FieldInfo* field : fields) {
                const TypeInfo& fieldType = field->FieldType();
                // The value is handed over only for the duration of the visitor's call, so the
                // member is built completely inside it.
                field->Read(type, object, [&](const void* value) {
                    element.members.push_back(
                        BuildValue(field->Name(), &ExpectedTypeOf(fieldType), fieldType, value, depth + 1));
                });
            }
            return element;
        }
    }
}

}  // namespace Halvoran::Serialization::Binary
