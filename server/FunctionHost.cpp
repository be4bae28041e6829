/*
 * Runs named handlers as store transactions and turns each outcome into result text or an error.
 * Execute copies the handler out of the registry, goes through its checks from maintenance to
 * parameter shape, then takes the player's mutex, opens a transaction and calls the handler. Only
 * a result that keeps its changes is committed; every other way out rolls back as the transaction
 * object is destroyed. The registry and the map of player locks have separate mutexes, and neither
 * is held while a handler runs.
 */
#include "server/FunctionHost.h"

#include <exception>
#include <optional>
#include <utility>

namespace Server {

namespace {

constexpr std::size_t LockSweepThreshold = 256;

FunctionError StorageFailure() {
    return MakeFunctionError(503, "ServiceUnavailable", ErrorCodes::ServiceUnavailable, "ServiceUnavailable",
                             "The title's storage failed.");
}

FunctionError InvalidParameter(std::string message) {
    return MakeFunctionError(400, "BadRequest", ErrorCodes::InvalidParams, "InvalidParams", std::move(message));
}

std::optional<FunctionError> MaintenanceError(MaintenanceMode mode) {
    switch (mode) {
        case MaintenanceMode::Off:
            return std::nullopt;
        case MaintenanceMode::ApiRequestsDisabled:
            return MakeFunctionError(400, "BadRequest", ErrorCodes::APIRequestsDisabledForTitle,
                                     "APIRequestsDisabledForTitle", "The API is disabled for this title.");
        case MaintenanceMode::NotAuthorizedByTitle:
            return MakeFunctionError(403, "Forbidden", ErrorCodes::NotAuthorizedByTitle, "NotAuthorizedByTitle",
                                     "The title does not authorize this player.");
    }
    // Reached only by a value that is none of the enumerators, which then counts as no
    // maintenance.
    return std::nullopt;
}

// Rolls the call's transaction back unless it was committed, whatever way the call ends.
class CallTransaction {
public:
    // If BeginTransaction throws, the object was never constructed, so its destructor does not run
    // and nothing is rolled back.
    explicit CallTransaction(ITitleStore& store) : store_(store) { store_.BeginTransaction(); }
    ~CallTransaction() {
        if (!finished_) store_.RollbackTransaction();
    }
    CallTransaction(const CallTransaction&) = delete;
    CallTransaction& operator=(const CallTransaction&) = delete;

    void Commit() {
        store_.CommitTransaction();
        // Set only after the commit returned: a commit that throws leaves this false, and the
        // destructor rolls back.
        finished_ = true;
    }

private:
    ITitleStore& store_;
    bool finished_ = false;
};

}  // namespace

FunctionError MakeFunctionError(int httpCode, std::string httpStatus, int code, std::string name, std::string message) {
    FunctionError error;
    error.HttpCode = httpCode;
    error.HttpStatus = std::move(httpStatus);
    error.Code = code;
    error.Name = std::move(name);
    error.Message = std::move(message);
    return error;
}

FunctionHost::FunctionHost(std::size_t maxParameterBytes) : maxParameterBytes_(maxParameterBytes) {}

void FunctionHost::Register(std::string name, FunctionHandler handler, FunctionOptions options) {
    std::lock_guard lock(registryMutex_);
    functions_[std::move(name)] = Entry{std::move(handler), options};
}

Halvoran::ScopedSubscription FunctionHost::RegisterScoped(std::string name, FunctionHandler handler,
                                                          FunctionOptions options) {
    std::optional<Entry> previous;
    {
        std::lock_guard lock(registryMutex_);
        // The name is passed as an lvalue, so the map copies it and the closure below can still
        // take it.
        auto [entry, added] = functions_.try_emplace(name);
        if (!added) previous = std::move(entry->second);
        entry->second = Entry{std::move(handler), options};
    }
    // Each subscription puts back exactly what it found, so overlapping ones for the same name
    // must end in reverse order of their creation.
    return Halvoran::ScopedSubscription([this, name = std::move(name), previous = std::move(previous)]() mutable {
        std::lock_guard lock(registryMutex_);
        if (previous)
            functions_[name] = std::move(*previous);
        else
            functions_.erase(name);
    });
}

bool FunctionHost::IsRegistered(std::string_view name) const {
    std::lock_guard lock(registryMutex_);
    return functions_.find(name) != functions_.end();
}

// The map holds weak pointers and the running calls hold the strong ones, so a mutex lives as long
// as some call uses or waits for it. Looking up and creating happen under playersMutex_, which
// gives two simultaneous calls of a player the same mutex.
std::shared_ptr<std::mutex> FunctionHost::PlayerLock(const std::string& playerId) {
    std::lock_guard lock(playersMutex_);
    // Locks of players with no call running are dropped now and then, so the map stays small.
    if (playerLocks_.size() > LockSweepThreshold)
        std::erase_if(playerLocks_, [](const auto& entry) { return entry.second.expired(); });
    auto& slot = playerLocks_[playerId];
    auto mutex = slot.lock();
    if (!mutex) {
        mutex = std::make_shared<std::mutex>();
        slot = mutex;
    }
    return mutex;
}

ExecuteOutcome FunctionHost::Execute(ITitleStore& store, const std::string& playerId, const std::string& functionName,
                                     const std::string& parameterJson) {
    // A copy, so the handler runs without registryMutex_ and stays valid if the name is registered
    // anew or removed meanwhile.
    std::optional<Entry> entry;
    {
        std::lock_guard lock(registryMutex_);
        if (auto found = functions_.find(functionName); found != functions_.end()) entry = found->second;
    }
    try {
        // Maintenance is checked first, so during it an unknown function or a missing login also
        // gets the maintenance error.
        if (!entry || !entry->Options.AnswersDuringMaintenance) {
            if (auto error = MaintenanceError(store.Maintenance())) return *error;
        }
    } catch (const TitleStoreError&) {
        return StorageFailure();
    }
    if (playerId.empty())
        return MakeFunctionError(401, "Unauthorized", ErrorCodes::NotAuthenticated, "NotAuthenticated",
                                 "Must be logged in to call this method");
    if (!entry)
        return MakeFunctionError(400, "BadRequest", ErrorCodes::CloudScriptFunctionNotFound,
                                 "CloudScriptFunctionNotFound", "The title has no function '" + functionName + "'.");
    if (parameterJson.size() > maxParameterBytes_)
        return MakeFunctionError(400, "BadRequest", ErrorCodes::CloudScriptFunctionParameterTooLarge,
                                 "CloudScriptFunctionParameterTooLarge",
                                 "The function parameter is larger than " + std::to_string(maxParameterBytes_) +
                                     " bytes.");

    nlohmann::json parameter = nlohmann::json::object();
    if (!parameterJson.empty()) {
        // With exceptions switched off, malformed text yields a discarded value instead of a
        // throw.
        parameter = nlohmann::json::parse(parameterJson, nullptr, false);
        if (parameter.is_discarded()) return InvalidParameter("The function parameter is not JSON.");
        // The text null counts as an empty object, while [1] or 5 is refused by the next check.
        if (parameter.is_null()) parameter = nlohmann::json::object();
        if (!parameter.is_object()) return InvalidParameter("The function parameter must be a JSON object.");
    }

    const auto playerLock = PlayerLock(playerId);
    // Held until the transaction below has ended, so the player's next call sees its changes
    // either kept or undone. The mutex is not recursive: a handler must not call Execute for the
    // same player.
    std::lock_guard serialized(*playerLock);
    try {
        CallTransaction transaction(store);
        if (!store.AccountExists(playerId))
            return MakeFunctionError(401, "Unauthorized", ErrorCodes::NotAuthenticated, "NotAuthenticated",
                                     "Must be logged in to call this method");
        // FunctionCall holds only references, so a handler must not keep it beyond its return.
        const FunctionResult result = entry->Handler(FunctionCall{store, playerId, functionName, parameter});
        if (result.IsError()) return result.GetError();
        // Written before the commit because dump throws on strings that are not valid UTF-8; the
        // call then fails with its changes rolled back.
        std::string text = result.Result().dump();
        // A refusal skips the commit, yet its text is returned just like an answer's.
        if (result.Keeps()) transaction.Commit();
        return text;
    } catch (const TitleStoreError&) {
        // TitleStoreError derives from std::exception, so its handler has to come first; a failed
        // begin or commit also ends here.
        return StorageFailure();
    } catch (const std::exception&) {
        // What went wrong stays on the server: an answer never carries internals.
        return MakeFunctionError(500, "InternalServerError", ErrorCodes::CloudScriptFunctionError,
                                 "CloudScriptFunctionError", "The function '" + functionName + "' failed.");
    } catch (...) {
        // Catches thrown values that do not derive from std::exception, so they become the same
        // error.
        return MakeFunctionError(500, "InternalServerError", ErrorCodes::CloudScriptFunctionError,
                                 "CloudScriptFunctionError", "The function '" + functionName + "' failed.");
    }
}

}  // namespace Server
