/*
 * Reads the special offers from the config, flattens their groups into one list and finds them by
 * id or by picture. Each offer is checked on its own as it is read, and ids are compared once the
 * whole list is there. The table is filled in place, so a throw leaves the offers read so far in
 * it.
 */
#include "server/title/SpecialOffersTables.h"

#include <algorithm>
#include <stdexcept>

#include "server/title/ContentReading.h"
#include "server/title/TitleTables.h"

namespace Server {

namespace {

using nlohmann::json;
using Content::Member;
using Content::Value;
using Content::ValueOr;

// Picture names become part of the title's addresses and of the client's file names.
bool IsPlainName(const std::string& name) {
    // Spelled-out ranges keep the test independent of the locale. A dot or a slash fails, so
    // "offer.png" is refused and "offer_1" passes.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

SpecialOfferRow Offer(const json& node, const std::string& where) {
    SpecialOfferRow row;
    row.offerId = Value<std::string>(node, "OfferId", where);
    // The id joins the path as soon as it is known, so later errors say which offer they concern.
    const std::string at = where + "." + row.offerId;
    row.storeId = Value<std::string>(node, "StoreId", at);
    row.pictureUrl = ValueOr<std::string>(node, "PictureUrl", "");
    row.buyLimit = Value<int>(node, "BuyLimit", at);
    row.price = Value<int>(node, "Price", at);
    const json& timeLimit = Member(node, "TimeLimit", at);
    row.trigger = ValueOr<std::string>(timeLimit, "Trigger", "");
    row.durationHours = Value<double>(timeLimit, "DurationHours", at + ".TimeLimit");
    if (row.offerId.empty() || row.storeId.empty()) throw std::runtime_error(at + " needs an OfferId and a StoreId");
    // An offer may go without a picture; only a name that is given has to be plain.
    if (!row.pictureUrl.empty() && !IsPlainName(row.pictureUrl))
        throw std::runtime_error(at + ".PictureUrl must be letters, digits, '_' and '-'");
    // A run of no length would end as it starts; a limit below 1 could never be bought.
    if (row.durationHours <= 0 || row.buyLimit < 1) throw std::runtime_error(at + " needs a duration and a BuyLimit");
    for (const json& reward : Member(node, "Rewards", at)) {
        TableReward entry{Value<std::string>(reward, "rewardType", at + ".Rewards"),
                          Value<std::string>(reward, "name", at + ".Rewards"),
                          Value<std::int64_t>(reward, "count", at + ".Rewards")};
        // A name is required here for every reward type, "Item" included, unlike in the shop's
        // deal slots.
        if (entry.count <= 0 || entry.name.empty()) throw std::runtime_error(at + " holds a reward of no count or name");
        row.rewards.push_back(std::move(entry));
    }
    return row;
}

}  // namespace

const SpecialOfferRow* SpecialOffersTable::Offer(std::string_view offerId) const {
    const auto found = std::find_if(offers.begin(), offers.end(), [&](const auto& row) { return row.offerId == offerId; });
    return found == offers.end() ? nullptr : &*found;
}

const SpecialOfferRow* SpecialOffersTable::OfferWithPicture(std::string_view pictureUrl) const {
    // Offers without a picture store an empty string, so without this guard an empty request would
    // match the first of them.
    if (pictureUrl.empty()) return nullptr;
    // Pictures are not checked for duplicates: if two offers share one, the earlier in the list is
    // returned.
    const auto found =
        std::find_if(offers.begin(), offers.end(), [&](const auto& row) { return row.pictureUrl == pictureUrl; });
    return found == offers.end() ? nullptr : &*found;
}

void ParseSpecialOffersTables(const json& config, TitleTables& tables) {
    const auto node = config.find("PlayFaSpecialOffersConfig");
    if (node == config.end()) return;
    const std::string where = "Core/config PlayFaSpecialOffersConfig.specialOffersConfig";
    const json& offers = Member(*node, "specialOffersConfig", "Core/config PlayFaSpecialOffersConfig");
    SpecialOffersTable& table = tables.specialOffers;
    // An absent minimum becomes 3 games; the table is written only once the node is found.
    table.minimumGamesToSeeOffer = ValueOr<int>(offers, "MinumumGamesToSeeOffer", 3);
    // The groups are not kept: offers stand in the order of the groups, then in the order within
    // each.
    for (const json& group : Member(offers, "OffersGroups", where))
        for (const json& offer : Member(group, "Offers", where + ".OffersGroups"))
            table.offers.push_back(Offer(offer, where + ".OffersGroups.Offers"));
    // Compares each offer with those before it, across groups too. Offer() returns the first
    // match, so a second offer with the same id could never be reached by it.
    for (std::size_t i = 0; i < table.offers.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (table.offers[i].offerId == table.offers[j].offerId)
                throw std::runtime_error(where + " holds " + table.offers[i].offerId + " twice");
}

}  // namespace Server
