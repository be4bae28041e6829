#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "backend/records/InventoryUserData.h"
#include "framework/properties/PropertyTree.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// User-data part "PlayerProfileServerData": the statistics the title keeps for the player.
struct PlayerProfileServerData {
    static constexpr const char* UserDataKey = "PlayerProfileServerData";

    std::int32_t matchesWon = 0;
    std::int32_t matchesLost = 0;
    std::int32_t matchesDraw = 0;
    std::int32_t bestWinStreak = 0;
    std::int32_t currentWinStreak = 0;
    std::int32_t maxTrophies = 0;
    std::int64_t spentSoft = 0;
    std::int64_t spentHard = 0;
    std::int64_t spentRealMoney = 0;
    // Further values of this game, passed through unread.
    std::shared_ptr<PropertyTree> projectUnique;

    HALVORAN_FIELDS(PlayerProfileServerData) {
        HALVORAN_FIELD(matchesWon);
        HALVORAN_FIELD(matchesLost);
        HALVORAN_FIELD(matchesDraw);
        HALVORAN_FIELD(bestWinStreak);
        HALVORAN_FIELD(currentWinStreak);
        HALVORAN_FIELD(maxTrophies);
        HALVORAN_FIELD(spentSoft);
        HALVORAN_FIELD(spentHard);
        HALVORAN_FIELD(spentRealMoney);
        HALVORAN_FIELD(projectUnique);
    }
};

// A player's profile as shown: the local player's assembled from the modules, another's from the title.
struct PlayerProfileFullData {
    std::string userDisplayName;
    std::string userAvatar;
    PlayerProfileServerData ProfileServerData;
    std::int64_t currentTrophies = 0;
    std::int32_t leagueTierId = 0;
    // Spent plus held now.
    std::int64_t totalSoft = 0;
    std::int64_t currentSoft = 0;
    std::int64_t totalHard = 0;
    std::int64_t currentHard = 0;
    // For the local player the inventory module's own record.
    std::shared_ptr<::Halvoran::GameBackend::InventoryUserData> InventoryUserData;

    HALVORAN_FIELDS(PlayerProfileFullData) {
        HALVORAN_FIELD(userDisplayName);
        HALVORAN_FIELD(userAvatar);
        HALVORAN_FIELD(ProfileServerData);
        HALVORAN_FIELD(currentTrophies);
        HALVORAN_FIELD(leagueTierId);
        HALVORAN_FIELD(totalSoft);
        HALVORAN_FIELD(currentSoft);
        HALVORAN_FIELD(totalHard);
        HALVORAN_FIELD(currentHard);
        HALVORAN_FIELD(InventoryUserData);
    }
};

}  // namespace Halvoran::GameBackend
