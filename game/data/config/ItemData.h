#pragma once

#include <string>

#include "framework/reflection/FieldList.h"

namespace Game {

// An equipment item of the inventory configuration, by its type ("heavy_ball", "hat", ...) and id.
struct ItemData {
    std::string type;
    std::string itemId;

    HALVORAN_FIELDS(ItemData) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(itemId);
    }
};

}  // namespace Game
