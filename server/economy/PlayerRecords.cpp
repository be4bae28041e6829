/*
 * Converts a player's records between the store's text and JSON, and reads single fields so that a
 * missing or mistyped one does not throw.
 */
#include "server/economy/PlayerRecords.h"

namespace Server::Economy {

nlohmann::json LoadRecord(ITitleStore& store, const std::string& playerId, const std::string& key) {
    const auto stored = store.GetRecord(playerId, key);
    if (!stored) return nlohmann::json::object();
    // With exceptions off, unreadable text gives a discarded value, so it ends in the same error
    // as valid JSON of another kind, such as an array.
    auto record = nlohmann::json::parse(*stored, nullptr, false);
    if (record.is_discarded() || !record.is_object())
        throw TitleStoreError("The record \"" + key + "\" of a player cannot be read.");
    return record;
}

void SaveRecord(ITitleStore& store, const std::string& playerId, const std::string& key, const nlohmann::json& record) {
    store.PutRecord(playerId, key, record.dump());
}

int IntField(const nlohmann::json& record, const char* key, int fallback) {
    const auto found = record.find(key);
    // A 3.0 or a quoted "3" is no integer to the JSON library, so both give the fallback.
    return found != record.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

bool BoolField(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace Server::Economy
