#pragma once

#include "framework/reflection/FieldList.h"
#include "game/data/arenas/ArenasConfig.h"

namespace Game {

// The arena whose scene is loaded as the menu's background. The steps that load a background
// arena register it in the global context of the project container, under this very type.
class LoadedArenaDataHolder {
public:
    ArenaData Data;

    HALVORAN_FIELDS(LoadedArenaDataHolder) { HALVORAN_FIELD(Data); }
};

}  // namespace Game
