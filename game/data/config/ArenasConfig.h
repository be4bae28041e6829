#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// One arena of the game, in the order the player reaches them.
struct ArenaData {
    std::int32_t ArenaNo = 0;
    std::string ArenaId;
    // The additive scene that shows the arena.
    std::string SceneName;
    // The arena's name as the menus show it (a localization key).
    std::string ArenaNameKey;

    HALVORAN_FIELDS(ArenaData) {
        HALVORAN_FIELD(ArenaNo);
        HALVORAN_FIELD(ArenaId);
        HALVORAN_FIELD(SceneName);
        HALVORAN_FIELD(ArenaNameKey);
    }
};

// Node "ArenasConfig": the arenas in arena order.
class ArenasConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "ArenasConfig";

    ArenasConfig() : ConfigNode("Arenas Config") {}
    std::string Key() const override { return ConfigKey; }

    std::vector<ArenaData> Arenas;

    HALVORAN_FIELDS(ArenasConfig) { HALVORAN_FIELD(Arenas); }
};

}  // namespace Game
