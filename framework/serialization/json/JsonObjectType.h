#pragma once

#include <cstdint>

namespace Halvoran::Serialization::Json {

// What kind of JSON value a leaf came from. The reader gives leaves String, Number, Boolean or
// Null; Object and Array are the object mapper's.
enum class JsonObjectType : std::int32_t {
    String = 0,
    Object = 1,
    Number = 2,
    Boolean = 3,
    Array = 4,
    Null = 5,
};

}  // namespace Halvoran::Serialization::Json
