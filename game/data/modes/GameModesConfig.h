#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"

namespace Game {

enum class GameModeNames { None = 0, Standard = 1 };
HALVORAN_ENUM(GameModeNames, None, Standard)

// One stake of a game mode, with the arenas in which it can be played.
struct GameModeStake {
    struct StakeArenaData {
        std::string ArenaId;

        HALVORAN_FIELDS(StakeArenaData) { HALVORAN_FIELD(ArenaId); }
    };

    std::vector<StakeArenaData> AvailableArenas;

    HALVORAN_FIELDS(GameModeStake) { HALVORAN_FIELD(AvailableArenas); }
};

struct GameMode {
    GameModeNames ModeName = GameModeNames::None;
    std::vector<GameModeStake> Stakes;

    HALVORAN_FIELDS(GameMode) {
        HALVORAN_FIELD(ModeName);
        HALVORAN_FIELD(Stakes);
    }
};

// Node "GameModesConfig": the configured game modes.
class GameModesConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "GameModesConfig";

    GameModesConfig() : ConfigNode("Game Modes Config") {}
    std::string Key() const override { return ConfigKey; }

    // The first configured mode of that name; none when the mode is not configured.
    const GameMode* GetGameMode(GameModeNames modeName) const;

    std::vector<GameMode> GameModes;

    HALVORAN_FIELDS(GameModesConfig) { HALVORAN_FIELD(GameModes); }
};

}  // namespace Game
