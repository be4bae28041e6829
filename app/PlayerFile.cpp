/*
 * Reads a prepared player from JSON and hands him to the embedded title. Parse gives either a
 * whole player or one error and no player, so a faulty file never leads to a partial seeding; Load
 * only fetches the text for it. SeedEmbeddedTitle writes the profile at once, but leaves the
 * wallet, items, set, trophies and match counts to a start step, which receives the store and the
 * account's id when it is called. That step loads each record, changes the named fields and saves
 * it, so the other fields keep their values.
 */
#include "app/PlayerFile.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/SystemInfo.h"
#include "server/ITitleStore.h"
#include "server/title/Title.h"
#include "server/economy/PlayerRecords.h"
#include "server/state/ServerStateFunctions.h"

namespace App {

namespace {

using nlohmann::json;

constexpr const char* StartStepName = "driver player";
constexpr const char* MatchmakingRecordKey = "matchmakingUserData";

// A whole number of at least 0 under the key; the error names the key's path when it is not one.
bool ReadCount(const json& object, const char* key, const std::string& where, std::int64_t& value, std::string& error) {
    // A missing key is a success and leaves the value alone, so the caller's default stands.
    const auto found = object.find(key);
    if (found == object.end()) return true;
    // The type test refuses 12.0 as well, since the parser holds it as a floating-point number. An
    // integer too big for the signed 64-bit type turns negative in the conversion and is refused
    // here too.
    if (!found->is_number_integer() || found->get<std::int64_t>() < 0) {
        error = "'" + where + key + "' is not a whole number of 0 or more";
        return false;
    }
    value = found->get<std::int64_t>();
    return true;
}

bool ReadInt(const json& object, const char* key, const std::string& where, int& value, std::string& error) {
    // Starts from the caller's value, so a missing key passes through the wide number and comes
    // back unchanged. Reading wide first lets 2147483648 be refused and not wrapped into a
    // negative int.
    std::int64_t wide = value;
    if (!ReadCount(object, key, where, wide, error)) return false;
    if (wide > INT32_MAX) {
        error = "'" + where + key + "' is too large";
        return false;
    }
    value = static_cast<int>(wide);
    return true;
}

PlayerFileRead Refuse(std::string error) { return {std::nullopt, std::move(error)}; }

// The record under the key as the player's account holds it, else the one a new player gets.
json RecordOrDefault(Server::ITitleStore& store, const std::string& playerId, const char* key) {
    // The result is a copy of the record: changes to it reach the account only through SaveRecord.
    if (store.GetRecord(playerId, key)) return Server::Economy::LoadRecord(store, playerId, key);
    return Server::ServerState::DefaultUserRecord(*store.Tables(), key);
}

// Each block runs only for what the file named, so an account keeps its own records for the rest.
// Amounts are set and not added: a wallet of 12000 makes the balance 12000, whatever it was.
void Seed(const PlayerFile& player, Server::ITitleStore& store, const std::string& playerId) {
    for (const auto& [code, balance] : player.wallet) store.SetBalance(playerId, code, balance);
    if (!player.items.empty() || player.set) {
        json inventory = RecordOrDefault(store, playerId, Server::Economy::InventoryRecordKey);
        // Indexing a missing key creates a null entry, so this test covers both a record without
        // the list and one with something else in its place.
        if (!inventory["ownedItems"].is_array()) inventory["ownedItems"] = json::array();
        for (const auto& item : player.items) {
            json* owned = nullptr;
            // The search is repeated for every item because adding an entry may move the list's
            // storage, which would leave an older pointer dangling. It also means that an item
            // listed twice in the file ends as one entry with the later numbers.
            for (auto& entry : inventory["ownedItems"])
                if (entry.is_object() && entry.value("itemId", std::string()) == item.itemId) owned = &entry;
            if (!owned) owned = &inventory["ownedItems"].emplace_back(json{{"itemId", item.itemId}});
            (*owned)["amount"] = item.copies;
            (*owned)["level"] = item.level;
        }
        if (player.set) {
            // The file's set replaces the one the account has equipped. Without a valid id it goes
            // under "0", and the id is written back so that equippedSet and the key in
            // equippedSets agree.
            const json& equipped = inventory["equippedSet"];
            const std::string setId = equipped.is_string() ? equipped.get<std::string>() : std::string("0");
            inventory["equippedSet"] = setId;
            inventory["equippedSets"][setId] = *player.set;
        }
        Server::Economy::SaveRecord(store, playerId, Server::Economy::InventoryRecordKey, inventory);
    }
    if (player.trophies) {
        json matchmaking = RecordOrDefault(store, playerId, MatchmakingRecordKey);
        matchmaking["totalTrophies"] = *player.trophies;
        Server::Economy::SaveRecord(store, playerId, MatchmakingRecordKey, matchmaking);
    }
    // Trophies touch two records, the current total above and the highest count in the profile, so
    // the profile is loaded for them even when no match counts are given.
    if (player.matches || player.trophies) {
        json profile = RecordOrDefault(store, playerId, Server::Economy::ProfileRecordKey);
        if (player.matches) {
            profile["matchesWon"] = player.matches->won;
            profile["matchesLost"] = player.matches->lost;
            profile["matchesDraw"] = player.matches->draw;
        }
        // The highest count is only ever raised: with 850 in the file, a record of 600 becomes 850
        // and one of 1200 stays.
        if (player.trophies && profile.value("maxTrophies", 0) < *player.trophies) profile["maxTrophies"] = *player.trophies;
        Server::Economy::SaveRecord(store, playerId, Server::Economy::ProfileRecordKey, profile);
    }
}

}  // namespace

PlayerFileRead PlayerFile::Parse(const std::string& text) {
    // With exceptions turned off, broken text comes back as a discarded value, which has to be
    // tested before anything else is read from it.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Refuse("the player file is not JSON");
    if (!root.is_object()) return Refuse("the player file is not a JSON object");
    // An unknown name is refused and not skipped, so a misspelt "trophy" is reported where it
    // would otherwise silently leave the trophies unseeded.
    static const std::set<std::string> known = {"name", "avatar", "wallet", "items", "set", "trophies", "matches"};
    for (const auto& [key, value] : root.items())
        if (!known.contains(key)) return Refuse("unknown key '" + key + "' in the player file");
    PlayerFile player;
    std::string error;
    for (const char* key : {"name", "avatar"}) {
        const auto found = root.find(key);
        if (found == root.end()) continue;
        if (!found->is_string()) return Refuse(std::string("'") + key + "' is not a text");
        (std::string(key) == "name" ? player.name : player.avatar) = found->get<std::string>();
    }
    if (const auto wallet = root.find("wallet"); wallet != root.end()) {
        if (!wallet->is_object()) return Refuse("'wallet' is not an object of currency codes");
        for (const auto& [code, amount] : wallet->items()) {
            std::int64_t balance = 0;
            // The prefix makes the error name the full path, such as 'wallet.SC'.
            if (!ReadCount(*wallet, code.c_str(), "wallet.", balance, error)) return Refuse(error);
            player.wallet[code] = balance;
        }
    }
    if (const auto items = root.find("items"); items != root.end()) {
        if (!items->is_array()) return Refuse("'items' is not a list");
        for (std::size_t i = 0; i < items->size(); ++i) {
            const json& entry = (*items)[i];
            // The position counts from 0: a bad level in the second item is reported as
            // 'items[1].level'.
            const std::string where = "items[" + std::to_string(i) + "].";
            if (!entry.is_object() || !entry.contains("itemId") || !entry["itemId"].is_string() ||
                entry["itemId"].get<std::string>().empty())
                return Refuse("'" + where + "itemId' is missing");
            // Level and copies start at 0 and stay there when the file leaves them out; seeding
            // then writes those zeros over an owned item's numbers.
            Item item{entry["itemId"].get<std::string>()};
            if (!ReadInt(entry, "level", where, item.level, error) || !ReadInt(entry, "copies", where, item.copies, error))
                return Refuse(error);
            player.items.push_back(std::move(item));
        }
    }
    if (const auto set = root.find("set"); set != root.end()) {
        if (!set->is_array()) return Refuse("'set' is not a list of item ids");
        std::vector<std::string> slots;
        for (const auto& slot : *set) {
            if (!slot.is_string()) return Refuse("'set' is not a list of item ids");
            slots.push_back(slot.get<std::string>());
        }
        player.set = std::move(slots);
    }
    // Presence is tested apart from the reading, because ReadInt also succeeds on a missing key. A
    // file without trophies must leave the optional empty, while "trophies": 0 sets the account to
    // 0.
    if (root.contains("trophies")) {
        int trophies = 0;
        if (!ReadInt(root, "trophies", "", trophies, error)) return Refuse(error);
        player.trophies = trophies;
    }
    if (const auto matches = root.find("matches"); matches != root.end()) {
        if (!matches->is_object()) return Refuse("'matches' is not an object of won, lost and draw");
        // Counts left out are 0, and all three are written together: {"won": 40} also sets the
        // account's losses and draws to 0.
        Matches counts;
        if (!ReadInt(*matches, "won", "matches.", counts.won, error) ||
            !ReadInt(*matches, "lost", "matches.", counts.lost, error) ||
            !ReadInt(*matches, "draw", "matches.", counts.draw, error))
            return Refuse(error);
        player.matches = counts;
    }
    return {std::move(player), {}};
}

PlayerFileRead PlayerFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse("cannot read the player file '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::string PlayerFile::SeedEmbeddedTitle() const {
    // The game reads its profile in the login's answer, before the records: the device's account
    // is made (or found) as the game's login would make it, and its profile written, first.
    if (name || avatar) {
        Server::Title::LoginRequest login;
        login.kind = Server::Title::IdentityKind::AndroidDeviceId;
        login.identity = Engine::SystemInfo::DeviceUniqueIdentifier();
        login.createAccount = true;
        // The login is made for the account's id, which the profile call below needs.
        const auto answer = Server::Title::Login(login);
        const auto* result = std::get_if<PlayFab::ClientModels::LoginResult>(&answer);
        if (!result) return "the embedded title refused the device's account: " + std::get<PlayFab::PlayFabError>(answer).ErrorMessage;
        Server::Title::EndAllSessions();
        if (!Server::Title::SetPlayerProfile(result->PlayFabId, name.value_or(""), avatar.value_or("")))
            return "the embedded title did not take the profile";
    }
    // Once per account and process: a later start in the same run keeps what the run played.
    struct Seeded {
        std::mutex mutex;
        std::set<std::string> players;
    };
    // The set is shared by pointer, since a mutex cannot be copied with the step that holds it and
    // every copy of the step must see the same accounts.
    auto seeded = std::make_shared<Seeded>();
    // The step holds a copy of the player, so it may run after this object is gone.
    Server::ServerState::SetStartStep(StartStepName, [player = *this, seeded](Server::ITitleStore& store,
                                                                              const std::string& playerId) {
        {
            std::lock_guard lock(seeded->mutex);
            // A failed insert means that the account has had its seeding. The lock covers only
            // this set and is released before the store is written.
            if (!seeded->players.insert(playerId).second) return;
        }
        Seed(player, store, playerId);
    });
    return {};
}

}  // namespace App
