/*
 * Keeps the title's setup: callbacks go into the shared TitleState, while title data, currencies,
 * variants and player details go into the database. Each setter works under the state's mutex. The
 * database setters share ConfigurationChange, which runs their statements as one transaction and
 * answers false when a step fails. SetPlace has to come before calls that need the title id or the
 * database path.
 */
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "server/title/Title.h"
#include "server/title/TitleStorage.h"

// Where the title lives, its configuration and the restart of its process.
namespace Server {

using namespace TitleStorage;

void Title::SetPlace(std::function<Place()> place) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.place = std::move(place);
}

// Read with the title's lock held as well as without: the place is set once, before the first call.
std::string Title::TitleId() { return State().CurrentPlace().titleId; }

// Folder and id come from one call of CurrentPlace, so they belong to the same place. Folder
// "/data" and id "AB-1" give "/data", then FolderName, then "AB-1.db".
std::string Title::DatabasePath() {
    const Place where = State().CurrentPlace();
    return (std::filesystem::path(where.folder) / std::string(FolderName) / (where.titleId + ".db")).string();
}

// "AB-1_x" passes; an empty id, "a/b" and "a.db" do not. The lambda takes unsigned char because
// std::isalnum is undefined for negative character values.
bool Title::IsValidTitleId(std::string_view titleId) {
    return !titleId.empty() && std::all_of(titleId.begin(), titleId.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// Redeem copies this function out under the same lock and calls it after unlocking. While it is
// empty, no server auth code is accepted.
void Title::SetServerAuthCodes(std::function<std::optional<GoogleIdentity>(const std::string& code)> redeem) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.redeem = std::move(redeem);
}

void Title::SetErrorLog(std::function<void(const std::string& line)> log) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.errorLog = std::move(log);
}

// Login keeps its sessions only in memory, so a ticket handed out before the restart no longer
// finds one.
void Title::Restart() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.sessions.clear();
    state.downloads.clear();
    state.turns.clear();
    state.Close();
}

namespace {

// One change of the title's configuration, as its own transaction.
template <typename Body>
bool ConfigurationChange(Body body) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    sqlite3* db = state.Database();
    if (!db) return false;
    Transaction transaction(db);
    // The chain stops at the first failure, so Commit runs only after body returned true. The
    // transaction is declared after the lock and therefore ends before the lock is released.
    return transaction.Began() && body(db) && transaction.Commit();
}

}  // namespace

bool Title::SetTitleData(const std::string& key, const std::string& value) {
    return ConfigurationChange([&](sqlite3* db) {
        Statement set(db, "INSERT OR REPLACE INTO title_data (key, value) VALUES (?, ?)");
        return set.Bind(1, key).Bind(2, value).Run();
    });
}

bool Title::SetVirtualCurrency(const std::string& code, std::int32_t initialDeposit) {
    return ConfigurationChange([&](sqlite3* db) {
        Statement set(db, "INSERT OR REPLACE INTO title_currencies (code, initial_deposit) VALUES (?, ?)");
        return set.Bind(1, code).Bind(2, static_cast<std::int64_t>(initialDeposit)).Run();
    });
}

bool Title::SetTreatmentVariants(const std::vector<TreatmentVariant>& variants) {
    return ConfigurationChange([&](sqlite3* db) {
        // The new list replaces the old one as a whole, in the same transaction as these deletes.
        // An empty list leaves the title without variants.
        if (sqlite3_exec(db, "DELETE FROM title_variants; DELETE FROM title_variant_variables;", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            return false;
        std::int64_t ordinal = 0;
        for (const auto& variant : variants) {
            Statement add(db, "INSERT OR REPLACE INTO title_variants (variant, ordinal) VALUES (?, ?)");
            // Ordinals follow the list's order: the first variant gets 0, the second 1.
            if (!add.Bind(1, variant.Id).Bind(2, ordinal++).Run()) return false;
            for (const auto& variable : variant.Variables) {
                Statement set(db,
                              "INSERT OR REPLACE INTO title_variant_variables (variant, name, value) VALUES (?, ?, ?)");
                if (!set.Bind(1, variant.Id).Bind(2, variable.Name).Bind(3, variable.Value).Run()) return false;
            }
        }
        return true;
    });
}

bool Title::SetPlayerProfile(const std::string& playFabId, const std::string& displayName,
                                  const std::string& avatarUrl) {
    return ConfigurationChange([&](sqlite3* db) {
        Statement set(db,
                      "INSERT OR REPLACE INTO player_profiles (playfab_id, display_name, avatar_url) VALUES (?, ?, ?)");
        return set.Bind(1, playFabId).Bind(2, displayName).Bind(3, avatarUrl).Run();
    });
}

bool Title::SetPlayerCountry(const std::string& playFabId, const std::string& country) {
    return ConfigurationChange([&](sqlite3* db) {
        Statement set(db, "INSERT OR REPLACE INTO player_countries (playfab_id, country) VALUES (?, ?)");
        return set.Bind(1, playFabId).Bind(2, country).Run();
    });
}

bool Title::SetPlayerTags(const std::string& playFabId, const std::vector<std::string>& tags) {
    return ConfigurationChange([&](sqlite3* db) {
        // The given tags replace the player's earlier ones; an empty list removes them all.
        Statement clear(db, "DELETE FROM player_tags WHERE playfab_id = ?");
        if (!clear.Bind(1, playFabId).Run()) return false;
        for (const auto& tag : tags) {
            // OR IGNORE keeps a tag listed twice from failing the whole change.
            Statement add(db, "INSERT OR IGNORE INTO player_tags (playfab_id, tag) VALUES (?, ?)");
            if (!add.Bind(1, playFabId).Bind(2, tag).Run()) return false;
        }
        return true;
    });
}

}  // namespace Server
