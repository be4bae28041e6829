#include "base/text/Utf16.h"

#include "base/text/Utf8.h"

namespace Halvoran::Text {

namespace {

struct Step {
    std::size_t bytes;
    std::size_t units;
};

// The character that starts at byte i: its byte length and its UTF-16 length.
Step StepAt(std::string_view utf8, std::size_t i) {
    const Utf8::CodePoint point = Utf8::Decode(utf8, i);
    return {point.length, point.value >= 0x10000 ? std::size_t{2} : std::size_t{1}};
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

std::string_view Utf16Slice(std::string_view utf8, std::size_t firstUnit, std::size_t maxUnits) {
    std::size_t i = 0;
    // Moves i over whole characters while they fit into the units; gives the units passed.
    const auto advance = [&](std::size_t units) {
        std::size_t passed = 0;
        while (i < utf8.size()) {
            const Step step = StepAt(utf8, i);
            if (passed + step.units > units) break;
            passed += step.units;
            i += step.bytes;
        }
        return passed;
    };
    const std::size_t skipped = advance(firstUnit);
    const std::size_t from = i;
    // A start inside a pair keeps the whole pair and so one unit more than asked before it.
    advance(maxUnits + (firstUnit - skipped));
    return utf8.substr(from, i - from);
}

}  // namespace Halvoran::Text
