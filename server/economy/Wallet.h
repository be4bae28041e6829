#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/ITitleStore.h"

namespace Server::Economy {

inline constexpr std::string_view SoftCurrency = "SC";
inline constexpr std::string_view HardCurrency = "HC";

// The player's 64-bit wallet, one balance per currency code, in the title's store. A code the
// player never held reads as the title's new-account amount (0 for any other code).
class Wallet {
public:
    static std::int64_t Balance(ITitleStore& store, const std::string& playerId, std::string_view code);

    // Adds a positive amount; false (nothing changed) when the amount is not positive or the
    // balance would pass 64 bits.
    static bool Add(ITitleStore& store, const std::string& playerId, std::string_view code, std::int64_t amount);

    // Takes a positive amount the player holds and counts it in "PlayerProfileServerData"
    // (`spentSoft` for "SC", `spentHard` for "HC"); false (nothing changed) when the amount is not
    // positive or above the balance.
    static bool Charge(ITitleStore& store, const std::string& playerId, std::string_view code, std::int64_t amount);

    // Writes the new-account amount of every code the player has no balance of yet; what he
    // holds stays as it is.
    static void FillNewAccount(ITitleStore& store, const std::string& playerId);
};

}  // namespace Server::Economy
