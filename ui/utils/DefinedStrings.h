/*
 * Holds string views fixed at compile time, with no mutable state and no required order of calls.
 * Each view points at a literal, so it stays valid for the whole run and can be used even while
 * other statics are being initialized. The few functions of DefinedStrings compare a text with
 * these same constants, so changing the value of a rarity or an item type also changes what they
 * accept. The resource paths and statistics keys are plain data that no function here checks.
 */
#pragma once

#include <string_view>

namespace Halvoran::UI::Utils {

// The string vocabulary of data keys, currencies, rewards, modes, items, messages, ad placements
// and windows that many screens and services share. Comparisons are exact and case-sensitive.
struct DefinedStrings {
    static constexpr std::string_view DataPointContainerKey = "DataPoint";
    static constexpr std::string_view DefaultLoginControllerKey = "gameService";
    static constexpr std::string_view gameServicesDataPointAlias = "GameServices";
    // Casing matters: "true" and "True" both compare unequal to this value, so text in another
    // casing has to be converted before it is compared.
    static constexpr std::string_view trueValue = "TRUE";
    static constexpr std::string_view falseValue = "FALSE";
    static constexpr std::string_view storeKey = "store";
    // The two currencies have two spellings each in this list: "SC" goes with "coins" and "HC"
    // with "gems". They are not interchangeable; comparing "coins" with softCurrencyKey gives
    // false.
    static constexpr std::string_view softCurrencyKey = "SC";
    static constexpr std::string_view hardCurrencyKey = "HC";
    static constexpr std::string_view realMoneyKey = "RM";
    static constexpr std::string_view trophiesKey = "Trophies";
    static constexpr std::string_view energyCurrencyKey = "energy";
    // Differs from vipChestSourceName, "VIP", by case alone, so swapping the two constants
    // compiles but makes comparisons fail.
    static constexpr std::string_view vipCurrencyKey = "vip";
    static constexpr std::string_view softCurrencyKeyLocalized = "coins";
    static constexpr std::string_view hardCurrencyKeyLocalized = "gems";
    // In .NET notation this asks for grouped digits without decimals: 1234567 becomes 1,234,567 in
    // an English culture.
    static constexpr std::string_view numberFormat = "N0";
    // Starts with a no-break space, which keeps the sprite tag on the same line as the amount
    // written before it. Append it directly, without another space. In UTF-8 that space takes two
    // bytes, so size() gives 12 for 11 characters.
    static constexpr std::string_view SOFT_CURRENCY_SPRITE_KEY = "\u00A0<sprite=0>";
    static constexpr std::string_view HARD_CURRENCY_SPRITE_KEY = "\u00A0<sprite=1>";
    static constexpr std::string_view TROPHY_CURRENCY_SPRITE_KEY = "\u00A0<sprite=2>";
    static constexpr std::string_view BattlePassCurrencyBonus = "currencyBonus";
    // The underscore is part of the prefix, so the rest follows directly: "emote_" and "wave" give
    // "emote_wave". Build a std::string from the view first, or append the view with +=, since
    // adding a string_view to a std::string with + does not compile before C++26.
    static constexpr std::string_view emoteRewardPrefix = "emote_";
    static constexpr std::string_view consumableRewardPrefix = "consumable_";
    // Unlike the two prefixes above it has no underscore at the end, so appending 2 gives "tier2",
    // not "tier_2".
    static constexpr std::string_view consumableTierPrefix = "tier";
    static constexpr std::string_view mysteryReward = "mysteryReward";
    static constexpr std::string_view extraGoldReward = "extraGold";
    static constexpr std::string_view luckyWheelToken = "LuckyWheelToken";
    static constexpr std::string_view DEFAULT_CONSUMABLE_NAME = "Default";
    static constexpr std::string_view vipChestSourceName = "VIP";
    static constexpr std::string_view customOfferSourceName = "CustomOffer";
    static constexpr std::string_view message = "message";
    static constexpr std::string_view reward = "reward";
    static constexpr std::string_view clubBadge = "clubBadge";
    static constexpr std::string_view arenaChest = "chest";
    static constexpr std::string_view chestReward = "chestReward";
    // This name and "Support" below are separate from the ad placements "victory_chest" and
    // "support_chest". Changing the case does not turn one into the other, so pick the constant
    // that fits the use.
    static constexpr std::string_view victoryChest = "Victory";
    static constexpr std::string_view supportChest = "Support";
    static constexpr std::string_view tutorialModeName = "Tutorial";
    static constexpr std::string_view standardModeName = "StandardMode";
    static constexpr std::string_view friendlyBattleModeName = "FriendlyBattle";
    // The mode is "Skillshot", the ad placement "skillshot" and the window key "SkillshotWindow";
    // under exact comparison these are three different values.
    static constexpr std::string_view skillshotModeName = "Skillshot";
    static constexpr std::string_view initialLoading = "initialLoading";
    static constexpr std::string_view gameplayStartLoading = "gameplayStartLoading";
    static constexpr std::string_view gameplayEndLoading = "gameplayEndLoading";
    // Not the same as standardModeName, whose value is "StandardMode".
    static constexpr std::string_view AI_STANDARD_TYPE = "Standard";
    static constexpr std::string_view MISSION_TYPE_DAILY = "daily";
    static constexpr std::string_view MISSION_TYPE_SEASONAL = "seasonal";
    static constexpr std::string_view RATER_VARIANT_SAFE = "SAFE";
    static constexpr std::string_view RATER_VARIANT_UNSAFE = "UNSAFE";
    static constexpr std::string_view doublePostfix = "Double";
    static constexpr std::string_view comingSoon = "comingSoon";
    // Stands beside the rarities but is not one of them: IsTextRarity("starter") is false, and
    // GetRandomSetFromRarity gives it 0 like any unknown text.
    static constexpr std::string_view starter = "starter";
    static constexpr std::string_view common = "common";
    static constexpr std::string_view rare = "rare";
    static constexpr std::string_view epic = "epic";
    static constexpr std::string_view legendary = "legendary";
    // IsTextItemType rejects this value, although it accepts the shoes, hat and glove below.
    static constexpr std::string_view characterName = "character";
    static constexpr std::string_view shoesName = "shoes";
    static constexpr std::string_view hatName = "hat";
    static constexpr std::string_view gloveName = "glove";
    // The three controller names are not item types. IsTextItemType accepts "heavy_ball" but
    // returns false for "DefaultHeavy_Ball_Controller".
    static constexpr std::string_view heavyBallControllerName = "DefaultHeavy_Ball_Controller";
    static constexpr std::string_view accurateBallControllerName = "DefaultAccurate_Ball_Controller";
    static constexpr std::string_view fastBallControllerName = "DefaultFast_Ball_Controller";
    static constexpr std::string_view heavyBallName = "heavy_ball";
    static constexpr std::string_view accurateBallName = "accurate_ball";
    static constexpr std::string_view fastBallName = "fast_ball";
    static constexpr std::string_view setName = "set";
    static constexpr std::string_view foodName = "Food";
    static constexpr std::string_view outfitName = "Outfit";
    static constexpr std::string_view GOLDEN_SET_NAME = "vortex";
    // The component and icon suffixes differ in the case of one letter. A name ending in
    // "_premium" therefore fails a check for this suffix, and the two cannot stand in for each
    // other.
    static constexpr std::string_view GOLDEN_COMPONENT_SUFFIX = "_Premium";
    static constexpr std::string_view GOLDEN_ICON_SUFFIX = "_premium";
    static constexpr std::string_view DEFAULT_SET_NAME = "default_1";
    static constexpr std::string_view premiumPass = "bowling_premium_pass";
    // Also the beginning of "clan_invitation" below, so a test by prefix would take an invitation
    // for a clan message; compare the whole text.
    static constexpr std::string_view messageTypeClan = "clan";
    static constexpr std::string_view messageTypeSimple = "simple";
    static constexpr std::string_view messageTypeSystem = "system";
    // Has the same value as the constant reward above, so the text alone does not show which of
    // the two was meant.
    static constexpr std::string_view messageTypeReward = "reward";
    static constexpr std::string_view messageTypeClubInvite = "clan_invitation";
    static constexpr std::string_view interstitialGameEndPlacement = "game_end";
    static constexpr std::string_view speedupChestPlacement = "speedup_chest";
    static constexpr std::string_view doubleChestPlacement = "double_chest";
    static constexpr std::string_view freeEnergyVieoPlacement = "free_energy";
    static constexpr std::string_view vipPointsForVideoPlacemnet = "vip_points";
    static constexpr std::string_view freeComponentVideoPlacement = "free_component";
    static constexpr std::string_view freeGemsVideoPlacement = "free_gems";
    static constexpr std::string_view luckyWheelSpinPlacement = "lucky_wheel";
    static constexpr std::string_view victoryChestPlacement = "victory_chest";
    static constexpr std::string_view supportChestPlacement = "support_chest";
    static constexpr std::string_view freeCoinsPlacement = "free_coins";
    static constexpr std::string_view freeRewardsPlacement = "free_rewards";
    static constexpr std::string_view mysteryRewardPlacement = "mystery_reward";
    static constexpr std::string_view doubleCoinsPlacement = "double_coins";
    static constexpr std::string_view progressRoadLevelUpPlacement = "pr_levelup";
    static constexpr std::string_view restoreProgressRoadTokensPlacement = "pr_restore_tokens";
    static constexpr std::string_view changeMissionPlacement = "change_mission";
    static constexpr std::string_view skillshotPlacement = "skillshot";
    static constexpr std::string_view refreshComponentsVideoPlacement = "refresh_components";
    static constexpr std::string_view dailyDealPlacement = "daily_deal";
    // UIService::GetWindow and ShowWindow take a string_view, so a window key can be passed to
    // them without building a std::string.
    static constexpr std::string_view shopWindowKey = "ShopWindow";
    static constexpr std::string_view inventoryWindowKey = "InventoryWindow";
    static constexpr std::string_view mainWindowKey = "MainWindow";
    static constexpr std::string_view eventsWindowKey = "EventsWindow";
    static constexpr std::string_view clubsWindowKey = "ClubsWindow";
    static constexpr std::string_view arenaSelectWindowKey = "ArenaSelectWindow";
    static constexpr std::string_view skillshotWindowKey = "SkillshotWindow";
    static constexpr std::string_view specialEventWindowKey = "SpecialEventWindow";
    static constexpr std::string_view luckyWheelWindowKey = "LuckyWheelWindow";
    static constexpr std::string_view playToUnlockPanelKey = "playToUnlockPanel";
    // Also a prefix of "backgroundClaim", so the two are told apart by full comparison.
    static constexpr std::string_view background = "background";
    static constexpr std::string_view backgroundClaim = "backgroundClaim";
    static constexpr std::string_view specialEventIcon = "specialEventIcon";
    // The numbers run from 0 to 6 for coins but stop at 5 for gems. Code that builds such a name
    // from an index has to limit it separately for each: "coins_6" is listed here, "gems_6" is
    // not.
    static constexpr std::string_view coins_0 = "coins_0";
    static constexpr std::string_view coins_1 = "coins_1";
    static constexpr std::string_view coins_2 = "coins_2";
    static constexpr std::string_view coins_3 = "coins_3";
    static constexpr std::string_view coins_4 = "coins_4";
    static constexpr std::string_view coins_5 = "coins_5";
    static constexpr std::string_view coins_6 = "coins_6";
    static constexpr std::string_view gems_0 = "gems_0";
    static constexpr std::string_view gems_1 = "gems_1";
    static constexpr std::string_view gems_2 = "gems_2";
    static constexpr std::string_view gems_3 = "gems_3";
    static constexpr std::string_view gems_4 = "gems_4";
    static constexpr std::string_view gems_5 = "gems_5";
    // One of "common", "rare", "epic", "legendary".
    static bool IsTextRarity(std::string_view text);
    // True for exactly "set"; "Set" and "set_1" are false. A set is not an item type either, so
    // IsTextItemType("set") is false and callers that accept both have to ask both.
    static bool IsTextSet(std::string_view text);
    // One of the ball, glove, hat and shoes item types.
    static bool IsTextItemType(std::string_view text);
    // "common" 0, "rare" 1, "epic" 2, "legendary" 3, anything else 0.
    static int GetRandomSetFromRarity(std::string_view rarity);
};

// Resource paths shared by screens.
struct DefinedPaths {
    // Contains a folder, separated by a forward slash, and no file extension; the other paths here
    // are bare names.
    static constexpr std::string_view ITEMS_RENDERER_CONTROLLER_PATH = "Controllers/ItemsRendererController";
    static constexpr std::string_view BALLS_SHARED_PATH = "Balls";
    static constexpr std::string_view FONT_NOTO_REGULAR_PATH = "Font_NotoRegular";
    static constexpr std::string_view FONT_SC_JP_PATH = "Font_ScJp";
    static constexpr std::string_view FONT_KR_PATH = "Font_Kr";
    static constexpr std::string_view FONT_GULZAR_PATH = "Font_Gulzar";
    static constexpr std::string_view FONT_KANIT_PATH = "Font_Kanit";
};

// Keys of the player's statistics.
struct DefinedUniqueKeys {
    // The value is the key, and it does not follow from the constant's name: total pins are found
    // under "pinsHit" and perfect throws under "perfects". Renaming a constant is harmless to
    // lookups, while editing its value makes them ask for a different statistic.
    static constexpr std::string_view STATS_UNIQUE_TOTAL_PINS = "pinsHit";
    static constexpr std::string_view STATS_UNIQUE_TOTAL_STRIKES = "strikes";
    static constexpr std::string_view STATS_UNIQUE_TOTAL_SPARES = "spares";
    static constexpr std::string_view STATS_UNIQUE_TOTAL_SPLITS = "splits";
    static constexpr std::string_view STATS_UNIQUE_TOTAL_PERFECT_THROWS = "perfects";
};

}  // namespace Halvoran::UI::Utils
