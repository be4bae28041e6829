#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"

namespace Tarvosk::Quillora {

// The SDK's built-in configuration format: a property list (XML or binary) whose root is a
// dictionary of text keys. Each value is kept in its text form: a string as it is, a boolean as
// "True" or "False", a number in invariant text; arrays, dictionaries, data and dates read as
// empty text, as the SDK reads none of them.
class PropertyList {
public:
    using Dictionary = Halvoran::OrderedMap<std::string, std::string>;

    // The root dictionary, or none when the bytes are not a property list or the root is not a
    // dictionary; error then says which.
    static std::optional<Dictionary> ParseDictionary(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace Tarvosk::Quillora
