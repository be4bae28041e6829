/*
 * Holds the player's pass state in memory and changes it from three sides: backend data events,
 * cloud function answers and token regeneration against the server clock. OnInitializeModule hooks
 * the events and reads the pass definition, and OnLocalDataReady binds the stored last-seen
 * values. Purchases and claims change local state only after the title answers with success; then
 * the callback runs, and the update event follows with false. Arriving user data replaces the
 * whole record, local changes included.
 */
#include "backend/battlepass/PlayFabBattlePassService.h"

#include <utility>

#include "backend/records/ClaimedRewards.h"
#include "backend/records/IntervalDataRefreshFlags.h"

namespace Halvoran::GameBackend {

namespace {
// Lets BattlePassData() return a reference even without a config node. Its defaults have a period
// of 0 and premium not for sale, so tokens do not regenerate and a premium purchase is refused.
const BattlePassData EmptyPass{};
}  // namespace

PlayFabBattlePassService::PlayFabBattlePassService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      config_(std::move(environment.config)),
      serverDateTime_(std::move(environment.serverDateTime)),
      currency_(std::move(environment.currencyService)),
      sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabBattlePassService::OnInitializeModule() {
    if (Backend()) {
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // User data without the pass part resets the state to defaults and returns before the
            // update event.
            if (!userData || !userData->GetPropertyTree(BattlePassUserData::UserDataKey)) {
                userData_ = {};
                return;
            }
            const auto record =
                ReadRecord<::Halvoran::GameBackend::BattlePassUserData>(userData, BattlePassUserData::UserDataKey);
            // A part that is present but yields no record also falls back to defaults, but here
            // listeners are told.
            userData_ = record ? *record : ::Halvoran::GameBackend::BattlePassUserData{};
            updated_.Invoke(true);
        });
        Listen(Backend()->ApplicationDataReceived(), [this](const TreePtr& tree) { UpdateSeasonsData(tree); });
        Listen(Backend()->IntervalDataReceived(), [this](const TreePtr& tree) { UpdateSeasonsData(tree); });
        // Progress already held at login counts as seen.
        Listen(Backend()->LoginSucceeded(), [this](const IBackendService::LoginResultPtr&) { UpdateLastSeenValues(); });
        Listen(Backend()->RewardsReceived(), [this](const std::vector<RewardData>& rewards, const std::string&) {
            // The store's real-money pass arrives as a reward, whatever the source.
            for (const auto& reward : rewards)
                if (reward.name == PremiumPassRewardName) userData_.isPremiumActive = true;
        });
        AddRefreshFlagsCallback([this] { return GetIntervalDataRefreshFlags(); });
    }
    if (config_)
        configNode_ =
            config_->GetDeserializedPropertyTree<PlayFabBattlePassConfigNode>(PlayFabBattlePassConfigNode::ConfigKey);
}

// Both values default to 0 and live in the default local container. Until this has run,
// UpdateLastSeenValues does nothing.
void PlayFabBattlePassService::OnLocalDataReady() {
    const std::string container = DataService()->DefaultLocalContainerKey();
    lastSeenLevel_ = DataService()->GetProperty<int>(LastSeenLevelPropertyKey, 0, container);
    lastSeenExperience_ = DataService()->GetProperty<int>(LastSeenExperiencePropertyKey, 0, container);
}

const BattlePassData& PlayFabBattlePassService::BattlePassData() const {
    return configNode_ ? configNode_->battlePass : EmptyPass;
}

BattlePassTokenRules::Definition PlayFabBattlePassService::TokenDefinition(
    const ::Halvoran::GameBackend::BattlePassData& pass) {
    return {pass.maxTokens, pass.maxTokensMultiplierPremium, pass.tokensRegenerationValue, pass.tokenRegenerationTime};
}

// Without a clock the smallest date-time stands in. Elapsed time is then never positive, so no
// tokens regenerate.
DateTime PlayFabBattlePassService::Now() const {
    return serverDateTime_ ? DateTime::SpecifyKind(serverDateTime_->Current(), DateTimeKind::Utc) : DateTime::MinValue;
}

// Serves both application data and interval data. A tree without a readable season leaves the held
// one in place.
void PlayFabBattlePassService::UpdateSeasonsData(const TreePtr& tree) {
    if (!tree || !tree->GetPropertyTree(SeasonsData::TreeKey)) return;
    auto season = ReadRecord<::Halvoran::GameBackend::SeasonsData>(tree, SeasonsData::TreeKey);
    if (!season) return;
    // The first season is only remembered. If id 7 arrives first, then 7 again, then 8, only the 8
    // raises the event.
    const bool heldBefore = season_ != nullptr;
    // Stored before the event, so listeners that ask for SeasonsData() already get the new season.
    season_ = std::move(season);
    if (heldBefore && lastSeasonId_ != season_->seasonId) {
        // A new season's progress is not animated: what is shown jumps to the current values.
        UpdateLastSeenValues();
        seasonChanged_.Invoke();
    }
    lastSeasonId_ = season_->seasonId;
}

// Text without an offset is read as UTC, and text with one is converted: 12:00+02:00 becomes
// 10:00. A missing season or unparsable text gives the smallest date-time.
DateTime PlayFabBattlePassService::GetSeasonEndTime() const {
    DateTime end;
    if (!season_ || !DateTime::TryParse(season_->seasonEndTime, end,
                                        DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal))
        return DateTime::MinValue;
    return DateTime::SpecifyKind(end, DateTimeKind::Utc);
}

TimeSpan PlayFabBattlePassService::GetSeasonTimeLeft() const { return GetSeasonEndTime() - Now(); }

// Asks for season data while none is held or once the held season is over. With an end at 12:00
// the list is empty at 11:59 and holds the flag at 12:01. The returned pointer refers to a member
// that the next call refills, so copy the list to keep it.
const std::vector<std::string>* PlayFabBattlePassService::GetIntervalDataRefreshFlags() {
    intervalDataFlags_.clear();
    if (!season_ || GetSeasonTimeLeft() < TimeSpan())
        intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagSeasonsData);
    return &intervalDataFlags_;
}

// Turns negative once the period has run out: with a last calculation at 10:00 and a 300 s period,
// 10:02 gives three minutes and 10:06 gives minus one. It stays so until a refresh moves the time,
// which does not happen at the cap.
TimeSpan PlayFabBattlePassService::GetTokensRegenerationTimeLeft() const {
    const DateTime last = DateTime::SpecifyKind(userData_.lastTokensCalculationTime, DateTimeKind::Utc);
    return last.AddSeconds(BattlePassData().tokenRegenerationTime) - Now();
}

// Purely local; no request is sent. Listeners are told whenever a full period has passed, even if
// the token count was already at the cap.
void PlayFabBattlePassService::RefreshTokensLocally() {
    const auto refreshed = BattlePassTokenRules::Refresh(userData_.tokens, userData_.lastTokensCalculationTime, Now(),
                                                         userData_.isPremiumActive, TokenDefinition(BattlePassData()));
    if (!refreshed.refreshed) return;
    userData_.tokens = refreshed.tokens;
    userData_.lastTokensCalculationTime = refreshed.lastTokensCalculationTime;
    updated_.Invoke(false);
}

void PlayFabBattlePassService::UpdateLastSeenValues() {
    if (!lastSeenLevel_ || !lastSeenExperience_) return;
    lastSeenExperience_->SetValue(userData_.experience);
    lastSeenLevel_->SetValue(userData_.level);
}

CloudFunctionOptions PlayFabBattlePassService::Options(std::string operationName) const {
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    return options;
}

// Shared path of both gem purchases. On success the wallet changes first, then apply changes the
// pass, so the callback and the update event both see the finished state. The source pointer is
// kept until the answer arrives and must stay valid that long, as a constant does.
void PlayFabBattlePassService::Purchase(const std::string& functionName, std::string operationName, const char* source,
                                        PurchaseCallback callback, std::function<void()> apply) {
    const FailCallback fail = [callback](bool success, const std::string& text) {
        if (callback) callback(success, nullptr, text);
    };
    CloudFunctions::Call<ModifyUserVirtualCurrencyResult>(
        functionName, {}, fail,
        lifetime_.Guard([this, source, callback,
                         apply = std::move(apply)](std::shared_ptr<ModifyUserVirtualCurrencyResult> change) {
            // An answer without a record becomes an empty one, so the callback gets a non-null
            // change on success. Its empty currency code skips the wallet step.
            if (!change) change = std::make_shared<ModifyUserVirtualCurrencyResult>();
            if (currency_ && !change->VirtualCurrency.empty())
                currency_->AddCurrencyToLocalState(change->VirtualCurrency, change->BalanceChange, source);
            apply();
            if (callback) callback(true, change.get(), "");
            updated_.Invoke(false);
        }),
        Options(std::move(operationName)));
}

// The level rises by one and the experience stays: level 4 with 30 becomes level 5 with 30. Last
// seen is set at once, so the bought level does not count as unseen progress.
void PlayFabBattlePassService::BuyLevelForHardCurrency(PurchaseCallback callback) {
    Purchase("BattlePassBuyLevel", "BuyLevelForHardCurrency", LevelSource, std::move(callback), [this] {
        ++userData_.level;
        UpdateLastSeenValues();
    });
}

void PlayFabBattlePassService::BuyPremiumForHardCurrency(PurchaseCallback callback) {
    // This refusal reaches the callback before the method returns, and no request is sent.
    if (!BattlePassData().isPremiumForHardCurrency) {
        if (callback) callback(false, nullptr, PremiumNotForHardCurrencyMessage);
        return;
    }
    Purchase("BattlePassBuyPremiumForHardCurrency", "BuyPremiumForHardCurrency", PremiumSource, std::move(callback),
             [this] { userData_.isPremiumActive = true; });
}

// The claimed flag is set only in the success handler, so a failed claim leaves the level
// unclaimed locally. Claiming level 3 with premium marks flag 3 of the premium list and leaves the
// free list alone.
void PlayFabBattlePassService::CollectReward(int level, bool premium, RewardsCallback callback) {
    const FailCallback fail = [callback](bool success, const std::string& text) {
        if (callback) callback(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    ownKeys.Add("level", level).Add("premium", premium);
    CloudFunctions::Call<std::vector<RewardData>>(
        "BattlePassClaimReward", ownKeys, fail,
        lifetime_.Guard([this, level, premium, callback](std::shared_ptr<std::vector<RewardData>> rewards) {
            // On success the callback gets a list, possibly empty, rather than null.
            if (!rewards) rewards = std::make_shared<std::vector<RewardData>>();
            if (Backend()) Backend()->HandleRewards(*rewards, RewardSource);
            ClaimedRewards::MarkClaimed(premium ? userData_.claimedPremiumRewards : userData_.claimedFreeRewards,
                                        level);
            if (callback) callback(true, rewards.get(), "");
            updated_.Invoke(false);
        }),
        Options("CollectReward"));
}

void PlayFabBattlePassService::MaxLevelDebug(TextCallback callback) {
    // The callback doubles as the failure handler, since both take a flag and a text.
    CloudFunctions::CallForText("BattlePassMaxLevelDebug", {}, callback,
                                lifetime_.Guard([this, callback](const std::string& text) {
                                    userData_.experience = 0;
                                    // Levels count from 0, so 50 entries give level 49.
                                    userData_.level = static_cast<int>(BattlePassData().experienceNeeded.size()) - 1;
                                    UpdateLastSeenValues();
                                    if (callback) callback(true, text);
                                    updated_.Invoke(false);
                                }),
                                Options("MaxLevelDebug"));
}

// The success handler holds only the callback and touches no member, so it needs no
// lifetime_.Guard, unlike the handlers that capture this.
void PlayFabBattlePassService::BattlePassAdTokenRefresh(TextCallback callback) {
    // The module changes nothing: the restored tokens come with the next user data.
    CloudFunctions::CallForText(
        "BattlePassAdTokenRefresh", {}, callback,
        [callback](const std::string& text) {
            if (callback) callback(true, text);
        },
        Options("BattlePassAdTokenRefresh"));
}

}  // namespace Halvoran::GameBackend
