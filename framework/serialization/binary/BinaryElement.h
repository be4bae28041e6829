#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Serialization::Binary {

// The code byte that starts every element of the stream.
enum class BinaryElementCode : std::uint8_t {
    Collection = 1,
    Object = 2,
    Dictionary = 3,
    MultiDimensionalArray = 4,
    None = 5,
    SimpleValue = 6,
    SingleDimensionalArray = 7,
    ObjectWithId = 8,
    Reference = 9,
    CollectionWithId = 10,
    DictionaryWithId = 11,
    SingleDimensionalArrayWithId = 12,
    MultiDimensionalArrayWithId = 13,
};

// The with-id form of a code that can carry an id (1, 2, 3, 4, 7); the code itself otherwise.
BinaryElementCode WithIdCode(BinaryElementCode code);
// The plain form of a with-id code; the code itself otherwise.
BinaryElementCode PlainCode(BinaryElementCode code);

// One element of the member tree: what the walk over an object graph found, in the form the
// stream writes it. Built on the calling thread, written to bytes possibly on another, so it
// holds copies of the values and nothing that points into the graph.
struct BinaryElement {
    struct Dimension {
        std::int32_t length = 0;
        std::int32_t lowerBound = 0;
    };
    using TypeInfo = Reflection::TypeInfo;

    // The plain code (never a with-id code): the writer uses the with-id form when the graph
    // refers to the element's id again.
    BinaryElementCode code = BinaryElementCode::None;
    // The member name; empty for items of collections, arrays and dictionaries.
    std::string name;
    // The value's own type where it differs from the type the place expects; null names the
    // none type.
    const TypeInfo* type = nullptr;
    // Collections and arrays: the element type. Dictionaries: the key type.
    const TypeInfo* elementType = nullptr;
    // Dictionaries: the value type.
    const TypeInfo* valueType = nullptr;
    // Complex values: their id (from 1). References: the id referred to.
    std::int32_t referenceId = 0;
    // Simple values: the value's type and the value.
    const TypeInfo* simpleType = nullptr;
    Reflection::ScalarValue simple;
    // Byte arrays: their bytes (a simple value that no ScalarValue holds).
    std::vector<std::uint8_t> bytes;
    // The own members of objects, collections and dictionaries.
    std::vector<BinaryElement> members;
    // Items of collections and arrays; the entries of a dictionary as key, value, key, value...
    std::vector<BinaryElement> items;
    // One-dimensional arrays.
    std::int32_t lowerBound = 0;
    // Multi-dimensional arrays: the dimensions, and per item its index list.
    std::vector<Dimension> dimensions;
    std::vector<std::vector<std::int32_t>> itemIndexes;
};

// A serialized graph before it becomes bytes: the root element, and which ids the graph refers
// to more than once.
struct BinaryGraph {
    BinaryElement root;
    // Indexed by id; true where the element with that id is referred to again.
    std::vector<bool> referencedIds;

    bool IsReferenced(std::int32_t id) const {
        return id > 0 && static_cast<std::size_t>(id) < referencedIds.size() && referencedIds[id];
    }
};

}  // namespace Halvoran::Serialization::Binary
