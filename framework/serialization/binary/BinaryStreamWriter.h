#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/serialization/binary/BinaryElement.h"
#include "framework/serialization/binary/BinaryEncoding.h"
#include "framework/serialization/binary/FormerlyKnownAsSupportingTypeNameConverter.h"

namespace Halvoran::Serialization::Binary {

// A count of the stream (items, entries, table sizes); ArgumentOutOfRangeException past what a
// compact number holds.
std::int32_t ToStreamCount(std::size_t count);

// The bytes of a simple value after its element header: the presence byte, then the value by
// its type. Byte arrays take their bytes from `bytes`, every other type from `value`.
void WriteSimpleValue(const Reflection::TypeInfo& type, const Reflection::ScalarValue& value, const std::uint8_t* bytes,
                      std::size_t byteCount, ByteWriter& out);

// Writes a member tree as the stream: the names table, the types table (each in the order of
// first use), then the root element.
class BinaryStreamWriter {
public:
    explicit BinaryStreamWriter(FormerlyKnownAsSupportingTypeNameConverter& converter) : converter_(converter) {}

    Bytes Write(const BinaryGraph& graph);

private:
    void WriteElement(const BinaryElement& element, ByteWriter& out);
    void WriteElements(const std::vector<BinaryElement>& elements, ByteWriter& out);
    std::int32_t NameIndex(const std::string& name);
    std::int32_t TypeIndex(const Reflection::TypeInfo* type);

    FormerlyKnownAsSupportingTypeNameConverter& converter_;
    const BinaryGraph* graph_ = nullptr;
    std::vector<const std::string*> names_;
    std::unordered_map<std::string, std::int32_t> nameIndexes_;
    std::vector<const Reflection::TypeInfo*> types_;
    std::unordered_map<const Reflection::TypeInfo*, std::int32_t> typeIndexes_;
};

}  // namespace Halvoran::Serialization::Binary
