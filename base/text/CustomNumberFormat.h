#pragma once

#include <string_view>

#include "base/text/NumberBuffer.h"

namespace Halvoran::Text::Internal {

// Writes the number by a custom pattern ("0.00", "#,##0", "0.0;-0.0;zero", "0.###E+00"):
// picks the ";"-separated section for the sign, rounds the number to what it shows and writes
// its placeholders, separators, literals and exponent. significantDigits: the most digits the
// pattern may show of the value, as for the rounded digits.
void AppendCustomFormat(TextBuffer& out, NumberBuffer& number, std::string_view format, int significantDigits);

}  // namespace Halvoran::Text::Internal
