#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "server/ITitleStore.h"

namespace Server::Economy {

inline constexpr const char* InventoryRecordKey = "inventoryUserData";
inline constexpr const char* ProfileRecordKey = "PlayerProfileServerData";

// A player's stored JSON record, an empty object when there is none. A record that is not JSON
// fails the call (TitleStoreError): it is never answered or overwritten as if it were empty.
nlohmann::json LoadRecord(ITitleStore& store, const std::string& playerId, const std::string& key);
void SaveRecord(ITitleStore& store, const std::string& playerId, const std::string& key, const nlohmann::json& record);

}  // namespace Server::Economy
