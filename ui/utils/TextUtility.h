#pragma once

#include <string>
#include <string_view>

namespace Halvoran::UI::Utils {

// Clean-up of player-entered names (the name-change screen).
class TextUtility {
public:
    // The name without emoji: pictographs in and above the Basic Multilingual Plane, skin-tone
    // modifiers, regional indicators (flags), emoji tag characters, the zero-width joiner,
    // variation selectors, the combining keycap and U+0000 are removed. Letters of every script
    // stay, Korean, CJK and letters beyond U+FFFF included. Malformed UTF-8 reads as U+FFFD.
    static std::string StripEmotesFromString(std::string_view s);
};

}  // namespace Halvoran::UI::Utils
