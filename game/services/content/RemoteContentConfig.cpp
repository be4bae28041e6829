/*
 * Finds the font key for a language and checks the node's values for content mistakes.
 */
#include "game/services/content/RemoteContentConfig.h"

#include <algorithm>

#include "framework/config/ConfigProblems.h"

namespace Game {

std::string RemoteContentConfig::GetFontKey(std::string_view activeLanguageName) const {
    for (const FontKeyToName& entry : fontsToPreloadData)
        if (std::find(entry.name.begin(), entry.name.end(), activeLanguageName) != entry.name.end()) return entry.key;
    return {};
}

// An entry with an empty key would make GetFontKey answer as if no entry listed the language, so a
// key is required.
void RemoteContentConfig::CollectProblems(std::vector<std::string>& problems) const {
    Halvoran::Config::ConfigProblems checks(Key(), problems);
    checks.RequireAtLeast("fallbackFontsToStay", fallbackFontsToStay, 0);
    for (std::size_t i = 0; i < fontsToPreloadData.size(); ++i)
        checks.RequireNotEmpty(Halvoran::Config::ConfigProblems::Item("fontsToPreloadData", i, "key"),
                               fontsToPreloadData[i].key);
}

}  // namespace Game
