#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/InventoryUserData.h"

namespace App {

// What the backend modules hold at one moment, read through their
// interfaces, so that the driver can print it and what a step changed in it.
struct BackendModulesState {
    // Whether each module is running at all.
    bool currency = false;
    bool inventory = false;
    bool matchmaking = false;

    // By code; none before the login brought the wallet.
    std::optional<std::map<std::string, std::int64_t>> wallet;
    std::int64_t softCurrency = 0;
    std::int64_t hardCurrency = 0;
    // None before "currencyConfig".
    std::optional<std::int32_t> exchangeRatio;

    // Null before the user data came.
    std::optional<std::vector<Halvoran::GameBackend::OwnedItemData>> ownedItems;
    std::map<std::string, std::vector<std::string>> sets;
    std::string equippedSet;

    std::size_t venues = 0;
    // None without venues.
    std::optional<int> currentVenue;
    int trophies = 0;
    // The venue of the match the title has on record; none without one.
    std::optional<int> matchVenue;

    // The trophy road's steps claimed; none without the module.
    std::optional<std::vector<bool>> roadClaims;
    // The pass: level, experience, tokens, premium; none without the module.
    struct Pass {
        int level = 0;
        int experience = 0;
        int tokens = 0;
        bool premium = false;
        bool operator==(const Pass&) const = default;
    };
    std::optional<Pass> pass;
    // The player's league and group standing; none without the module.
    struct League {
        int leagueId = 0;
        int userLeagueId = 0;
        int position = 0;
        int tier = 0;
        bool endToShow = false;
        bool operator==(const League&) const = default;
    };
    std::optional<League> league;
    // The display name and avatar; none without the module.
    std::optional<std::string> userName;
    std::optional<std::string> userAvatar;

    // From the modules registered in Core.
    static BackendModulesState Read();

    // One line per module: "Currency: ...", "Inventory: ...", "Matchmaking: ...".
    std::vector<std::string> Describe() const;
    // What differs from before, as "SC 500 -> 1000" parts; empty when nothing did.
    std::vector<std::string> ChangesSince(const BackendModulesState& before) const;
};

}  // namespace App
