/*
 * Turns two JSON texts, the client's configuration and the title's seed, into one immutable set of
 * tables and keeps the latest good set for the whole process. Current is the entry for readers: it
 * compares file stamps, then a hash of the texts, and calls Parse only for texts it has not tried.
 * Parse runs one parser per subject, and a single exception rejects the whole set, so readers
 * never see half of a new content. The lookups on the tables are plain linear searches over the
 * parsed rows.
 */
#include "server/title/TitleTables.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/codec/Md5.h"
#include "base/time/DateTime.h"
#include "server/title/ChestRewardsTables.h"
#include "server/title/RewardsTables.h"
#include "server/title/ContentReading.h"
#include "server/title/ProgressionTables.h"
#include "server/title/ShopWheelTables.h"
#include "server/title/SkillshotTables.h"
#include "server/title/UpsellingTables.h"
#include "server/title/TitleStorage.h"

namespace Server {

namespace {

using nlohmann::json;

using Content::Member;
using Content::Value;
using Content::ValueOr;

// Flattens the catalogue: the configuration groups items under a type with one slot, and here each
// item becomes a row that carries its type and slotId itself. Upgrade steps and conversion rates
// go into lists keyed by type, and the starter rules come from the seed.
void ParseInventory(const json& config, const json& seed, InventoryTable& table) {
    const std::string where = "Core/config PlayFabInventoryConfig.inventory";
    const json& inventory = Member(Member(config, "PlayFabInventoryConfig", "Core/config"), "inventory",
                                   "Core/config PlayFabInventoryConfig");
    for (const json& type : Member(inventory, "typeItems", where)) {
        const auto typeName = Value<std::string>(type, "type", where + ".typeItems");
        const int slotId = Value<int>(type, "slotId", where + ".typeItems");
        for (const json& item : Member(type, "items", where + ".typeItems")) {
            CatalogueItem row;
            row.itemId = Value<std::string>(item, "itemId", where + ".items");
            row.type = typeName;
            row.slotId = slotId;
            row.upgradeType = Value<std::string>(item, "upgradeType", where + ".items");
            // From here on the fields are optional. An item that leaves them out has no rarity or
            // tags, counts 0 arena chests, is enabled and is not limited to explicit drops.
            row.rarity = ValueOr<std::string>(item, "rarity", "");
            row.tags = ValueOr<std::vector<std::string>>(item, "tags", {});
            row.arenaChests = ValueOr<int>(item, "arenaChests", 0);
            row.enabled = ValueOr<bool>(item, "enabled", true);
            row.explicitDropOnly = ValueOr<bool>(item, "explicitDropOnly", false);
            table.items.push_back(std::move(row));
        }
    }
    // The steps keep the order of the configuration, and nothing here sorts or checks them.
    for (const json& upgrade : Member(inventory, "typesUpgradeData", where)) {
        UpgradeTable row{Value<std::string>(upgrade, "type", where + ".typesUpgradeData"), {}};
        for (const json& step : Member(upgrade, "upgradeData", where + ".typesUpgradeData"))
            row.steps.push_back({Value<std::int64_t>(step, "itemsNeeded", where + ".upgradeData"),
                                 Value<std::int64_t>(step, "softCurrencyNeeded", where + ".upgradeData")});
        table.upgrades.push_back(std::move(row));
    }
    for (const json& conversion : Member(inventory, "typesConversionData", where))
        table.conversions.emplace_back(Value<std::string>(conversion, "type", where + ".typesConversionData"),
                                       Value<std::int64_t>(conversion, "scConversion", where + ".typesConversionData"));

    // What a new account receives is the title's own choice, so this part is read from the seed
    // and not from the client's configuration.
    const json& starters = Member(seed, "inventory", "Title/TitleSeed");
    table.starterTag = Value<std::string>(starters, "starterTag", "Title/TitleSeed inventory");
    table.starterCopies = Value<std::int64_t>(starters, "starterCopies", "Title/TitleSeed inventory");
    table.starterSets = Value<std::vector<std::string>>(starters, "starterSets", "Title/TitleSeed inventory");
    table.equippedSet = Value<std::string>(starters, "equippedSet", "Title/TitleSeed inventory");
    // An account must start with at least one copy of a starter, and the set it wears must be
    // among the sets it is given. Both are checked here so that a wrong seed fails at loading and
    // not at a player's first login.
    if (table.starterCopies < 1) throw std::runtime_error("Title/TitleSeed inventory.starterCopies must be at least 1");
    if (std::find(table.starterSets.begin(), table.starterSets.end(), table.equippedSet) == table.starterSets.end())
        throw std::runtime_error("Title/TitleSeed inventory.equippedSet is none of its starterSets");
}

// The client has no node of the wallet: it reads "currencyConfig" from the application data the
// title answers, so the ratio is the title's own number.
void ParseWallet(const json& seed, WalletTable& table) {
    const json& wallet = Member(seed, "wallet", "Title/TitleSeed");
    const json& currency = Member(wallet, "currencyConfig", "Title/TitleSeed wallet");
    table.hardCurrencyToSoftExchangeRatio =
        Value<std::int64_t>(currency, "hardCurrencyToSoftExchangeRatio", "Title/TitleSeed wallet.currencyConfig");
    // A ratio of zero or less would make hard currency worth nothing or a negative amount of soft
    // currency.
    if (table.hardCurrencyToSoftExchangeRatio < 1)
        throw std::runtime_error("Title/TitleSeed wallet.currencyConfig.hardCurrencyToSoftExchangeRatio must be at least 1");
    // Zero is a valid starting amount; only a negative one is refused. The order of the entries is
    // kept, and a code that appears twice gives two entries.
    for (const json& entry : Member(wallet, "newAccount", "Title/TitleSeed wallet")) {
        const auto amount = Value<std::int64_t>(entry, "amount", "Title/TitleSeed wallet.newAccount");
        if (amount < 0) throw std::runtime_error("Title/TitleSeed wallet.newAccount holds a negative amount");
        table.newAccount.emplace_back(Value<std::string>(entry, "code", "Title/TitleSeed wallet.newAccount"), amount);
    }
    table.allowAddUserVirtualCurrency = Value<bool>(wallet, "allowAddUserVirtualCurrency", "Title/TitleSeed wallet");
}

// Everything about matchmaking comes from the seed. The numbers are taken as they stand, apart
// from the shape of the trophies list and the numbering of the venues.
void ParseMatchmaking(const json& seed, MatchmakingTable& table) {
    const std::string where = "Title/TitleSeed matchmaking";
    const json& node = Member(seed, "matchmaking", "Title/TitleSeed");
    table.queue = Value<std::string>(node, "queue", where);
    for (const json& venue : Member(node, "venues", where)) {
        const std::string at = where + ".venues";
        VenueRow row;
        row.venueId = Value<int>(venue, "venueId", at);
        row.requiredTrophies = Value<int>(venue, "requiredTrophies", at);
        row.maxTrophies = Value<int>(venue, "maxTrophies", at);
        row.tokensPerPlace = Value<std::vector<int>>(venue, "tokensPerPlace", at);
        row.guildWinTokens = Value<int>(venue, "guildWinTokens", at);
        row.entryFee = Value<int>(venue, "entryFee", at);
        row.winCurrencyPrize = Value<std::vector<std::int64_t>>(venue, "winCurrencyPrize", at);
        row.maxWaitTime = Value<int>(venue, "maxWaitTime", at);
        row.resultPollIntervals = Value<std::vector<int>>(venue, "resultPollIntervals", at);
        const auto trophies = Value<std::vector<int>>(venue, "trophies", at);
        // The seed writes both changes as one list, so [30, -20] gives winTrophies 30 and
        // lossTrophies -20. The size is checked before the two elements are read.
        if (trophies.size() != 2) throw std::runtime_error(at + ".trophies must be [win, loss]");
        row.winTrophies = trophies[0];
        row.lossTrophies = trophies[1];
        // The number of rows stored so far is the id the next one must have: with two venues
        // stored, only id 2 passes. This keeps a venue's id equal to its index in the vector, so a
        // gap, a repeat or a swap in the seed is refused.
        if (row.venueId != static_cast<int>(table.venues.size()))
            throw std::runtime_error(at + " must be numbered 0, 1, 2, ... in order");
        table.venues.push_back(std::move(row));
    }
    const json& bounds = Member(node, "reportBounds", where);
    table.reportBounds.maxPins = Value<int>(bounds, "maxPins", where + ".reportBounds");
    table.reportBounds.maxOthers = Value<int>(bounds, "maxOthers", where + ".reportBounds");
    table.reportBounds.maxStrikesPlusSpares = Value<int>(bounds, "maxStrikesPlusSpares", where + ".reportBounds");
    table.minMatchSeconds = Value<int>(node, "minMatchSeconds", where);
    table.botTrophySpread = Value<int>(node, "botTrophySpread", where);
    table.botNames = Value<std::vector<std::string>>(node, "botNames", where);
    table.botAvatars = Value<int>(node, "botAvatars", where);
    table.ticketMatchSeconds = Value<int>(node, "ticketMatchSeconds", where);
    table.pollSpacingSeconds = Value<int>(node, "pollSpacingSeconds", where);
    table.debugTrophiesBound = Value<int>(node, "debugTrophiesBound", where);
}

// The tiers, bands and rewards are the client's node (both sides read one table); the clock and
// group size of the leagues are the title's own. Without the node the title runs no league.
void ParseLeague(const json& config, const json& seed, LeagueTable& table) {
    const std::string where = "Title/TitleSeed league";
    const json& clock = Member(seed, "league", "Title/TitleSeed");
    // A tick is 100 nanoseconds, so a second is 10,000,000 ticks. An origin of 86,400 Unix seconds
    // lies 864,000,000,000 ticks after the epoch.
    table.originTicks =
        Halvoran::DateTime::UnixEpochTicks + Value<std::int64_t>(clock, "originUnixSeconds", where) * 10'000'000;
    table.leagueDays = Value<int>(clock, "leagueDays", where);
    table.groupSize = Value<int>(clock, "groupSize", where);
    table.hoursInterval = Value<double>(clock, "hoursInterval", where);
    // A season of no days or a group of no players is refused. These checks come before the search
    // for the client's node, so the seed must be right even when no league runs.
    if (table.leagueDays < 1 || table.groupSize < 1)
        throw std::runtime_error(where + ".leagueDays and .groupSize must be at least 1");
    const auto node = config.find("PlayFabLeagueConfig");
    // Leaves tiers, ranges and rewards empty, which the lookups below answer with 0 or null.
    if (node == config.end()) return;
    const std::string at = "Core/config PlayFabLeagueConfig.leagueConfig";
    const json& league = Member(*node, "leagueConfig", "Core/config PlayFabLeagueConfig");
    for (const json& tier : Member(league, "Tiers", at))
        table.tiers.push_back({Value<int>(tier, "Id", at + ".Tiers"), ValueOr<std::string>(tier, "LocaleKey", ""),
                               Value<float>(tier, "CardsBonus", at + ".Tiers")});
    for (const json& range : Member(league, "PromotionRanges", at))
        table.promotionRanges.push_back({Value<int>(range, "FromPos", at + ".PromotionRanges"),
                                         Value<int>(range, "ToPos", at + ".PromotionRanges"),
                                         Value<std::int64_t>(range, "MinPoints", at + ".PromotionRanges"),
                                         Value<int>(range, "TierChange", at + ".PromotionRanges")});
    // Each band pairs a range of finishing positions with one reward. Overlaps and gaps are not
    // checked: RewardAt takes the first band that fits, so the order in the configuration matters.
    for (const json& band : Member(league, "Rewards", at)) {
        const json& reward = Member(band, "Reward", at + ".Rewards");
        table.rewards.push_back({Value<int>(band, "StartPos", at + ".Rewards"), Value<int>(band, "EndPos", at + ".Rewards"),
                                 {Value<std::string>(reward, "rewardType", at + ".Rewards.Reward"),
                                  Value<std::string>(reward, "name", at + ".Rewards.Reward"),
                                  Value<std::int64_t>(reward, "count", at + ".Rewards.Reward")}});
        if (table.rewards.back().reward.count < 1) throw std::runtime_error(at + ".Rewards holds a count below 1");
    }
    // A node that is present must name at least one tier; only a missing node stands for a title
    // without leagues.
    if (table.tiers.empty()) throw std::runtime_error(at + ".Tiers is empty");
}

// The avatar ids are the client's "AvatarsConfig" (its available entries) when the content has
// the node; the seed names them for a content that has none.
void ParseProfile(const json& config, const json& seed, ProfileTable& table) {
    const std::string where = "Title/TitleSeed profile";
    const json& profile = Member(seed, "profile", "Title/TitleSeed");
    table.defaultCountry = Value<std::string>(profile, "defaultCountry", where);
    table.minNameLength = Value<int>(profile, "minNameLength", where);
    table.maxNameLength = Value<int>(profile, "maxNameLength", where);
    table.profileCallsPerMinute = Value<int>(profile, "profileCallsPerMinute", where);
    table.statistics = Value<std::vector<std::string>>(profile, "statistics", where);
    const auto avatars = config.find("AvatarsConfig");
    // An avatar without "IsAvailable" counts as available. Once the node has an "avatars" member
    // the seed's list is not consulted, even if every entry turns out to be unavailable. Ids are
    // numbers in both sources and are stored as text.
    if (avatars != config.end() && avatars->is_object() && avatars->contains("avatars")) {
        for (const json& avatar : Member(*avatars, "avatars", "Core/config AvatarsConfig"))
            if (ValueOr<bool>(avatar, "IsAvailable", true))
                table.avatarIds.push_back(std::to_string(Value<int>(avatar, "ID", "Core/config AvatarsConfig.avatars")));
    } else {
        for (const int id : Value<std::vector<int>>(profile, "avatarIds", where)) table.avatarIds.push_back(std::to_string(id));
    }
    // Equal lengths are allowed, so a minimum and maximum of 5 would demand names of exactly five.
    // A minimum of 3 with a maximum of 2 is refused, since no name could satisfy it.
    if (table.minNameLength < 1 || table.maxNameLength < table.minNameLength || table.profileCallsPerMinute < 1)
        throw std::runtime_error(where + " holds a name length or call limit out of range");
}

// Returns the multiplier of the first entry named "currencyBonus". A missing node, list, entry or
// number gives 1, which leaves a prize as it is when multiplied.
float PremiumCurrencyBonus(const json& config) {
    // The pass's node comes with the battle pass; until then no win is premium.
    const auto pass = config.find("PlayFabBattlePassConfig");
    if (pass == config.end() || !pass->is_object()) return 1.0f;
    const auto bonuses = pass->find("bonusMultipliers");
    if (bonuses == pass->end() || !bonuses->is_array()) return 1.0f;
    for (const json& bonus : *bonuses)
        if (ValueOr<std::string>(bonus, "bonusName", "") == "currencyBonus")
            return ValueOr<float>(bonus, "bonusMultiplier", 1.0f);
    return 1.0f;
}

// The zero character marks where one text ends, so moving characters from one text to the other
// changes the hash: "ab" with "c" and "a" with "bc" would otherwise look the same. It serves to
// recognise a content already seen.
std::string HashOf(const std::string& configText, const std::string& seedText) {
    const std::string both = configText + '\0' + seedText;
    return Halvoran::Codec::Md5Hex(
        std::span(reinterpret_cast<const std::uint8_t*>(both.data()), both.size()));
}

// The mutex guards every field. The pointer to the tables is never null, because it starts with an
// empty set. A reload replaces the pointer and not the object, so a caller that still holds the
// old set can finish with it.
struct Loaded {
    std::mutex mutex;
    TitleTables::ContentSource source;
    TitleTables::ContentStamp stamp;
    std::shared_ptr<const TitleTables> tables = std::make_shared<TitleTables>();
    // The hash of the content last tried, good or not, so a broken content is reported once.
    std::string triedHash;
    // The stamps the texts last read were taken under: while they stand the texts are not read.
    std::optional<std::string> readStamp;
};

// Both paths' stamps in one token; nothing unless the source can stamp each of them.
std::optional<std::string> StampOf(const TitleTables::ContentStamp& stamp) {
    if (!stamp) return std::nullopt;
    const auto config = stamp(TitleTables::ConfigPath);
    const auto seed = stamp(TitleTables::SeedPath);
    // A single unstamped text makes the whole token unusable, because a change in that text could
    // not be noticed.
    if (!config || !seed) return std::nullopt;
    return *config + '\0' + *seed;
}

Loaded& LoadedTables() {
    static Loaded loaded;
    return loaded;
}

}  // namespace

// The pointer leads into this table's own vector, so it is good only while the caller keeps the
// tables alive. If an id occurs twice, the first row answers.
const CatalogueItem* InventoryTable::Item(std::string_view itemId) const {
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.itemId == itemId; });
    return found == items.end() ? nullptr : &*found;
}

// An unknown type answers a shared empty list. It has to be static, since the method returns a
// reference.
const std::vector<UpgradeStep>& InventoryTable::Upgrades(std::string_view upgradeType) const {
    static const std::vector<UpgradeStep> none;
    for (const auto& table : upgrades)
        if (table.type == upgradeType) return table.steps;
    return none;
}

// No value means that the type has no rate at all, which a caller can tell apart from a rate of 0.
std::optional<std::int64_t> InventoryTable::Conversion(std::string_view upgradeType) const {
    for (const auto& [type, rate] : conversions)
        if (type == upgradeType) return rate;
    return std::nullopt;
}

// One more than the highest slotId, not the number of different slots: items in slots 0, 1 and 3
// give 4. An array of this size can be indexed by any item's slotId. Without items the answer is
// 0.
int InventoryTable::SlotCount() const {
    int count = 0;
    for (const auto& item : items) count = std::max(count, item.slotId + 1);
    return count;
}

// Picks at most one starter for each item type, the first in catalogue order. If two items of one
// type both carry the tag, the later one is skipped, so reordering the catalogue can change what a
// new account gets. The pointers stay good as long as the tables do.
std::vector<const CatalogueItem*> InventoryTable::Starters() const {
    std::vector<const CatalogueItem*> starters;
    std::vector<std::string> types;
    for (const auto& item : items) {
        // The catalogue marks a starter with the tag; an older catalogue named it by its upgrade type.
        const bool tagged = std::find(item.tags.begin(), item.tags.end(), starterTag) != item.tags.end();
        if (!tagged && item.upgradeType != starterTag) continue;
        if (std::find(types.begin(), types.end(), item.type) != types.end()) continue;
        types.push_back(item.type);
        starters.push_back(&item);
    }
    return starters;
}

// A tier that is not in the table earns no bonus, which also covers a title without leagues.
float LeagueTable::CardsBonus(int tierId) const {
    for (const auto& tier : tiers)
        if (tier.id == tierId) return tier.cardsBonus;
    return 0.0f;
}

// Both ends belong to the band: one from 4 to 10 rewards positions 4 and 10. A position outside
// all bands answers null, meaning no reward.
const LeagueRewardBand* LeagueTable::RewardAt(int position) const {
    for (const auto& band : rewards)
        if (band.startPos <= position && position <= band.endPos) return &band;
    return nullptr;
}

// The search starts from the first tier's id and not from 0; otherwise tiers numbered 1 to 5 would
// give 0. Only an empty table answers 0. The tiers may stand in any order.
int LeagueTable::LowestTier() const {
    int lowest = tiers.empty() ? 0 : tiers.front().id;
    for (const auto& tier : tiers) lowest = std::min(lowest, tier.id);
    return lowest;
}

// Works like LowestTier with the comparison reversed, so with no tiers both answer 0.
int LeagueTable::HighestTier() const {
    int highest = tiers.empty() ? 0 : tiers.front().id;
    for (const auto& tier : tiers) highest = std::max(highest, tier.id);
    return highest;
}

// Builds the object in the shape of the seed's "currencyConfig", from the number that was parsed
// and checked.
nlohmann::json TitleTables::CurrencyConfig() const {
    return nlohmann::json{{"hardCurrencyToSoftExchangeRatio", wallet.hardCurrencyToSoftExchangeRatio}};
}

// Works only on its arguments and a local set of tables, so a failure leaves the tables in use
// untouched. It throws std::runtime_error for content it rejects.
TitleTables TitleTables::Parse(const std::string& configText, const std::string& seedText) {
    // With exceptions switched off, the parser marks bad text as discarded instead of throwing.
    // Broken JSON and JSON that is not an object therefore end in the same error.
    const json config = json::parse(configText, nullptr, false);
    if (config.is_discarded() || !config.is_object()) throw std::runtime_error("Core/config is not a JSON object");
    const json seed = json::parse(seedText, nullptr, false);
    if (seed.is_discarded() || !seed.is_object()) throw std::runtime_error("Title/TitleSeed is not a JSON object");
    TitleTables tables;
    tables.hash = HashOf(configText, seedText);
    // Exceptions of the JSON library are rethrown with a common prefix. The parsers' own runtime
    // errors are of another type and pass through unchanged, with the place in the content they
    // name.
    try {
        ParseWallet(seed, tables.wallet);
        ParseInventory(config, seed, tables.inventory);
        ParseMatchmaking(seed, tables.matchmaking);
        ParseProgressionTables(config, seed, tables);
        ParseChestRewardsTables(config, seed, tables);
        ParseRewardsTables(config, seed, tables);
        ParseShopWheelTables(config, seed, tables);
        ParseSpecialOffersTables(config, tables);
        ParseSkillshotTable(config, seed, tables.skillshot);
        ParseUpsellingTable(config, tables);
        ParseStoreTable(config, seed, tables);
        ParseSocialIncentives(config, tables.socialIncentives);
        tables.premiumCurrencyBonus = PremiumCurrencyBonus(config);
        ParseLeague(config, seed, tables.league);
        ParseProfile(config, seed, tables.profile);
        // Both levels are optional: without "debug" an empty object stands in for it, and the flag
        // is then false.
        tables.debugFunctionsByDefault = ValueOr<bool>(ValueOr<json>(seed, "debug", json::object()), "debugFunctions", false);
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("the title's content is malformed: ") + error.what());
    }
    return tables;
}

// Forgets everything learned from the previous source, tables included. Until the new source gives
// readable content, Current answers an empty set and not the tables of the old source. Nothing is
// read here; that waits for the next call of Current.
void TitleTables::SetContentSource(ContentSource source, ContentStamp stamp) {
    Loaded& loaded = LoadedTables();
    std::lock_guard lock(loaded.mutex);
    loaded.source = std::move(source);
    loaded.stamp = std::move(stamp);
    loaded.triedHash.clear();
    loaded.readStamp.reset();
    loaded.tables = std::make_shared<TitleTables>();
}

void TitleTables::SetContentFolder(const std::filesystem::path& folder) {
    // The paths are the title's own two constants, never a caller's text.
    const auto fileOf = [folder](std::string_view path) { return folder / (std::string(path) + ".json"); };
    // Both functions hold their own copy of the folder, so they outlive the argument. A path "a/b"
    // is read from "a/b.json" under that folder.
    SetContentSource(
        [fileOf](std::string_view path) -> std::optional<std::string> {
            // Opened in binary mode so that the bytes, and with them the hash, are not altered by
            // line-ending translation.
            std::ifstream file(fileOf(path), std::ios::binary);
            if (!file) return std::nullopt;
            std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (file.bad()) return std::nullopt;
            return text;
        },
        [fileOf](std::string_view path) { return FileStamp(fileOf(path)); });
}

std::optional<std::string> TitleTables::FileStamp(const std::filesystem::path& file) {
    // A file system keeps its times in ticks (a few milliseconds, two seconds on some), so a
    // rewrite of the same length within the tick of the last write keeps both: a file written
    // less than the widest tick ago has no stamp yet and is read on every call until it settles.
    constexpr auto Settled = std::chrono::seconds(3);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    const auto age = std::filesystem::file_time_type::clock::now() - written;
    // A write time in the future gives a negative age and so no stamp either; such a file is read
    // on each call until the clock has passed it by three seconds.
    if (age < Settled) return std::nullopt;
    // The path is part of the stamp: a source moved to another folder reads its files afresh.
    return file.string() + '\0' + std::to_string(size) + '\0' + std::to_string(written.time_since_epoch().count());
}

// Checks for changed content on every call, from the cheapest test to the dearest: stamps, then
// reading and hashing, then parsing. The lock is held throughout, so concurrent callers wait for
// one reload instead of each doing their own. A caller that needs consistent numbers should keep
// the returned pointer for its whole task, since the next call may answer a newer set.
std::shared_ptr<const TitleTables> TitleTables::Current() {
    Loaded& loaded = LoadedTables();
    std::lock_guard lock(loaded.mutex);
    if (!loaded.source) return loaded.tables;
    // Stamped before reading: a text that changes while it is read moves the next stamp, and the
    // hash below keeps a stamp that moved on the same text from parsing it again.
    const auto stamp = StampOf(loaded.stamp);
    // A missing stamp must not count as a match: readStamp is also empty after a read without a
    // stamp, and the two would compare equal.
    if (stamp && stamp == loaded.readStamp) return loaded.tables;
    const auto config = loaded.source(ConfigPath);
    const auto seed = loaded.source(SeedPath);
    // A resource folder without the title's content (a test's own folder) serves empty tables;
    // only content that is there and wrong is worth an error line.
    if (!config || !seed) return loaded.tables;
    // Stored only after both texts were read, so a file that was missing for a moment is looked
    // for again on the next call.
    loaded.readStamp = stamp;
    const std::string hash = HashOf(*config, *seed);
    // The first comparison covers a return to the content in use, the second a content that failed
    // before. With A loaded and B broken, going back to A parses nothing, and B is not reported
    // again while it is the last one tried.
    if (hash == loaded.tables->hash || hash == loaded.triedHash) return loaded.tables;
    // Recorded before parsing, so that it also stands when Parse throws.
    loaded.triedHash = hash;
    try {
        // The pointer is assigned only once Parse has returned, so after an exception it still
        // leads to the earlier tables.
        loaded.tables = std::make_shared<TitleTables>(Parse(*config, *seed));
    } catch (const std::exception& error) {
        TitleStorage::State().LogError(std::string("Title: ") + error.what() + "; the title keeps its last tables.");
    }
    return loaded.tables;
}

}  // namespace Server
