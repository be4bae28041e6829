#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/reflection/TypeInfo.h"
#include "framework/serialization/binary/BinaryElement.h"

namespace Halvoran::Serialization::Binary {

// The members the binary form writes for an object of the type, in field order: public fields
// and non-public ones marked SerializeField, except those marked NonSerialized. Cached per type;
// safe from any thread.
const std::vector<const Reflection::FieldInfo*>& BinarySerializableFields(const Reflection::TypeInfo& type);

// The type a place of this type expects a value of: a pointer expects its class.
const Reflection::TypeInfo& ExpectedTypeOf(const Reflection::TypeInfo& placeType);
// The type an element names: none when the value is of the expected type, which the reader
// assumes.
inline const Reflection::TypeInfo* NamedType(const Reflection::TypeInfo* expected, const Reflection::TypeInfo& actual) {
    return expected == &actual ? nullptr : &actual;
}

// Hashes an object reached through a pointer by its address and type, the identity by which
// a graph's walk tells a second meeting.
struct ObjectIdentityHash {
    std::size_t operator()(const std::pair<const void*, const Reflection::TypeInfo*>& key) const {
        // Addresses are aligned and close together: mix them so that the buckets spread.
        auto mixed = reinterpret_cast<std::uintptr_t>(key.first) * 0x9E3779B97F4A7C15ull;
        mixed ^= reinterpret_cast<std::uintptr_t>(key.second) + (mixed >> 29);
        return static_cast<std::size_t>(mixed ^ (mixed >> 32));
    }
};

// The walk over an object graph that makes its member tree. One builder per graph.
class BinaryMemberTreeBuilder {
public:
    // Object graphs nested deeper than this are refused rather than risk the stack.
    static constexpr int MaxDepth = 512;

    // A null value gives the graph of a none root.
    BinaryGraph Build(const Reflection::TypeInfo& type, const void* value);

private:
    BinaryElement BuildValue(std::string name, const Reflection::TypeInfo* expected, const Reflection::TypeInfo& placeType,
                             const void* value, int depth);
    BinaryElement BuildComplex(std::string name, const Reflection::TypeInfo* expected, const Reflection::TypeInfo& type,
                               const void* object, bool shared, int depth);
    std::int32_t NextId();

    BinaryGraph graph_;
    std::int32_t lastId_ = 0;
    // Objects reached through pointers, by address and type: a second meeting is a reference.
    std::unordered_map<std::pair<const void*, const Reflection::TypeInfo*>, std::int32_t, ObjectIdentityHash> shared_;
};

}  // namespace Halvoran::Serialization::Binary
