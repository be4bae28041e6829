#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct PlayerFileRead;

// A prepared player for the driver's screens (--player FILE): what the embedded title holds of
// him, given to the title at the first start of his account in each run, so that every run
// begins from the same player. JSON, every key optional:
//   {"name": "Veteran", "avatar": "3", "wallet": {"SC": 12000, "HC": 250},
//    "items": [{"itemId": "hat_1", "level": 2, "copies": 14}], "set": ["char_0", "hat_1", ...],
//    "trophies": 850, "matches": {"won": 40, "lost": 21, "draw": 3}}
// An item the player does not own yet becomes his; the set lists the equipped set's item ids by
// slot ("" leaves a slot empty).
struct PlayerFile {
    struct Item {
        std::string itemId;
        int level = 0;
        int copies = 0;
    };
    struct Matches {
        int won = 0;
        int lost = 0;
        int draw = 0;
    };

    std::optional<std::string> name;
    std::optional<std::string> avatar;
    std::map<std::string, std::int64_t> wallet;
    std::vector<Item> items;
    std::optional<std::vector<std::string>> set;
    std::optional<int> trophies;
    std::optional<Matches> matches;

    static PlayerFileRead Parse(const std::string& text);
    static PlayerFileRead Load(const std::string& path);

    // Gives the player to the embedded title: the device's account gets the profile (name and
    // avatar together, a missing one empty) now, and from now on the first start of each account
    // in this process finds the records (the rest of the account as it is). After the engine's
    // root is set; empty, or why the title did not take it.
    std::string SeedEmbeddedTitle() const;
};

// The file's player, or why it cannot be read (one line naming the key at fault).
struct PlayerFileRead {
    std::optional<PlayerFile> player;
    std::string error;
};

}  // namespace App
