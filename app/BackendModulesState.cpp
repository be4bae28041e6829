/*
 * Copies the state of the services registered in Core into plain values, then turns those values
 * into text. Read fills a snapshot module by module, and a service that isn't there leaves its
 * fields at their defaults. Describe renders one snapshot, while ChangesSince is called on the
 * later snapshot with the earlier one as argument. Both use the same small text helpers, so a
 * printed state and a printed change word a thing alike. After Read nothing here asks a service
 * again, so two snapshots stay comparable however the modules move on.
 */
#include "app/BackendModulesState.h"

#include "app/ReportText.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/league/ILeagueService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/records/ClaimedRewards.h"
#include "backend/trophyroad/ITrophyRoadService.h"
#include "backend/userdata/IUserDataService.h"
#include "base/text/Format.h"
#include "framework/Core.h"

namespace App {

namespace {

using Halvoran::GameBackend::ICurrencyService;
using Halvoran::GameBackend::IInventoryService;
using Halvoran::GameBackend::IMatchmakingService;
using Halvoran::GameBackend::OwnedItemData;
using Halvoran::Text::FormatWith;

// Only exactly 1 takes the singular: 1 gives "1 copy", 0 gives "0 copies".
std::string Copies(int amount) { return FormatWith(amount == 1 ? "{0} copy" : "{0} copies", amount); }

std::string DescribeItem(const OwnedItemData& item) {
    return FormatWith("{0} (level {1}, {2})", item.itemId, item.level, Copies(item.amount));
}

// Scans in order, so the first entry wins if an id occurs twice. The result points into the given
// vector and is good only as long as that vector lives unchanged; null means no such item.
const OwnedItemData* FindItem(const std::vector<OwnedItemData>& items, const std::string& itemId) {
    for (const auto& item : items)
        if (item.itemId == itemId) return &item;
    return nullptr;
}

// Lists the zero-based indices of the set flags: {true, false, true} names 0 and 2. An empty list
// and one with no flag set both read "none".
std::string ClaimsText(const std::vector<bool>& claims) {
    std::vector<std::string> claimed;
    for (std::size_t i = 0; i < claims.size(); ++i)
        if (claims[i]) claimed.push_back(std::to_string(i));
    return claimed.empty() ? std::string("none") : JoinNames(claimed);
}

// The last placeholder follows the tokens without a space, because the optional part brings its
// own comma. A pass without premium thus ends cleanly after the number.
std::string PassText(const BackendModulesState::Pass& pass) {
    return FormatWith("level {0}, experience {1}, tokens {2}{3}", pass.level, pass.experience, pass.tokens,
                      pass.premium ? ", premium" : "");
}

std::string LeagueText(const BackendModulesState::League& league) {
    return FormatWith("league {0}, the player's league {1}, position {2}, tier {3}{4}", league.leagueId,
                      league.userLeagueId, league.position, league.tier, league.endToShow ? ", an end to show" : "");
}

// Tests whether a value is present, not whether it is zero, so venue 0 prints as "0" and stays
// distinct from "none".
std::string VenueText(const std::optional<int>& venue) { return venue ? std::to_string(*venue) : std::string("none"); }

// "0 (a, b, c)", a set's items by slot; an empty slot shows as "-".
std::string DescribeSet(const std::string& setId, const std::vector<std::string>& items) {
    std::vector<std::string> slots;
    // The dash holds the place of an empty slot, so the items after it still line up with their
    // slot numbers.
    for (const auto& item : items) slots.push_back(item.empty() ? "-" : item);
    return FormatWith("{0} ({1})", setId, JoinNames(slots));
}

}  // namespace

// Each block stands alone: one module missing doesn't keep the others from being read. The
// optional fields keep "not there" apart from a real zero or an empty list, which the text methods
// rely on.
BackendModulesState BackendModulesState::Read() {
    BackendModulesState state;
    if (const auto currency = Core::GetService<ICurrencyService>()) {
        state.currency = true;
        // The map is created before the copy, so a wallet with no entries still counts as arrived.
        // Without a wallet the field stays none and Describe says so.
        if (const auto& wallet = currency->VirtualCurrencies()) {
            state.wallet.emplace();
            for (const auto& [code, entry] : *wallet) (*state.wallet)[code] = entry.amount;
        }
        // Read outside the wallet check, so both balances are filled whenever the module runs.
        state.softCurrency = currency->SoftCurrency();
        state.hardCurrency = currency->HardCurrency();
        if (const auto& config = currency->CurrencyConfig()) state.exchangeRatio = config->hardCurrencyToSoftExchangeRatio;
    }
    if (const auto inventory = Core::GetService<IInventoryService>()) {
        state.inventory = true;
        if (const auto& data = inventory->InventoryUserData()) {
            state.ownedItems = data->ownedItems;
            // The snapshot's sets are a plain map, so user data without sets leaves it empty
            // instead of none.
            if (data->equippedSets) state.sets = *data->equippedSets;
        }
        state.equippedSet = inventory->GetCurrentEquippedSetId();
    }
    if (const auto matchmaking = Core::GetService<IMatchmakingService>()) {
        state.matchmaking = true;
        state.venues = matchmaking->GetVenueDataList().size();
        // A null venue leaves the field none, which later prints as "none".
        if (const auto* venue = matchmaking->GetCurrentVenue()) state.currentVenue = venue->venueId;
        state.trophies = matchmaking->TotalTrophies();
        // The title clears its record to an empty one, not to none.
        if (const auto& match = matchmaking->MatchmakingUserData().matchInProgressData; match && !match->matchId.empty())
            state.matchVenue = match->matchVenueId;
    }
    if (const auto road = Core::GetService<Halvoran::GameBackend::ITrophyRoadService>())
        state.roadClaims = Halvoran::GameBackend::ClaimedRewards::Flags(road->TrophyRoadUserData().claimedRewards);
    if (const auto pass = Core::GetService<Halvoran::GameBackend::IBattlePassService>()) {
        const auto& user = pass->BattlePassUserData();
        // Filled by position, so these must follow the order of the members in Pass. Level,
        // experience and tokens are all numbers, and a swap would still compile. The league below
        // is filled the same way.
        state.pass = Pass{user.level, user.experience, user.tokens, user.isPremiumActive};
    }
    if (const auto league = Core::GetService<Halvoran::GameBackend::ILeagueService>())
        state.league = League{league->GetCurrentLeagueId(), league->GetUserLeagueId(), league->GetCurrentPosition(),
                              league->GetCurrentLeagueTier(), league->IsLeagueEndToShow()};
    // Name and avatar are set together, so a snapshot from Read has both or neither.
    if (const auto user = Core::GetService<Halvoran::GameBackend::IUserDataService>()) {
        state.userName = user->UserName();
        state.userAvatar = user->UserAvatar();
    }
    return state;
}

// Currency, inventory and matchmaking give a line even when their module is missing; the other
// four are left out then. The result has three to seven lines.
std::vector<std::string> BackendModulesState::Describe() const {
    std::vector<std::string> lines;
    // The module flag is tested first because a missing module also has no wallet, and the two
    // cases get different texts.
    if (!currency) {
        lines.push_back("Currency: no module");
    } else if (!wallet) {
        lines.push_back("Currency: no wallet yet");
    } else {
        std::string text = FormatWith("Currency: SC {0}, HC {1}", softCurrency, hardCurrency);
        // The two main balances were already written from their own fields, so their codes are
        // skipped here. With SC 500, HC 5 and a further code X at 3, the line starts "Currency: SC
        // 500, HC 5, X 3". The map keeps the further codes in sorted order.
        for (const auto& [code, amount] : *wallet)
            if (code != "SC" && code != "HC") text += FormatWith(", {0} {1}", code, amount);
        text += exchangeRatio ? FormatWith("; {0} coins a gem", *exchangeRatio) : std::string("; no exchange ratio yet");
        lines.push_back(std::move(text));
    }
    if (!inventory) {
        lines.push_back("Inventory: no module");
    } else if (!ownedItems) {
        lines.push_back("Inventory: no inventory yet");
    } else {
        std::vector<std::string> items;
        for (const auto& item : *ownedItems) items.push_back(DescribeItem(item));
        std::vector<std::string> setTexts;
        for (const auto& [setId, setItems] : sets) setTexts.push_back(DescribeSet(setId, setItems));
        lines.push_back(FormatWith("Inventory: items {0}; sets {1}; equipped set {2}",
                                   items.empty() ? std::string("none") : JoinNames(items),
                                   setTexts.empty() ? std::string("none") : JoinNames(setTexts),
                                   equippedSet.empty() ? std::string("none") : equippedSet));
    }
    if (!matchmaking)
        lines.push_back("Matchmaking: no module");
    else
        lines.push_back(FormatWith("Matchmaking: {0} venues, current venue {1}, {2} trophies; {3}", venues,
                                   VenueText(currentVenue), trophies,
                                   matchVenue ? FormatWith("a match on record at venue {0}", *matchVenue)
                                              : std::string("no match on record")));
    if (roadClaims) lines.push_back("Trophy road: steps claimed " + ClaimsText(*roadClaims));
    if (pass) lines.push_back("Battle pass: " + PassText(*pass));
    if (league) lines.push_back("League: " + LeagueText(*league));
    if (userName) lines.push_back(FormatWith("User: name {0}, avatar {1}", *userName, userAvatar.value_or("")));
    return lines;
}

// The direction matters: values of the argument stand left of the arrow, values of this snapshot
// right of it.
std::vector<std::string> BackendModulesState::ChangesSince(const BackendModulesState& before) const {
    std::vector<std::string> changes;
    // Adds a part only for unequal values, so callers needn't compare first. Both sides must be
    // printable by FormatWith.
    const auto changed = [&changes](const std::string& what, const auto& from, const auto& to) {
        if (from != to) changes.push_back(FormatWith("{0} {1} -> {2}", what, from, to));
    };
    changed("SC", before.softCurrency, softCurrency);
    changed("HC", before.hardCurrency, hardCurrency);
    // Items are matched by id, not by place in the list, so a mere reordering reports nothing. An
    // item going from level 2 to 3 and from 1 to 4 copies gives two parts.
    if (ownedItems && before.ownedItems) {
        for (const auto& item : *ownedItems) {
            const OwnedItemData* was = FindItem(*before.ownedItems, item.itemId);
            if (!was) {
                changes.push_back("new " + DescribeItem(item));
                // There is no earlier entry to compare with, and the lines below would follow a
                // null pointer.
                continue;
            }
            changed(item.itemId + " level", was->level, item.level);
            changed(item.itemId + " copies", was->amount, item.amount);
        }
        // The loop above sees only items held now, so a second pass from the earlier side is
        // needed to find those that vanished.
        for (const auto& item : *before.ownedItems)
            if (!FindItem(*ownedItems, item.itemId)) changes.push_back(item.itemId + " gone");
    } else if (ownedItems.has_value() != before.ownedItems.has_value()) {
        // Reached only when exactly one snapshot has an inventory; the current side tells which
        // way it went.
        changes.push_back(ownedItems ? "the inventory arrived" : "the inventory went");
    }
    changed("equipped set", before.equippedSet.empty() ? std::string("none") : before.equippedSet,
            equippedSet.empty() ? std::string("none") : equippedSet);
    // Not tied to the inventory check above: when the first sets arrive, each is reported as new.
    for (const auto& [setId, items] : sets) {
        const auto was = before.sets.find(setId);
        if (was == before.sets.end())
            changes.push_back("new set " + DescribeSet(setId, items));
        else if (was->second != items)
            changes.push_back(FormatWith("set {0} -> {1}", DescribeSet(setId, was->second), DescribeSet(setId, items)));
    }
    changed("trophies", before.trophies, trophies);
    // Compared as text, so gaining or losing a venue shows as well, for example "none -> 2".
    changed("current venue", VenueText(before.currentVenue), VenueText(currentVenue));
    changed("match on record at venue", VenueText(before.matchVenue), VenueText(matchVenue));
    // Comparing the texts means only the claimed steps count: {true} and {true, false} both read
    // "0" and are no change.
    if (roadClaims && before.roadClaims) changed("road steps claimed", ClaimsText(*before.roadClaims), ClaimsText(*roadClaims));
    // One differing field prints the whole pass on both sides as a single part.
    if (pass && before.pass && *pass != *before.pass) changes.push_back(FormatWith("pass {0} -> {1}", PassText(*before.pass), PassText(*pass)));
    if (league && before.league && *league != *before.league)
        changes.push_back(FormatWith("{0} -> {1}", LeagueText(*before.league), LeagueText(*league)));
    if (userName && before.userName) changed("name", *before.userName, *userName);
    if (userAvatar && before.userAvatar) changed("avatar", *before.userAvatar, *userAvatar);
    return changes;
}

}  // namespace App
