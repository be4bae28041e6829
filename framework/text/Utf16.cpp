/*
 * Computes a UTF-16 length from the UTF-8 lead bytes alone, without building the converted text.
 */
#include "framework/text/Utf16.h"

namespace Halvoran::Text {

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    std::size_t i = 0;
    const std::size_t size = utf8.size();
    while (i < size) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool wellFormed = length > 0 && i + length <= size;
        for (std::size_t k = 1; wellFormed && k < length; ++k)
            wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        // Only one byte is skipped, so a character after a broken sequence still counts: E2 82 41
        // gives three units, the last for "A".
        if (!wellFormed) {
            ++units;
            ++i;
            continue;
        }
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

}  // namespace Halvoran::Text
