/*
 * Steers the local title and writes its configuration, working on the one TitleState under its
 * mutex. The controls change what Send reads for later calls: Send journals a call, takes a
 * waiting fault and the delay, and gives the answer to Queue with the current generation. The
 * methods that write to the database go through ConfigurationChange, which wraps each in one
 * transaction and reports failure as false.
 */
#include "platform/playfab/LocalTitle.h"

#include <filesystem>
#include <functional>

#include "platform/engine/Runtime.h"
#include "platform/playfab/LocalTitleStorage.h"
#include "platform/playfab/LocalTitleSwitches.h"
#include "platform/playfab/PlayFabSettings.h"

namespace PlayFab {

using namespace LocalTitleStorage;

void LocalTitle::FailNext(std::string_view call, PlayFabError error, int count) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    auto& queue = state.faults[std::string(call)];
    for (int i = 0; i < count; ++i) queue.push_back(error);
}

void LocalTitle::SetDelay(std::string_view call, int pumps) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.delays[std::string(call)] = pumps < 0 ? 0 : pumps;
}

std::vector<std::string> LocalTitle::Calls() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.journal;
}

void LocalTitle::ClearCalls() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.journal.clear();
}

std::size_t LocalTitle::AnswersInFlight() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.inFlight;
}

// One lock spans all the steps, so no other holder of it sees the new generation together with old
// sessions or download addresses.
void LocalTitle::Restart() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.generation;
    state.inFlight = 0;
    state.ForgetAllSessions();
    state.downloads.clear();
    state.Close();
}

void LocalTitle::Reset() {
    // Restart takes the mutex itself and must finish before the block below locks it. Rows written
    // by the configuration methods are not deleted here.
    Restart();
    {
        TitleState& state = State();
        std::lock_guard lock(state.mutex);
        state.faults.clear();
        state.delays.clear();
        state.journal.clear();
    }
    // The switches are controls as the faults are; they take the title's lock themselves.
    LocalTitleSwitches::Reset();
}

std::string LocalTitle::DatabasePath() {
    // Worked out anew on each call from the folder and title id of that moment. A title id of AB12
    // gives a file named AB12.db inside FolderName.
    return (std::filesystem::path(Engine::Runtime::PersistentDataPath()) / std::string(FolderName) /
            (PlayFabSettings::TitleId() + ".db"))
        .string();
}

namespace {

// One change of the title's configuration, as its own transaction.
template <typename Body>
bool ConfigurationChange(Body body) {
    TitleState& state = State();
    // Held until the body is done, so a body must not call a method that locks the state again.
    std::lock_guard lock(state.mutex);
    sqlite3* db = state.Database();
    if (!db) return false;
    Transaction transaction(db);
    // Each step runs only if the one before succeeded. When the body answers false, Commit is
    // skipped and the transaction's destructor rolls back, still under the lock because the
    // transaction was declared after it.
    return transaction.Began() && body(db) && transaction.Commit();
}

}  // namespace

bool LocalTitle::SetTitleData(const std::string& key, const std::string& value) {
    return ConfigurationChange([&](sqlite3* db) {
        Statement set(db, "INSERT OR REPLACE INTO title_data (key, value) VALUES (?, ?)");
        return set.Bind(1, key).Bind(2, value).Run();
    });
}

bool LocalTitle::SetVirtualCurrency(const std::string& code, std::int32_t initialDeposit) {
    return ConfigurationChange([&](sqlite3* db) {
        Statement set(db, "INSERT OR REPLACE INTO title_currencies (code, initial_deposit) VALUES (?, ?)");
        return set.Bind(1, code).Bind(2, static_cast<std::int64_t>(initialDeposit)).Run();
    });
}

// Replaces the whole set, and an empty list leaves no variants. If an insert fails, the rollback
// brings the former variants back.
bool LocalTitle::SetTreatmentVariants(const std::vector<TreatmentVariant>& variants) {
    return ConfigurationChange([&](sqlite3* db) {
        if (sqlite3_exec(db, "DELETE FROM title_variants; DELETE FROM title_variant_variables;", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            return false;
        std::int64_t ordinal = 0;
        for (const auto& variant : variants) {
            Statement add(db, "INSERT OR REPLACE INTO title_variants (variant, ordinal) VALUES (?, ?)");
            // Numbers the variants in the caller's order: the first gets 0, the second 1.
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

// Name and avatar address are written together, so a caller changing one must pass the other as
// well or it is overwritten.
bool LocalTitle::SetPlayerProfile(const std::string& playFabId, const std::string& displayName,
                                  const std::string& avatarUrl) {
    return ConfigurationChange([&](sqlite3* db) {
        Statement set(db,
                      "INSERT OR REPLACE INTO player_profiles (playfab_id, display_name, avatar_url) VALUES (?, ?, ?)");
        return set.Bind(1, playFabId).Bind(2, displayName).Bind(3, avatarUrl).Run();
    });
}

bool LocalTitle::SetPlayerTags(const std::string& playFabId, const std::vector<std::string>& tags) {
    return ConfigurationChange([&](sqlite3* db) {
        Statement clear(db, "DELETE FROM player_tags WHERE playfab_id = ?");
        if (!clear.Bind(1, playFabId).Run()) return false;
        for (const auto& tag : tags) {
            // OR IGNORE skips a tag that breaks a uniqueness rule of the table instead of failing
            // the whole change.
            Statement add(db, "INSERT OR IGNORE INTO player_tags (playfab_id, tag) VALUES (?, ?)");
            if (!add.Bind(1, playFabId).Bind(2, tag).Run()) return false;
        }
        return true;
    });
}

void LocalTitle::Send(std::string_view call, std::function<void()> answer,
                      std::function<void(const PlayFabError&)> onFault) {
    std::optional<PlayFabError> fault;
    int delay = 0;
    std::uint64_t generation = 0;
    {
        TitleState& state = State();
        std::lock_guard lock(state.mutex);
        state.journal.emplace_back(call);
        // A queue that has run empty stays in the map, so finding the name is not enough.
        if (auto found = state.faults.find(call); found != state.faults.end() && !found->second.empty()) {
            fault = std::move(found->second.front());
            found->second.pop_front();
        }
        if (auto found = state.delays.find(call); found != state.delays.end()) delay = found->second;
        generation = state.generation;
        ++state.inFlight;
    }
    Queue(generation, delay,
          [call = std::string(call), answer = std::move(answer), onFault = std::move(onFault),
           fault = std::move(fault)]() mutable {
              if (!fault) {
                  TitleState& state = State();
                  std::function<std::optional<PlayFabError>(std::string_view)> gate;
                  {
                      std::lock_guard lock(state.mutex);
                      // Copied out so that the gate runs with the mutex free and may take locks of
                      // its own. Reading it at delivery means that a gate set while the answer
                      // waited still counts.
                      gate = state.callGate;
                  }
                  if (gate) fault = gate(call);
              }
              if (!fault) {
                  if (answer) answer();
              } else if (onFault) {
                  onFault(*fault);
              }
          });
}

}  // namespace PlayFab
