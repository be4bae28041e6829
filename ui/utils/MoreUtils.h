#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/time/DateTime.h"
#include "platform/engine/Color.h"

namespace Engine {
class Transform;
}

namespace Halvoran::UI::Utils {

// Small colour, layer, picture-tag and epoch helpers the screens share.
class MoreUtils {
public:
    // Red, green and blue from the hexadecimal byte pairs at 0, 2 and 4 ("ff8000", no leading
    // '#'), alpha 1. Fewer than six characters is an ArgumentOutOfRangeException, a character
    // that is not a hexadecimal digit among them a FormatException.
    static ::Engine::Color HexToColor(std::string_view hex);

    // The layer of the transform's object and, depth first in child order, of every descendant.
    // A layer outside 0 to 31 is refused before any object changes.
    static void SetLayerRecursively(::Engine::Transform& transform, int layerNumber);

    // The last segment of the address after its last '/' (the whole text without one), with
    // "_sd" appended for the low-resolution picture.
    static std::string GetPictureTagFromUrl(std::string_view url, bool sd);

    // Whole seconds from 1970-01-01 00:00:00 to the date's clock value as it stands, whatever
    // its kind (no time-zone conversion); fractions are cut toward zero.
    static std::int64_t TotalSeconds(const DateTime& dateTime);

    // The same clean-up of player-entered names as TextUtility's.
    static std::string StripEmotesFromString(std::string_view s);
};

}  // namespace Halvoran::UI::Utils
