#pragma once

#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Game {

// The font asset, by bundle key, that the languages named here need.
struct FontKeyToName {
    // Language names as the localization names them.
    std::vector<std::string> name;
    std::string key;

    HALVORAN_FIELDS(FontKeyToName) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(key);
    }
};

}  // namespace Game
