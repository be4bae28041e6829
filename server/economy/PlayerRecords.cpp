#include "server/economy/PlayerRecords.h"

namespace Server::Economy {

nlohmann::json LoadRecord(ITitleStore& store, const std::string& playerId, const std::string& key) {
    const auto stored = store.GetRecord(playerId, key);
    if (!stored) return nlohmann::json::object();
    auto record = nlohmann::json::parse(*stored, nullptr, false);
    if (record.is_discarded() || !record.is_object())
        throw TitleStoreError("The record \"" + key + "\" of a player cannot be read.");
    return record;
}

void SaveRecord(ITitleStore& store, const std::string& playerId, const std::string& key, const nlohmann::json& record) {
    store.PutRecord(playerId, key, record.dump());
}

}  // namespace Server::Economy
