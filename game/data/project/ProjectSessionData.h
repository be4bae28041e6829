#pragma once

#include <cstdint>

#include "framework/reflection/FieldList.h"

namespace Game {

// The flags of one run of the project cascade and the money terms of the current match. One
// instance lives in the global context of the project container, under this very type, from
// the cascade's initialization on.
class ProjectSessionData {
public:
    // From the end of a match's loading until the way back to the menu clears the match.
    bool IsGameState = false;
    // Until the initial loading queue has been started.
    bool FirstLoadRequired = true;
    // The player asked to speed the menu's reward animations up.
    bool SkipRewardsAnimation = false;
    // Popups shown by the popup queue since the last arrival in the menu.
    std::int32_t PopupsShowCount = 0;
    // The entry fee of the current match's stake; 0 for a free match.
    std::int32_t EntryFee = 0;
    // The coins the current match pays its winner.
    std::int32_t CoinsReward = 0;
    // The venue index of the current match.
    std::int32_t VenueId = 0;

    HALVORAN_FIELDS(ProjectSessionData) {
        HALVORAN_FIELD(IsGameState);
        HALVORAN_FIELD(FirstLoadRequired);
        HALVORAN_FIELD(SkipRewardsAnimation);
        HALVORAN_FIELD(PopupsShowCount);
        HALVORAN_FIELD(EntryFee);
        HALVORAN_FIELD(CoinsReward);
        HALVORAN_FIELD(VenueId);
    }
};

}  // namespace Game
