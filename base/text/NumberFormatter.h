#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Halvoran::Text {

// Number text of the invariant culture, by numeric format strings: the standard ones (a letter
// and an optional precision: "D2", "N0", "x4", "F2", "E", "G5", "P", "C", "R") and custom
// patterns ("0.00", "#,##0", "0.0;-0.0;zero", "0.###E+00"). An empty format is "G", which for
// floating point is the shortest text that reads back as the same value. A letter the number
// kind does not know, or a precision above 99, throws FormatException. Every format that cuts
// digits, standard or custom, rounds half away from zero on the exact binary value: "F0" of 2.5
// is "3", "0.00" of 0.125 is "0.13", and "F2" of 2.675 (2.67499999... in binary) is "2.67".
class NumberFormatter {
public:
    // integerBytes: width of the integer type the value came from; hexadecimal text of a
    // negative value is its two's complement at that width.
    static void AppendInt64(std::string& out, std::int64_t value, std::string_view format, int integerBytes = 8);
    static void AppendUInt64(std::string& out, std::uint64_t value, std::string_view format);
    static void AppendDouble(std::string& out, double value, std::string_view format);
    // Single precision: the shortest text is the shortest for the 32-bit value ("0.1", not the
    // digits of its widened double).
    static void AppendSingle(std::string& out, float value, std::string_view format);
};

}  // namespace Halvoran::Text
