#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/title/ChestRewardsTables.h"
#include "server/title/RewardsTables.h"
#include "server/title/ProgressionTables.h"
#include "server/title/ShopWheelTables.h"
#include "server/title/SpecialOffersTables.h"
#include "server/title/SkillshotTables.h"
#include "server/title/StoreTables.h"
#include "server/title/UpsellingTables.h"
#include "server/title/SocialIncentivesTable.h"

namespace Server {

// One venue of the title's table: what the client reads of it ("matchmakingData") and the
// trophies the title alone decides.
struct VenueRow {
    int venueId = 0;
    // The venue is reached from requiredTrophies; maxTrophies is the top of its band.
    int requiredTrophies = 0;
    int maxTrophies = 0;
    std::vector<int> tokensPerPlace;
    int guildWinTokens = 0;
    int entryFee = 0;
    // Coins by result, index 0 for the winner.
    std::vector<std::int64_t> winCurrencyPrize;
    int maxWaitTime = 0;
    std::vector<int> resultPollIntervals;
    // Trophies a match moves: [win, loss] (loss negative; the total never goes below 0).
    int winTrophies = 0;
    int lossTrophies = 0;
};

// The bounds of a match report's statistics (each statistic is also at least 0).
struct ReportBounds {
    int maxPins = 0;
    // Strikes, spares, splits and perfect throws, each.
    int maxOthers = 0;
    int maxStrikesPlusSpares = 0;
};

struct MatchmakingTable {
    std::vector<VenueRow> venues;
    // The one queue the title serves.
    std::string queue;
    ReportBounds reportBounds;
    // A report sooner than this after the match was recorded is refused (title clock).
    int minMatchSeconds = 0;
    // A bot's trophies are the caller's plus or minus up to this (never below 0).
    int botTrophySpread = 0;
    std::vector<std::string> botNames;
    // Bots take avatars 0 .. botAvatars - 1.
    int botAvatars = 0;
    // The first poll this long after the ticket finds the ticket's bot.
    int ticketMatchSeconds = 0;
    // Polls closer together than this answer the last status.
    int pollSpacingSeconds = 0;
    // "DebugChangeTrophies" moves at most this far either way.
    int debugTrophiesBound = 0;
};

// One entry of an upgrade table: the price of raising an item to the entry's index.
struct UpgradeStep {
    std::int64_t itemsNeeded = 0;
    std::int64_t softCurrencyNeeded = 0;
};

struct UpgradeTable {
    std::string type;
    std::vector<UpgradeStep> steps;
};

// One item of the catalogue ("PlayFabInventoryConfig"), with what the title needs of it.
struct CatalogueItem {
    std::string itemId;
    std::string type;
    // The slot of the item's type in an equipped set.
    int slotId = 0;
    std::string upgradeType;
    std::string rarity;
    std::vector<std::string> tags;
    int arenaChests = 0;
    bool enabled = true;
    bool explicitDropOnly = false;
};

struct InventoryTable {
    // In catalogue order: types in order, each type's items in order.
    std::vector<CatalogueItem> items;
    std::vector<UpgradeTable> upgrades;
    // upgradeType -> coins for each surplus copy.
    std::vector<std::pair<std::string, std::int64_t>> conversions;
    // The tag that makes an item its type's starter.
    std::string starterTag;
    // Copies of each starter a new player holds.
    std::int64_t starterCopies = 0;
    // The sets a new player has, each holding the starters by slot.
    std::vector<std::string> starterSets;
    std::string equippedSet;

    const CatalogueItem* Item(std::string_view itemId) const;
    // Empty when the type has no table.
    const std::vector<UpgradeStep>& Upgrades(std::string_view upgradeType) const;
    std::optional<std::int64_t> Conversion(std::string_view upgradeType) const;
    // The slot count of a set: one past the highest slot of the catalogue.
    int SlotCount() const;
    // The starter of each type, in catalogue order.
    std::vector<const CatalogueItem*> Starters() const;
};

struct WalletTable {
    // What a new account holds, by currency code, in this order.
    std::vector<std::pair<std::string, std::int64_t>> newAccount;
    // Coins per gem of the exchange (the application data's "currencyConfig" carries it).
    std::int64_t hardCurrencyToSoftExchangeRatio = 0;
    // PlayFab's AddUserVirtualCurrency mints currency: refused unless this is on.
    bool allowAddUserVirtualCurrency = false;
};

struct LeagueTier {
    int id = 0;
    std::string localeKey;
    // The tier's extra share of a chest's item copies.
    float cardsBonus = 0.0f;
};

// Positions fromPos..toPos (0-based, inclusive) move tierChange tiers at a league's end; a
// player of the band below minPoints moves down one instead when the band would not.
struct LeaguePromotionRange {
    int fromPos = 0;
    int toPos = 0;
    std::int64_t minPoints = 0;
    int tierChange = 0;
};

struct LeagueRewardBand {
    int startPos = 0;
    int endPos = 0;
    TableReward reward;
};

// The client's "PlayFabLeagueConfig" and the title's clock of its leagues.
struct LeagueTable {
    std::vector<LeagueTier> tiers;
    std::vector<LeaguePromotionRange> promotionRanges;
    std::vector<LeagueRewardBand> rewards;
    // League n runs leagueDays from origin + n * leagueDays (ticks since 0001-01-01 UTC).
    std::int64_t originTicks = 0;
    int leagueDays = 0;
    int groupSize = 0;
    // Carried to the client in "leagueStatusData", not read by either side.
    double hoursInterval = 0;

    // 0 for a tier the table does not have.
    float CardsBonus(int tierId) const;
    // The first band holding the position; null when none does.
    const LeagueRewardBand* RewardAt(int position) const;
    int LowestTier() const;
    int HighestTier() const;
};

// What the title lets a player show of himself and how others may look him up.
struct ProfileTable {
    // The ids of "AvatarsConfig" (its available entries), as UpdateAvatarUrl's ImageUrl names them.
    std::vector<std::string> avatarIds;
    // The country of an account the title has none for.
    std::string defaultCountry;
    // A display name's length in characters (code points), both inclusive.
    int minNameLength = 0;
    int maxNameLength = 0;
    // "GetPlayerProfile" answers a caller at most this often in any minute.
    int profileCallsPerMinute = 0;
    // The statistics the boards rank by ("Trophies").
    std::vector<std::string> statistics;
};

// The title's tables: the client's nodes of the built-in "Core/config" (the same text the client
// ships, never a patched tree) and the title's own seed "Title/TitleSeed". Handlers read them here,
// never from a request or a client's configuration.
struct TitleTables {
    // Of the two content texts; a change of either reloads the tables.
    std::string hash;

    WalletTable wallet;
    InventoryTable inventory;
    MatchmakingTable matchmaking;
    LeagueTable league;
    ProfileTable profile;
    TrophyRoadTable trophyRoad;
    BattlePassTable battlePass;
    ChestsTable chests;
    AdChestTable adChest;
    MysteryRewardsTable mysteryRewards;
    DailyRewardsTable dailyRewards;
    FreeRewardsTable freeRewards;
    ShopTable shop;
    LuckyWheelTable luckyWheel;
    SpecialOffersTable specialOffers;
    SkillshotTable skillshot;
    UpsellingTable upselling;
    StoreTable store;
    SocialIncentivesTable socialIncentives;
    // Calls a video pays for count toward this many a title day per player (a video cannot be
    // proven), besides each function's own limit; 0 leaves them uncounted.
    int videoCallsPerDay = 0;
    // The battle pass's "currencyBonus" multiplier of a premium pass's win coins (1 without one).
    float premiumCurrencyBonus = 1.0f;
    // Whether the debug functions answer when the title starts (the switch may change it).
    bool debugFunctionsByDefault = false;

    // The application-data record "currencyConfig", whole.
    nlohmann::json CurrencyConfig() const;

    // The texts of the content paths ("Core/config", "Title/TitleSeed"); nothing when absent.
    using ContentSource = std::function<std::optional<std::string>(std::string_view path)>;
    // A token of a content path found without reading its text, which moves whenever the text may
    // have changed (a file's FileStamp); nothing when the source cannot tell.
    using ContentStamp = std::function<std::optional<std::string>(std::string_view path)>;
    static constexpr std::string_view ConfigPath = "Core/config";
    static constexpr std::string_view SeedPath = "Title/TitleSeed";

    // Where the content comes from: the client's built-in resources in the embedded title, a
    // folder for the title server program. Without one the tables are empty. With a stamp the
    // texts are read only when a stamp moved; without one, on every Current.
    static void SetContentSource(ContentSource source, ContentStamp stamp = {});
    // The content of a folder: <folder>/<path>.json, stamped by its files.
    static void SetContentFolder(const std::filesystem::path& folder);
    // The file's path, size and modification time; nothing when it is not a file or was written
    // too lately for its time to tell a later write apart.
    static std::optional<std::string> FileStamp(const std::filesystem::path& file);
    // The tables now: read again when the content's hash changed since the last read. A content
    // that cannot be read keeps the last good tables (and logs the reason once per change).
    static std::shared_ptr<const TitleTables> Current();
    // Tables built from the two texts; throws std::runtime_error naming what is wrong.
    static TitleTables Parse(const std::string& configText, const std::string& seedText);
};

}  // namespace Server
