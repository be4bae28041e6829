#pragma once

#include <string>
#include <vector>

#include "server/ITitleStore.h"
#include "server/economy/Grants.h"
#include "server/title/TitleTables.h"

namespace Server::Economy {

// What one chest holds for the player, drawn by the title's one generator in a fixed order:
// its soft currency first, then its draws (weighted rewards, or cards by rarity). An item with no
// name is drawn from the player's pool (enabled, not explicit-drop-only, of a venue he reaches);
// equal rewards are merged in the order first drawn, each capped by the chest's
// maxDrawRewardsValues, and item copies grow by the player's league tier's CardsBonus (cut to
// whole copies). Every reward's source is the chest id.
std::vector<RewardData> DrawChest(ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                                  const ChestRow& chest);

// The venue the player's trophies put him at (the highest one they reach), which his chests draw for.
int PlayerVenue(ITitleStore& store, const std::string& playerId, const TitleTables& tables);
// An item of the player's pool, as a chest's item without a name draws it; empty when the pool is.
std::string DrawPoolItem(ITitleStore& store, const std::string& playerId, const TitleTables& tables);

}  // namespace Server::Economy
