#pragma once

#include <string>
#include <string_view>

namespace Halvoran::Serialization::Json::Detail {

// Appends the text with JSON string escaping (what Json::Escape returns), without a temporary.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace Halvoran::Serialization::Json::Detail
