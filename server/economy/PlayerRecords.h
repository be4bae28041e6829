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

// A field of a record read leniently, as a record an older title stored may lack it: the
// fallback unless it holds a value of that kind.
int IntField(const nlohmann::json& record, const char* key, int fallback = 0);
bool BoolField(const nlohmann::json& record, const char* key);

}  // namespace Server::Economy
