/*
 * Turns things that happen in the game into named analytics events, each a name with typed
 * parameters given to SendEvent, which adds the common attributes and serves the destinations.
 * While started it also listens to three services: item gains lead to PartReward, currency gains
 * to RewardCurrency, and received user data to RefreshUserData. The inapp_purchase and
 * offer_interaction events first pass the payment gate. Two methods also report payments straight
 * to the devtodev service. The type chosen for a value matters, because numbers, text, flags and
 * EnumValue are converted differently on the way out.
 */
#include "services/analytics/AnalyticsEventsWrapper.h"

#include <string>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "base/text/Format.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "services/purchases/IProduct.h"
#include "services/purchases/IPurchase.h"

namespace Game {

namespace {

using Parameters = AnalyticsEventsWrapper::Parameters;
using Value = AnalyticsEventsWrapper::ParameterValue;

// Flags built with this are text before they reach SendEvent, so both destinations get the same
// word.
std::string TitleFlag(bool value) { return value ? "True" : "False"; }
// Used by the skillshot events for "premium". The spelling differs from TitleFlag, so swapping the
// two would change the values sent.
std::string UpperFlag(bool value) { return value ? "TRUE" : "FALSE"; }

// The three rewarded video events differ in name only; building their one parameter here keeps the
// key the same.
Parameters RewardedVideo(const std::string& triggerEventName) { return {{"rv_id", Value(triggerEventName)}}; }

}  // namespace

AnalyticsEventsWrapper::AnalyticsEventsWrapper(Environment environment) : environment_(std::move(environment)) {}

AnalyticsEventsWrapper::~AnalyticsEventsWrapper() = default;

// Each service is optional: a missing one means its signal is not followed, while the methods
// below can still be called directly.
void AnalyticsEventsWrapper::OnInitialize() {
    if (environment_.inventoryService)
        subscriptions_.push_back(environment_.inventoryService->OnItemReceivedDetailed().Subscribe(
            [this](const std::string& id, int amount, const std::string& source, int balance, bool isNew) {
                OnItemReceived(id, amount, source, balance, isNew);
            }));
    if (environment_.currencyService)
        subscriptions_.push_back(environment_.currencyService->OnCurrencyChangedDetailed().Subscribe(
            [this](const std::string& key, std::int64_t balance, std::int64_t change, const std::string& source) {
                OnCurrencyChanged(key, balance, change, source);
            }));
    // The received entry itself is ignored. It serves as the moment to compare trophies and tour
    // with what was last sent.
    if (environment_.backendService)
        subscriptions_.push_back(environment_.backendService->UserDataEntryReceived().Subscribe(
            [this](const std::shared_ptr<Halvoran::PropertyTree>&) { RefreshUserData(); }));
}

// The callbacks capture this, so their handles are let go when the service stops.
void AnalyticsEventsWrapper::OnDeinitialize() { subscriptions_.clear(); }

void AnalyticsEventsWrapper::RewardedVideoFinished(const std::string& triggerEventName) {
    SendEvent("rewarded_video", RewardedVideo(triggerEventName));
}

void AnalyticsEventsWrapper::RewardedVideoFailed(const std::string& triggerEventName) {
    SendEvent("rewarded_video_failed", RewardedVideo(triggerEventName));
}

void AnalyticsEventsWrapper::RewardedVideoCancel(const std::string& triggerEventName) {
    SendEvent("rewarded_video_cancel", RewardedVideo(triggerEventName));
}

void AnalyticsEventsWrapper::PurchaseIap(const std::string& iapId, const std::string& inAppPrice,
                                         const std::string& inAppCurrencyISOCode) {
    // The gate sits in this overload, so the one taking an IPurchase is covered for this event as
    // well.
    if (!PaymentEventsAllowed()) return;
    SendEvent("inapp_purchase", Parameters{{"iap_id", Value(iapId)},
                                           {"iap_price", Value(inAppPrice)},
                                           {"iap_currency", Value(inAppCurrencyISOCode)}});
}

void AnalyticsEventsWrapper::SubscriptionTrial(const std::string& itemId) {
    SendEvent("subscription_trial", Parameters{{"item_id", Value(itemId)}});
}

void AnalyticsEventsWrapper::CrossPromo(const std::string& placementId, const std::string& action,
                                        const std::string& applicationId) {
    Parameters parameters{{"placement_id", Value(placementId)}, {"action", Value(action)}};
    // Left out when empty. If it were added anyway, the Firebase path would send it as "-".
    if (!applicationId.empty()) parameters.Set("application_id", Value(applicationId));
    SendEvent("cross_promo", std::move(parameters));
}

void AnalyticsEventsWrapper::Interstitial(const std::string& placementId, const std::string& action) {
    SendEvent("interstitial_video", Parameters{{"action", Value(action)}, {"placement_id", Value(placementId)}});
}

// The step is joined to its scenario, so step 3 of "intro" is sent as "intro_3" and stays distinct
// from step 3 of another scenario.
void AnalyticsEventsWrapper::TutorialSkipped(const std::string& scenarioName, int tutorialStepWhileSkipPressed) {
    SendEvent("tutorial_skipped",
              Parameters{{"scenario", Value(scenarioName)},
                         {"tutorial_step",
                          Value(Halvoran::Text::FormatWith("{0}_{1}", scenarioName, tutorialStepWhileSkipPressed))}});
}

void AnalyticsEventsWrapper::TutorialStep(const std::string& scenarioName, const std::string& suffix, int stepIndex,
                                          const std::optional<TutorialOptionalEventData>& optionalData) {
    // The order is scenario, step, suffix, although the suffix comes before the step in the
    // arguments: "intro", "start" and 3 give "intro_3_start".
    Parameters parameters{
        {"tutorial_step", Value(Halvoran::Text::FormatWith("{0}_{1}_{2}", scenarioName, stepIndex, suffix))}};
    if (optionalData) {
        // Round 0 is a given value and is sent; only an unset optional is skipped. The result has
        // no such marker, so an empty string counts as not given.
        if (optionalData->roundId) parameters.Set("round_id", Value(*optionalData->roundId));
        if (!optionalData->possessionResult.empty()) parameters.Set("result", Value(optionalData->possessionResult));
    }
    SendEvent("tutorial", std::move(parameters));
}

void AnalyticsEventsWrapper::TourUnlock(int arenaId) {
    // Arenas count from 0 in the code and from 1 in the events, so arena 0 is sent as tour 1. The
    // match events below shift tour_id in the same way.
    SendEvent("tour_unlocked", Parameters{{"tour_id", Value(std::int32_t{arenaId + 1})}});
}

void AnalyticsEventsWrapper::GameStart(const GameBasicEventData& data) {
    // Tour and hero level are both raised by one, while the attempt counts go out as they are: the
    // first match ever has attempt_global 0.
    SendEvent("game_start", Parameters{{"tour_id", Value(std::int32_t{data.tour_id + 1})},
                                       {"attempt_global", Value(data.attemptGlobal)},
                                       {"attempt_arena", Value(data.attemptArena)},
                                       {"hero", Value(data.hero)},
                                       {"game_mode", Value(EnumValue{data.gameMode})},
                                       {"hero_level", Value(std::int32_t{data.hero_level + 1})}});
}

void AnalyticsEventsWrapper::GameCompleted(const GameCompletedEventData& data) {
    const GameBasicEventData& basic = data.gameBasicEvent;
    // Unlike game_start, this carries no hero_level. An empty result, as a skillshot run has,
    // reaches Firebase as "-" and devtodev as an empty string.
    SendEvent("game_completed", Parameters{{"tour_id", Value(std::int32_t{basic.tour_id + 1})},
                                           {"attempt_global", Value(basic.attemptGlobal)},
                                           {"attempt_arena", Value(basic.attemptArena)},
                                           {"hero", Value(basic.hero)},
                                           {"game_mode", Value(EnumValue{basic.gameMode})},
                                           {"result", Value(data.result)},
                                           {"points", Value(data.points)},
                                           {"opponent_points", Value(data.opponent_points)},
                                           {"is_ai", Value(TitleFlag(data.isAi))}});
}

void AnalyticsEventsWrapper::RoundCompleted(const RoundCompletedEventData& data) {
    const GameBasicEventData& basic = data.gameBasicEvent;
    // The key "attempt" holds the count for the arena, which the two game events call
    // attempt_arena; the global count is not sent for a round.
    SendEvent("round_completed", Parameters{{"tour_id", Value(std::int32_t{basic.tour_id + 1})},
                                            {"attempt", Value(basic.attemptArena)},
                                            {"hero", Value(basic.hero)},
                                            {"game_mode", Value(EnumValue{basic.gameMode})},
                                            {"points", Value(data.points)},
                                            {"opponent_points", Value(data.opponent_points)},
                                            {"is_ai", Value(TitleFlag(data.isAi))},
                                            {"round_id", Value(data.round_id)}});
}

// The mode comes as text here, not as an EnumValue, so this event's game_mode also reaches
// devtodev.
void AnalyticsEventsWrapper::GameVS(bool isAi, const std::string& opponentId, const std::string& gameMode) {
    SendEvent("game_vs", Parameters{{"is_ai", Value(TitleFlag(isAi))},
                                    {"opponent_id", Value(opponentId)},
                                    {"game_mode", Value(gameMode)}});
}

void AnalyticsEventsWrapper::RoundCompletedWithThrows(const std::map<int, int>& throwsAttempt, bool isTutorial) {
    Parameters parameters{{"tutorial", Value(TitleFlag(isTutorial))}};
    // One parameter per throw number: a map of 1 to 3 and 2 to 1 gives attempts_throw_1 = 3 and
    // attempts_throw_2 = 1. An empty map leaves just the tutorial flag.
    for (const auto& [throwNumber, count] : throwsAttempt)
        parameters.TryAdd("attempts_throw_" + std::to_string(throwNumber), Value(std::int32_t{count}));
    SendEvent("round_completed_throws", std::move(parameters));
}

// The list is empty but present, which is what makes SendEvent add the common attributes.
void AnalyticsEventsWrapper::FirstLaunch() { SendEvent("first_launch", Parameters{}); }

void AnalyticsEventsWrapper::CustomSession(int retentionDay) {
    // Without a screenSize callback both sides are 0, so the event still goes out, with the
    // resolution "0x0".
    const auto [width, height] = environment_.screenSize ? environment_.screenSize() : std::pair<int, int>{0, 0};
    // A screen without width has no ratio; 0 keeps the text a number.
    const float ratio = width != 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
    // Height comes over width: 1080 by 2400 gives "1080x2400" and a ratio of 2.222. The ratio is
    // formatted here, so both destinations get it as text with the same precision.
    SendEvent("custom_session",
              Parameters{{"retention_day", Value(std::int32_t{retentionDay})},
                         {"screen_resolution", Value(Halvoran::Text::FormatWith("{0}x{1}", width, height))},
                         {"screen_ratio", Value(Halvoran::Text::FormatWith("{0:N3}", ratio))}});
}

void AnalyticsEventsWrapper::SkillshotStart(bool isPremiumSkillshot, const std::string& modeName) {
    SendEvent("skillshot_start", Parameters{{"premium", Value(UpperFlag(isPremiumSkillshot))}, {"mode", Value(modeName)}});
}

void AnalyticsEventsWrapper::SkillshotCompleted(bool isPremiumSkillshot, int result, const std::string& modeName) {
    // The result is a number here, while game_completed sends text under the same key.
    SendEvent("skillshot_completed", Parameters{{"premium", Value(UpperFlag(isPremiumSkillshot))},
                                                {"result", Value(std::int32_t{result})},
                                                {"mode", Value(modeName)}});
}

void AnalyticsEventsWrapper::SkillshotReward(bool isPremiumSkillshot, const std::string& modeName,
                                             const std::string& rewardName, int rewardIndex) {
    SendEvent("skillshot_reward", Parameters{{"premium", Value(UpperFlag(isPremiumSkillshot))},
                                             {"reward_name", Value(rewardName)},
                                             {"reward_index", Value(std::int32_t{rewardIndex})},
                                             {"mode", Value(modeName)}});
}

void AnalyticsEventsWrapper::BattlePassLevel(int levelID, const std::string& passType) {
    SendEvent("battle_pass_level", Parameters{{"level_id", Value(std::int32_t{levelID})}, {"pass_type", Value(passType)}});
}

void AnalyticsEventsWrapper::BattlePassCollect(const std::string& type, const std::string& rewardName, int amount,
                                               int levelID, const std::string& passType) {
    SendEvent("battle_pass_reward", Parameters{{"type", Value(type)},
                                               {"name", Value(rewardName)},
                                               {"amount", Value(std::int32_t{amount})},
                                               {"level_id", Value(std::int32_t{levelID})},
                                               {"pass_type", Value(passType)}});
}

void AnalyticsEventsWrapper::BattlePassTokensReceived(int tokensWon, int maxTokens, bool unlockedLevel,
                                                      const std::string& source, int currentLevel) {
    // unlock_pass_lvl is passed as a real bool, not through TitleFlag, so each destination's own
    // conversion decides how it is written.
    SendEvent("battle_pass_tokens_collected", Parameters{{"tokens_won", Value(std::int32_t{tokensWon})},
                                                         {"max_tokens_count", Value(std::int32_t{maxTokens})},
                                                         {"unlock_pass_lvl", Value(unlockedLevel)},
                                                         {"source", Value(source)},
                                                         {"level_id", Value(std::int32_t{currentLevel})}});
}

void AnalyticsEventsWrapper::ChestOpenEvent(const std::string& boxName) {
    SendEvent("box_open", Parameters{{"box_id", Value(boxName)}});
}

void AnalyticsEventsWrapper::RewardCurrency(const std::string& currency, std::int64_t balance, std::int64_t change,
                                            const std::string& source) {
    // The currency key becomes part of the event name, so "HC" is reported as HC_reward and each
    // currency has an event of its own. The amount is the gain and the balance is sent beside it.
    SendEvent(Halvoran::Text::FormatWith("{0}_reward", currency),
              Parameters{{"source", Value(source)}, {"amount", Value(change)}, {"balance", Value(balance)}});
}

void AnalyticsEventsWrapper::CurrencyPayment(const std::string& currency, std::int64_t price, const std::string& cause,
                                             std::int64_t balance, int amount, const std::string& itemId) {
    // A price of 0 sends no payment event, yet the call to the devtodev service below is still
    // made.
    if (price != 0)
        SendEvent(Halvoran::Text::FormatWith("{0}_payment", currency), Parameters{{"cause", Value(cause)},
                                                                                  {"price", Value(price)},
                                                                                  {"amount", Value(std::int32_t{amount})},
                                                                                  {"balance", Value(balance)},
                                                                                  {"item_id", Value(itemId)}});
    // The event above does not depend on this service; without it only the separate payment report
    // is missing.
    if (!environment_.devToDevAnalyticsService) return;
    environment_.devToDevAnalyticsService->VirtualCurrencyPayment(itemId, cause, amount, static_cast<std::int32_t>(price),
                                                                  currency);
}

// Shared by parts and consumables, which are told apart by the type parameter alone; the event
// name is part_reward for both.
void AnalyticsEventsWrapper::PartReward(const std::string& partId, const std::string& type, const std::string& source,
                                        int amount, int balance, bool isFirst) {
    SendEvent("part_reward", Parameters{{"type", Value(type)},
                                        {"amount", Value(std::int32_t{amount})},
                                        {"balance", Value(std::int32_t{balance})},
                                        {"source", Value(source)},
                                        {"reward_id", Value(partId)},
                                        {"is_first", Value(TitleFlag(isFirst))}});
}

void AnalyticsEventsWrapper::OfferInteraction(const std::string& source, const std::string& interactionType,
                                              const std::string& offerId, const std::string& offerType,
                                              int valueInCents, bool lastChance) {
    // A closed gate drops the interaction before any parameter is built.
    if (!PaymentEventsAllowed()) return;
    // The cost arrives in cents and is sent as a float in whole units: 499 becomes 4.99, which
    // Firebase then receives as text.
    SendEvent("offer_interaction", Parameters{{"source", Value(source)},
                                              {"interaction_type", Value(interactionType)},
                                              {"offer_type", Value(offerType)},
                                              {"offer_id", Value(offerId)},
                                              {"base_cost", Value(static_cast<float>(valueInCents) / 100.0f)},
                                              {"last_chance", Value(TitleFlag(lastChance))}});
}

void AnalyticsEventsWrapper::MissionComplete(const std::string& missionName, const std::string& missionTimeType,
                                             int completedTypeCounter) {
    Parameters parameters{{"mission_name", Value(missionName)}, {"mission_type", Value(missionTimeType)}};
    // The key itself depends on the mission type: "daily" with a count of 3 adds daily_completed =
    // "3". The count is turned into text here, so devtodev gets a string as well.
    parameters.TryAdd(missionTimeType + "_completed", Value(std::to_string(completedTypeCounter)));
    SendEvent("mission_complete", std::move(parameters));
}

void AnalyticsEventsWrapper::MissionChange(const std::string& missionName, const std::string& missionType) {
    SendEvent("mission_change", Parameters{{"mission_name", Value(missionName)}, {"mission_type", Value(missionType)}});
}

void AnalyticsEventsWrapper::AchievementComplete(const std::string& achievementID) {
    SendEvent("achievement_complete", Parameters{{"achievement_id", Value(achievementID)}});
}

void AnalyticsEventsWrapper::BenchmarkIntroCompleted(const std::string& gameVersion, const std::string& configNo,
                                                     int averageFps, int screenWidth, int screenHeight) {
    // A screen without width has no ratio to report; 0 keeps the parameter a number.
    const float ratio = screenWidth != 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) : 0.0f;
    // The ratio stays a float, unlike in custom_session: devtodev receives a number, and for
    // Firebase SendFireBaseEvent formats it.
    SendEvent("benchmark_completed", Parameters{{"game_version", Value(gameVersion)},
                                                {"config_no", Value(configNo)},
                                                {"fps", Value(std::int32_t{averageFps})},
                                                {"screen_width", Value(std::int32_t{screenWidth})},
                                                {"screen_height", Value(std::int32_t{screenHeight})},
                                                {"screen_ratio", Value(ratio)}});
}

void AnalyticsEventsWrapper::MatchmakingFailed(const std::string& reason) {
    SendEvent("matchmaking_failed", Parameters{{"reason", Value(reason)}});
}

void AnalyticsEventsWrapper::PurchaseIap(const Halvoran::InAppPurchases::IPurchase& purchase) {
    const auto product = purchase.Product();
    // Price, currency and id all come from the product, so a purchase without one is not reported
    // at all.
    if (!product) return;
    // A closed payment gate ends only this inner call; the lines after it run regardless.
    PurchaseIap(product->Id(), product->Price(), product->CurrencyCode());
    // The store's amount, not its price text: "€0,99" reads as no number at all.
    if (environment_.devToDevAnalyticsService)
        environment_.devToDevAnalyticsService->RealPayment(purchase.Token(), product->PriceAmount(), product->Id(),
                                                           product->CurrencyCode());
}

void AnalyticsEventsWrapper::OnItemReceived(const std::string& itemID, int amount, const std::string& source,
                                            int balance, bool isNew) {
    // Reached through the inventory subscription, and isNew is sent as is_first.
    PartReward(itemID, "part", source, amount, balance, isNew);
}

// OnInitialize does not connect this one to a signal, so it runs only when called. It differs from
// OnItemReceived in the type it passes.
void AnalyticsEventsWrapper::OnConsumableReceived(const std::string& itemID, int amount, const std::string& source,
                                                  int balance, bool isNew) {
    PartReward(itemID, "consumable", source, amount, balance, isNew);
}

void AnalyticsEventsWrapper::OnCurrencyChanged(const std::string& currencyKey, std::int64_t balance,
                                               std::int64_t change, const std::string& source) {
    // Only gains are reported from the signal. A drop or a change of 0 sends nothing here;
    // spending has its own event in CurrencyPayment, which also knows the item and the cause.
    if (change > 0) RewardCurrency(currencyKey, balance, change, source);
}

}  // namespace Game
