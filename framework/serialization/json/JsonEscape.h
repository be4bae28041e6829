#pragma once

#include <string>
#include <string_view>

namespace Halvoran::Serialization::Json::Detail {

// Appends the text with JSON string escaping (what Json::Escape returns), without a temporary.
void AppendEscaped(std::string& out, std::string_view text);
// The same escaping into a buffer with room for six bytes per byte of the text (the longest
// escape of one); the end of what was written.
char* WriteEscaped(char* out, std::string_view text);
// Whether escaping leaves the text as it is.
bool NeedsNoEscape(std::string_view text);

}  // namespace Halvoran::Serialization::Json::Detail
