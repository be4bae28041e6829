#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/title/ProgressionTables.h"

namespace Server {

struct TitleTables;

// One offer of the client's catalogue as the title runs it.
struct SpecialOfferRow {
    std::string offerId;
    std::string storeId;
    // The name of its picture, served at the title's picture address.
    std::string pictureUrl;
    // What starts a run: SpecialOffersTable::MatchesTrigger or ArenaTrigger; another starts none.
    std::string trigger;
    double durationHours = 0;
    // Purchases a run allows (at least 1).
    int buyLimit = 1;
    // Cents.
    int price = 0;
    std::vector<TableReward> rewards;
};

// The special offers ("PlayFaSpecialOffersConfig", the client's node).
struct SpecialOffersTable {
    // Starts once, when the player's reported matches reach minimumGamesToSeeOffer.
    static constexpr std::string_view MatchesTrigger = "MatchesPlayed";
    // Starts whenever the player reaches a venue above every one he had before.
    static constexpr std::string_view ArenaTrigger = "ArenaUnlocked";

    std::vector<SpecialOfferRow> offers;
    int minimumGamesToSeeOffer = 0;

    // Null for an id the catalogue does not hold.
    const SpecialOfferRow* Offer(std::string_view offerId) const;
    // Null for a picture no offer shows.
    const SpecialOfferRow* OfferWithPicture(std::string_view pictureUrl) const;
};

// Reads the node into the tables; an absent node leaves the table empty, one that is there and
// wrong throws std::runtime_error naming what is wrong.
void ParseSpecialOffersTables(const nlohmann::json& config, TitleTables& tables);

}  // namespace Server
