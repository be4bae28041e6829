/*
 * Keeps a local copy of the player's skillshot state and sends the skillshot operations to the
 * title as cloud functions, except for purchases, which go to the store. Arriving user data or a
 * refresh replaces the copy whole. In between, successful answers adjust it in place: a start
 * takes a charge, a report sets the pending reward, a claim clears it and a watched advertisement
 * moves two counters. The modes come from the config node during module initialization. The seen
 * flags and the last run live in local properties, which are null until OnLocalDataReady.
 */
#include "backend/skillshot/PlayFabSkillshotService.h"

#include <algorithm>
#include <utility>

#include "backend/records/IntervalDataRefreshFlags.h"
#include "framework/logging/Log.h"

namespace Halvoran::GameBackend {

namespace {
// LastSkillshotMode returns a reference, so it needs a string that outlives the call while the
// property is still null.
const std::string NoMode;
}  // namespace

// Each std::move takes a different member of environment, so the base class taking module first
// leaves the others intact.
PlayFabSkillshotService::PlayFabSkillshotService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      configSource_(std::move(environment.config)),
      serverDateTime_(std::move(environment.serverDateTime)),
      storeService_(std::move(environment.storeService)),
      sendFunction_(std::move(environment.sendFunction)) {}

// Names the six cloud functions called below; buying charges has none, as it goes through the
// store.
std::vector<std::string> PlayFabSkillshotService::FunctionNames() {
    return {TryStartFunction,  ReportResultFunction, ClaimPendingRewardFunction,
            OnAdWatchedFunction, RefreshFunction,    DebugResetFunction};
}

void PlayFabSkillshotService::OnInitializeModule() {
    if (Backend()) {
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // User data without the record clears the state and returns early, so the refreshed
            // event is raised only when a record was present.
            if (!userData || !userData->GetPropertyTree(SkillshotUserData::UserDataKey)) {
                userData_ = {};
                return;
            }
            // An unreadable record leaves the event empty rather than half read.
            const auto record =
                ReadRecord<::Halvoran::GameBackend::SkillshotUserData>(userData, SkillshotUserData::UserDataKey);
            userData_ = record ? *record : ::Halvoran::GameBackend::SkillshotUserData{};
            refreshed_.Invoke();
        });
        AddRefreshFlagsCallback([this] { return GetIntervalDataRefreshFlags(); });
    }
    // Without a config source or the node, config_ keeps the value it was constructed with.
    if (configSource_)
        if (const auto node = configSource_->GetDeserializedPropertyTree<PlayFabSkillshotConfigNode>(
                PlayFabSkillshotConfigNode::ConfigKey))
            config_ = node->skillshotConfig;
}

// Binds the four properties to the default local container. Until something is stored, the flags
// read false and the last mode is an empty string.
void PlayFabSkillshotService::OnLocalDataReady() {
    const std::string container = DataService()->DefaultLocalContainerKey();
    isSkillshotSeenUnlocked_ = DataService()->GetProperty<bool>(SeenUnlockedPropertyKey, false, container);
    skillshotInfoSeen_ = DataService()->GetProperty<bool>(InfoSeenPropertyKey, false, container);
    lastSkillshotMode_ = DataService()->GetProperty<std::string>(LastModePropertyKey, std::string(), container);
    lastSkillshotPremium_ = DataService()->GetProperty<bool>(LastPremiumPropertyKey, false, container);
    isDataLoaded_ = true;
}

// Before OnLocalDataReady there is no property to write to, and the value is dropped rather than
// kept for later.
void PlayFabSkillshotService::SetIsSkillshotSeenUnlocked(bool seen) {
    if (isSkillshotSeenUnlocked_) isSkillshotSeenUnlocked_->SetValue(seen);
}

void PlayFabSkillshotService::SetSkillshotInfoSeen(bool seen) {
    if (skillshotInfoSeen_) skillshotInfoSeen_->SetValue(seen);
}

const std::string& PlayFabSkillshotService::LastSkillshotMode() const {
    return lastSkillshotMode_ ? lastSkillshotMode_->Value() : NoMode;
}

// Asks for fresh user data once server time reaches nextSkillshotTicks: with 500 stored, time 499
// gives an empty list and 500 gives the flag. A value of zero or less never raises it, nor does a
// missing server clock. The returned pointer leads to a member that the next call clears and
// refills.
const std::vector<std::string>* PlayFabSkillshotService::GetIntervalDataRefreshFlags() {
    intervalDataFlags_.clear();
    if (serverDateTime_ && userData_.nextSkillshotTicks > 0 &&
        userData_.nextSkillshotTicks <= serverDateTime_->Current().Ticks())
        intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagUserData);
    return &intervalDataFlags_;
}

// Every cloud call below takes its options from here, which is how the injected sendFunction_
// reaches them all.
CloudFunctionOptions PlayFabSkillshotService::Options(std::string operationName) const {
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    return options;
}

const SkillshotModeData* PlayFabSkillshotService::GetMode(const std::string& modeName, bool premium) const {
    const auto& modes = config_.modes;
    const auto mode = std::find_if(modes.begin(), modes.end(), [&](const SkillshotModeData& candidate) {
        return candidate.modeName == modeName && candidate.premium == premium;
    });
    // Points into config_.modes, so it holds only until config_ is assigned again.
    return mode != modes.end() ? &*mode : nullptr;
}

void PlayFabSkillshotService::SkillshotTryStart(const std::string& mode, bool isPremium, StartCallback callback) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("premium", isPremium).Add("mode", mode);
    CloudFunctions::Call<SkillshotStartResponse>(
        TryStartFunction, ownKeys, FailureOf<SkillshotStartResponse>(callback),
        lifetime_.Guard([this, mode, isPremium, callback](std::shared_ptr<SkillshotStartResponse> answer) {
            // The callback is promised an answer on success, so an absent one is replaced by a
            // default record.
            if (!answer) answer = std::make_shared<SkillshotStartResponse>();
            // The reference selects the counter to lower: a premium start with 3 premium charges
            // leaves 2 and does not touch adChargesLeft. This runs only on success, so a refused
            // start costs nothing in the local copy.
            int& charges = isPremium ? userData_.premiumChargesLeft : userData_.adChargesLeft;
            --charges;
            // The run is remembered only once the title has accepted it, and saved before the
            // callback is told.
            if (lastSkillshotMode_) lastSkillshotMode_->SetValue(mode);
            if (lastSkillshotPremium_) lastSkillshotPremium_->SetValue(isPremium);
            if (DataService()) DataService()->SaveAll();
            if (callback) callback(true, answer.get(), "");
        }),
        Options());
}

void PlayFabSkillshotService::SkillshotReportResult(int points, const std::string& skillshotType, bool isPremium,
                                                    ReportCallback callback) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("premium", isPremium).Add("points", points).Add("mode", skillshotType);
    CloudFunctions::Call<SkillshotReportScoreResponse>(
        ReportResultFunction, ownKeys, FailureOf<SkillshotReportScoreResponse>(callback),
        lifetime_.Guard([this, skillshotType, isPremium, callback](std::shared_ptr<SkillshotReportScoreResponse> answer) {
            if (!answer) answer = std::make_shared<SkillshotReportScoreResponse>();
            // Points that reach no reward change nothing here; the answer just goes on to the
            // callback.
            if (answer->reward) {
                userData_.pendingReward = answer;
                // The index is noted when the reward is reached, not when it is claimed;
                // SkillshotClaimPendingReward leaves this list alone. If the mode and variant
                // already have an entry with index 0, an answer with index 1 makes it 0, 1.
                // Without an entry, a new one starts with 1.
                const auto claimed = std::find_if(
                    userData_.claimedRewards.begin(), userData_.claimedRewards.end(), [&](const auto& entry) {
                        return entry.modeName == skillshotType && entry.premium == isPremium;
                    });
                // An entry of the mode whose list is empty takes the index too: a second entry
                // behind it would never be found again.
                if (claimed == userData_.claimedRewards.end())
                    userData_.claimedRewards.push_back({answer->modeName, answer->premium, {answer->rewardIndex}});
                else
                    claimed->rewardsIndexes.push_back(answer->rewardIndex);
            }
            if (callback) callback(true, answer.get(), "");
        }),
        Options());
}

void PlayFabSkillshotService::SkillshotClaimPendingReward(ClaimCallback callback) {
    CloudFunctions::Call<SkillshotRewardResponse>(
        ClaimPendingRewardFunction, {}, FailureOf<SkillshotRewardResponse>(callback),
        lifetime_.Guard([this, callback](std::shared_ptr<SkillshotRewardResponse> answer) {
            if (!answer) answer = std::make_shared<SkillshotRewardResponse>();
            // The rewards are handed over before the pending reward is cleared, and the callback
            // comes last, so it sees the finished state. An answer without rewards skips the
            // broadcast but still clears the pending one.
            if (!answer->rewards.empty() && Backend()) Backend()->HandleRewards(answer->rewards, RewardSource);
            userData_.pendingReward = nullptr;
            if (callback) callback(true, answer.get(), "");
        }),
        Options());
}

void PlayFabSkillshotService::SkillshotOnAdWatched(const std::string& /*adName*/, UserDataCallback callback) {
    // The advertisement's name is not the title's business: it counts every watched one alike.
    CloudFunctions::Call<::Halvoran::GameBackend::SkillshotUserData>(
        OnAdWatchedFunction, {}, FailureOf<::Halvoran::GameBackend::SkillshotUserData>(callback),
        lifetime_.Guard([this, callback](std::shared_ptr<::Halvoran::GameBackend::SkillshotUserData> answer) {
            // The title took the same step; its record comes with the next user data.
            ++userData_.adChargesLeft;
            // With 1 ad charge and 3 advertisements left, the copy now holds 2 and 2. The answer,
            // if there is one, is only passed to the callback and not stored.
            --userData_.adsLeftToWatch;
            if (callback) callback(true, answer ? answer.get() : &userData_, "");
        }),
        Options());
}

void PlayFabSkillshotService::SkillshotRefresh(UserDataCallback callback) {
    CloudFunctions::Call<::Halvoran::GameBackend::SkillshotUserData>(
        RefreshFunction, {}, FailureOf<::Halvoran::GameBackend::SkillshotUserData>(callback),
        lifetime_.Guard([this, callback](std::shared_ptr<::Halvoran::GameBackend::SkillshotUserData> record) {
            // A success without a record empties the state. The new state is in place before
            // listeners and then the callback hear of it. The callback gets a pointer to the
            // member itself, whose contents change with the next replacement.
            userData_ = record ? *record : ::Halvoran::GameBackend::SkillshotUserData{};
            refreshed_.Invoke();
            if (callback) callback(true, &userData_, "");
        }),
        Options());
}

void PlayFabSkillshotService::SkillshotBuyIap(const std::string& iapName, DoneCallback callback) {
    // The product is looked up before the store is asked to sell it; if it is unknown, the
    // callback gets false inside this call.
    if (!storeService_ || !storeService_->GetProductInfo(iapName)) {
        Log::Error("Skillshot Try buy charge for real money with " + iapName + " : no product data");
        if (callback) callback(false);
        return;
    }
    // The charges come as the store's "skillshot" reward and with the title's next record.
    storeService_->PurchaseItemForRealMoney(iapName, [iapName, callback](bool success, const std::vector<RewardData>*) {
        if (!success) Log::Error("Skillshot Try charge for real money buy error with " + iapName);
        if (callback) callback(success);
    });
}

int PlayFabSkillshotService::GetPackSkillshotCount(const std::string& productId) {
    if (const auto cached = cachedPackSkillshotCount_.find(productId); cached != cachedPackSkillshotCount_.end())
        return cached->second;
    // A count of -1 stands for none found: no store, no such item, or an item with a negative
    // count.
    int count = -1;
    if (storeService_) {
        const auto& catalogue = storeService_->CatalogItemsData();
        const auto item = std::find_if(catalogue.begin(), catalogue.end(),
                                       [&](const CatalogItemData& candidate) { return candidate.itemName == productId; });
        // A pack found is kept for its product only; one not found is searched for again next time.
        if (item != catalogue.end()) {
            count = item->customData.count;
            if (count >= 0) cachedPackSkillshotCount_[productId] = count;
        }
    }
    // An item with count 5 returns 5 and is cached; a count of 0 is also valid and stays 0. Only
    // negative counts fall back to DefaultPackCount, and that fallback is never cached.
    return count < 0 ? DefaultPackCount : count;
}

void PlayFabSkillshotService::DebugSkillshotReset(DoneCallback callback) {
    // The options are kept in a local because both the call and the failure handler's log entry
    // use them. Neither handler captures the service, so they go without the lifetime guard used
    // above.
    const CloudFunctionOptions options = Options("Skillshot DebugSkillshotReset");
    // The answer is not read: the new state comes with the next user data.
    CloudFunctions::ExecuteFunction(
        DebugResetFunction, {},
        [callback](const std::string&) {
            if (callback) callback(true);
        },
        [callback, options](const ::PlayFab::PlayFabError& error) {
            CloudFunctions::LogError(DebugResetFunction, error, options);
            if (callback) callback(false);
        },
        options);
}

}  // namespace Halvoran::GameBackend
