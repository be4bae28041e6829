/*
 * Keeps balances in the title's store and lets Add and Charge change them by reading, checking and
 * then writing. Both start from Balance, so a player without a stored balance starts from the
 * new-account amount. Charge also writes the profile record, after the balance.
 */
#include "server/economy/Wallet.h"

#include <nlohmann/json.hpp>

#include "server/economy/PlayerRecords.h"
#include "server/title/TitleTables.h"

namespace Server::Economy {

namespace {

std::int64_t NewAccountAmount(ITitleStore& store, std::string_view code) {
    for (const auto& [name, amount] : store.Tables()->wallet.newAccount)
        if (name == code) return amount;
    return 0;
}

// The profile's statistic of what the player spent of the currency; none for other codes.
const char* SpentKey(std::string_view code) {
    if (code == SoftCurrency) return "spentSoft";
    if (code == HardCurrency) return "spentHard";
    return nullptr;
}

}  // namespace

std::int64_t Wallet::Balance(ITitleStore& store, const std::string& playerId, std::string_view code) {
    const std::string name(code);
    // A stored 0 is returned as 0: only a missing balance falls through to the new-account amount,
    // so spending everything does not bring that amount back.
    if (const auto stored = store.GetBalance(playerId, name)) return *stored;
    return NewAccountAmount(store, code);
}

bool Wallet::Add(ITitleStore& store, const std::string& playerId, std::string_view code, std::int64_t amount) {
    if (amount <= 0) return false;
    std::int64_t balance = 0;
    // The sum is checked before anything is written, so an overflow leaves the stored balance as
    // it was.
    if (__builtin_add_overflow(Balance(store, playerId, code), amount, &balance)) return false;
    store.SetBalance(playerId, std::string(code), balance);
    return true;
}

bool Wallet::Charge(ITitleStore& store, const std::string& playerId, std::string_view code, std::int64_t amount) {
    const std::int64_t balance = Balance(store, playerId, code);
    if (amount <= 0 || amount > balance) return false;
    // This also stores a balance that was only implied: with a new-account amount of 500 and
    // nothing stored, a charge of 200 writes 300.
    store.SetBalance(playerId, std::string(code), balance - amount);
    if (const char* key = SpentKey(code)) {
        // The whole profile is loaded and saved again, so its other fields survive the change of
        // one statistic. A missing statistic counts from 0.
        nlohmann::json profile = LoadRecord(store, playerId, ProfileRecordKey);
        const std::int64_t spent = profile.value(key, std::int64_t{0});
        std::int64_t total = 0;
        // A statistic that would pass 64 bits stays at the top: the charge itself is sound.
        if (__builtin_add_overflow(spent, amount, &total)) total = INT64_MAX;
        profile[key] = total;
        SaveRecord(store, playerId, ProfileRecordKey, profile);
    }
    return true;
}

void Wallet::FillNewAccount(ITitleStore& store, const std::string& playerId) {
    // The test is for a stored balance, not for a positive one, so running this again does not
    // refill a currency spent down to 0.
    for (const auto& [code, amount] : store.Tables()->wallet.newAccount)
        if (!store.GetBalance(playerId, code)) store.SetBalance(playerId, code, amount);
}

}  // namespace Server::Economy
