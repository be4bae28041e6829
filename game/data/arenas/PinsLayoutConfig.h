#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/arenas/ArenasConfig.h"

namespace Game {

// One pin of a layout.
struct PinsInfo {
    PinsInfo() = default;
    PinsInfo(const PinsInfo& other) = default;
    PinsInfo& operator=(const PinsInfo& other) = default;

    // The pin's column across the lane, 0 at the left (-x) and rising to the right.
    std::int32_t groupID = 0;
    // World position of the pin's base.
    glm::vec3 position{0.0F};
    // Worth the round's special-pin points and drawn with the special model.
    bool specialPin = false;

    HALVORAN_FIELDS(PinsInfo) {
        HALVORAN_FIELD(groupID);
        HALVORAN_FIELD(position);
        HALVORAN_FIELD(specialPin);
    }
};

// A fixed layout: every pin's position, group and special flag.
struct PinsLayout {
    LayoutType type = LayoutType::Default;
    // Scale of each pin icon on the HUD's layout diagram.
    glm::vec3 scale{0.0F};
    std::vector<PinsInfo> pins;

    HALVORAN_FIELDS(PinsLayout) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(scale);
        HALVORAN_FIELD(pins);
    }
};

// Node "PinsLayoutConfig": the fixed layouts.
class PinsLayoutConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PinsLayoutConfig";

    PinsLayoutConfig() : ConfigNode("Pins Layout Config") {}
    std::string Key() const override { return ConfigKey; }

    std::vector<PinsLayout> pins;

    HALVORAN_FIELDS(PinsLayoutConfig) { HALVORAN_FIELD(pins); }
};

}  // namespace Game
