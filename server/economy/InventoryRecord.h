#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/title/TitleTables.h"

// The player's "inventoryUserData" as the client's inventory module reads it: "equippedSet", the
// sets' item ids by slot ("equippedSets") and the owned items with their copies and levels.
namespace Server::Economy::InventoryRecord {

// A new player's inventory: each type's starter with the table's copies at level 0, every starter
// set holding the starters by slot, the table's set equipped.
nlohmann::json New(const InventoryTable& table);

// Fills what a stored record lacks (an older title stored an inventory with no sets and no items):
// the starters the player does not own, the sets when he has none, the equipped set when it names
// none of his sets. What he earned (copies, levels, his sets' contents) stays as it is.
void Fill(nlohmann::json& record, const InventoryTable& table);

// The owned entry of the item; null when the player does not own it.
nlohmann::json* Owned(nlohmann::json& record, std::string_view itemId);

// Whether the player has a set of that id.
bool HasSet(const nlohmann::json& record, std::string_view setId);

// Puts the item into the set's slot, growing the set to the catalogue's slot count.
void Equip(nlohmann::json& record, const std::string& setId, int slotId, const std::string& itemId,
           const InventoryTable& table);

}  // namespace Server::Economy::InventoryRecord
