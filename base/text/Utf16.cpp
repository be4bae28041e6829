#include "base/text/Utf16.h"

namespace Halvoran::Text {

namespace {

struct Step {
    std::size_t bytes;
    std::size_t units;
};

// The character that starts at byte i: its byte length and its UTF-16 length. A byte that does
// not start a well-formed sequence is a step of one byte and one unit.
Step StepAt(std::string_view utf8, std::size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length =
        lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool wellFormed = length > 0 && i + length <= utf8.size();
    for (std::size_t k = 1; wellFormed && k < length; ++k)
        wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    if (!wellFormed) return {1, 1};
    return {length, length == 4 ? std::size_t{2} : std::size_t{1}};
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Step step = StepAt(utf8, i);
        units += step.units;
        i += step.bytes;
    }
    return units;
}

std::size_t Utf16PrefixBytes(std::string_view utf8, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Step step = StepAt(utf8, i);
        if (units + step.units > maxUnits) break;
        units += step.units;
        i += step.bytes;
    }
    return i;
}

}  // namespace Halvoran::Text
