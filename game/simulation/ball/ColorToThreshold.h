#pragma once

#include <span>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Color.h"

namespace Game {

// A colour that applies from a threshold upwards, for colour-by-value tables of design data.
struct ColorToThreshold {
    ::Engine::Color color;
    float threshold = 0.0F;

    HALVORAN_FIELDS(ColorToThreshold) {
        HALVORAN_FIELD(color);
        HALVORAN_FIELD(threshold);
    }

    // The colour of the last entry whose threshold lies strictly below the value; white when
    // none does. The entries are scanned from the end, so a table in rising order reads as
    // "highest threshold passed wins".
    static ::Engine::Color GetColor(std::span<const ColorToThreshold> data, float threshold) {
        for (auto it = data.rbegin(); it != data.rend(); ++it) {
            if (it->threshold < threshold) return it->color;
        }
        return ::Engine::Color::White();
    }
};

}  // namespace Game
