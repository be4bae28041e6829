#include "framework/config/GoogleSheetsCache.h"

namespace Halvoran::Config {

std::string GoogleSheetsCache::PreferredSheetGuid() const {
    for (std::size_t i = 0; i < sheetsNames.size(); ++i) {
        if (sheetsNames[i] == preferredSheet) return i < sheetsGuids.size() ? sheetsGuids[i] : std::string();
    }
    return {};
}

}  // namespace Halvoran::Config
