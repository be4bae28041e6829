#pragma once

#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::Config {

// Editor data kept with a node: where its content was last imported from.
struct GoogleSheetsCache {
    std::string url;
    std::vector<std::string> sheetsNames;
    std::vector<std::string> sheetsGuids;
    std::string preferredSheet;

    // The guid at the first position whose sheet name is exactly preferredSheet; empty when
    // nothing matches or the guid list is shorter than that position.
    std::string PreferredSheetGuid() const;

    HALVORAN_FIELDS(GoogleSheetsCache) {
        HALVORAN_FIELD(url);
        HALVORAN_FIELD(sheetsNames);
        HALVORAN_FIELD(sheetsGuids);
        HALVORAN_FIELD(preferredSheet);
    }
};

}  // namespace Halvoran::Config
