/*
 * Keeps the player's recharge offer record and answers questions about it by pairing its level
 * with the configured ladder. User-data trees and cloud function answers replace the record, while
 * store gem packs add to its gem count. The cloud calls share one pattern: prepare a failure
 * callback, send, and on success update the record before reporting to the caller. The two stored
 * properties are read once their data container is initialized and are null before that.
 */
#include "backend/upselling/PlayFabUpsellingService.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/records/RewardData.h"
#include "framework/logging/Log.h"

namespace Halvoran::GameBackend {

namespace {

// Has static lifetime because Ladder() returns a reference to it when there is no configuration
// node.
const UpsellingConfig NoLadder{};
// Supplies the popup count and the store key when there is no configuration node.
const PlayFabUpsellingConfigNode NodeDefaults{};
constexpr const char* HardCurrencyCode = "HC";

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// The gems of a store broadcast that is one hard-currency reward; 0 for any other broadcast.
int BoughtGems(const std::vector<RewardData>& rewards, const std::string& source) {
    // A bundle of gems and another item has two rewards and so counts as 0, as does a broadcast
    // with the module's own source, "upselling".
    if (source != PlayFabUpsellingService::StoreRewardSource || rewards.size() != 1) return 0;
    const RewardData& reward = rewards.front();
    // An empty reward type is taken as currency. One store reward named "HC" with count 80 and no
    // type therefore gives 80.
    const bool currency = reward.rewardType.empty() || reward.rewardType == DefinedStrings::RewardTypeCurrency;
    return currency && reward.name == HardCurrencyCode ? reward.count : 0;
}

}  // namespace

// Each move takes a different member of the environment, so moving the module part into the base
// leaves the other two intact.
PlayFabUpsellingService::PlayFabUpsellingService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      config_(std::move(environment.config)),
      sendFunction_(std::move(environment.sendFunction)) {}

std::vector<std::string> PlayFabUpsellingService::FunctionNames() {
    return {ActivateFunction, ClaimFunction, AddGemsFunction, ResetFunction};
}

void PlayFabUpsellingService::OnInitializeModule() {
    // Without a configuration, or if this yields null, the ladder is empty and the node defaults
    // apply.
    if (config_)
        configNode_ = config_->GetDeserializedPropertyTree<PlayFabUpsellingConfigNode>(PlayFabUpsellingConfigNode::ConfigKey);
    if (Backend()) {
        // The whole record is replaced, so gems counted locally give way to the count in the tree.
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // Absent or unreadable: the offer is inactive here until a tree brings it.
            const auto record = ReadRecord<::Halvoran::GameBackend::UpsellingUserData>(
                userData, ::Halvoran::GameBackend::UpsellingUserData::UserDataKey);
            userData_ = record ? *record : ::Halvoran::GameBackend::UpsellingUserData{};
        });
        // A gem pack bought in the store: the title counted its gems toward the ladder when it
        // granted the pack, and the local record follows here rather than waiting for the next
        // user data. Store rewards with anything beside the gems are no gem pack.
        Listen(Backend()->RewardsReceived(), [this](const std::vector<RewardData>& rewards, const std::string& source) {
            // Zero means the broadcast was no gem pack. Skipping it also avoids a change event
            // with nothing changed.
            if (const int gems = BoughtGems(rewards, source); gems > 0) AddGemsToRechargeLocal(gems);
        });
    }
    if (!DataService()) return;
    // An empty cloud key means no such container is available, so the local one is used instead.
    std::string containerKey = DataService()->DefaultCloudContainerKey();
    if (containerKey.empty()) containerKey = DataService()->DefaultLocalContainerKey();
    // The container may already be initialized. Its event is then not waited for and the values
    // are read at once.
    if (DataService()->IsContainerInitialized(containerKey)) {
        ReadStoredValues(containerKey);
        return;
    }
    containerWait_ = DataService()->ContainerInitializationSucceeded().Subscribe(
        [this, containerKey](const std::string& initializedKey) {
            // The event reports containers by key, and others may finish first.
            if (initializedKey != containerKey) return;
            containerWait_.Reset();
            ReadStoredValues(containerKey);
        });
}

// Ends the wait if the container has not been initialized by now, so no late event reaches a
// module that is shut down.
void PlayFabUpsellingService::OnDeinitializeModule() { containerWait_.Reset(); }

// isDataLoaded_ is set last, so when IsDataLoaded() is true both properties have been requested.
// The defaults are "not seen" and level -1, which lies below the first level, 0.
void PlayFabUpsellingService::ReadStoredValues(const std::string& containerKey) {
    offerWindowSeen_ = DataService()->GetProperty<bool>(OfferSeenPropertyKey, false, containerKey);
    seenLevel_ = DataService()->GetProperty<int>(SeenLevelPropertyKey, -1, containerKey);
    isDataLoaded_ = true;
}

// Returns a reference into the node or to NoLadder, so callers need no null check.
const UpsellingConfig& PlayFabUpsellingService::Ladder() const {
    return configNode_ ? configNode_->upsellingConfig : NoLadder;
}

// RechargeLevel is a zero-based index into the ladder. With three levels, 0 to 2 give a level and
// 3 gives null. The pointer refers to the ladder's own element and is not owned by the caller.
const UpsellingRewards* PlayFabUpsellingService::GetCurrentRewards() const {
    const auto& levels = Ladder().rewards;
    // A level past the ladder (all claimed) or below it (a record the title never writes) is none.
    if (userData_.RechargeLevel < 0 || static_cast<std::size_t>(userData_.RechargeLevel) >= levels.size())
        return nullptr;
    // The cast is valid because negative levels were turned away above.
    return &levels[static_cast<std::size_t>(userData_.RechargeLevel)];
}

int PlayFabUpsellingService::GetGemsToRechargeForCurrentLevel() const {
    const UpsellingRewards* level = GetCurrentRewards();
    return level ? level->gemsToRecharge : 0;
}

// May be negative: a level of 100 gems with 130 counted gives -30.
int PlayFabUpsellingService::GetGemsLeftToRecharge() const {
    const UpsellingRewards* level = GetCurrentRewards();
    return level ? level->gemsToRecharge - userData_.CurrentGems : 0;
}

std::string PlayFabUpsellingService::GetCurrentOfferName(bool) const {
    const UpsellingRewards* level = GetCurrentRewards();
    return level ? level->offerName : std::string();
}

int PlayFabUpsellingService::GetCurrentOfferValue() const {
    const UpsellingRewards* level = GetCurrentRewards();
    return level ? level->offerValue : 0;
}

int PlayFabUpsellingService::GetMatchesCountForPopup() const {
    return (configNode_ ? *configNode_ : NodeDefaults).matchesToUpsellingPopup;
}

std::string PlayFabUpsellingService::GetOfferKeyStore() const {
    return (configNode_ ? *configNode_ : NodeDefaults).upsellingStoreKey;
}

// Compared as signed 64-bit numbers, because a level of -1 converted to an unsigned size would
// look larger than the ladder. An empty ladder counts as all claimed even at level 0.
bool PlayFabUpsellingService::AllRewardsClaimed() const {
    return static_cast<std::int64_t>(userData_.RechargeLevel) >= static_cast<std::int64_t>(Ladder().rewards.size());
}

bool PlayFabUpsellingService::IsRewardReady() const {
    const UpsellingRewards* level = GetCurrentRewards();
    if (!userData_.UpsellingOfferActive || !level) return false;
    // Level 0 comes with the purchase of the offer and needs no gems. A later level of 100 gems is
    // not ready at 99 and is ready at 100.
    return userData_.RechargeLevel == 0 || userData_.CurrentGems >= level->gemsToRecharge;
}

// Does not look at the gem count, so a claim before enough gems are counted is still sent to the
// title.
bool PlayFabUpsellingService::CanProgress() const { return userData_.UpsellingOfferActive && !AllRewardsClaimed(); }

std::string PlayFabUpsellingService::RefusalText(const char* what) const {
    return std::string(what) + " - Upselling offer activated status: " + TrueOrFalse(userData_.UpsellingOfferActive) +
           ", Is all rewardsClaimed : " + TrueOrFalse(AllRewardsClaimed());
}

// Gives each cloud call its operation name and the send function from the environment, so a
// replacement set there applies to all four calls.
CloudFunctionOptions PlayFabUpsellingService::Options(std::string operationName) const {
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    return options;
}

// A refusal is logged and reported at once with a null response and an empty text, before anything
// is sent.
void PlayFabUpsellingService::ActivateOffer(ClaimCallback callbackFunction) {
    if (userData_.UpsellingOfferActive) {
        Log::Error("Try to activate - Upselling offer activated already");
        if (callbackFunction) callbackFunction(false, nullptr, "");
        return;
    }
    // Captures the caller's callback and not this, so it does not depend on the service still
    // existing.
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctions::Call<UpsellingClaimRewardResponse>(
        ActivateFunction, {}, fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<UpsellingClaimRewardResponse> response) {
            // An answer without a payload becomes an empty response, so the success callback gets
            // a non-null pointer. It stays valid for the call, and callers copy what they need
            // later.
            if (!response) response = std::make_shared<UpsellingClaimRewardResponse>();
            // The record is replaced before the event, so listeners read the new state. An answer
            // without UserData leaves the record as it was.
            if (response->UserData) userData_ = *response->UserData;
            offerActivated_.Invoke();
            if (!response->Rewards.empty() && Backend()) Backend()->HandleRewards(response->Rewards, RewardSource);
            if (callbackFunction) callbackFunction(true, response.get(), "");
        }),
        Options("UpsellingOfferActivate"));
}

void PlayFabUpsellingService::ClaimNextRewards(ClaimCallback callbackFunction) {
    // Besides an inactive offer, this refuses when the ladder is empty or its last level is
    // claimed.
    if (!CanProgress()) {
        Log::Error(RefusalText("ClaimNextRewards"));
        if (callbackFunction) callbackFunction(false, nullptr, "");
        return;
    }
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctions::Call<UpsellingClaimRewardResponse>(
        ClaimFunction, {}, fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<UpsellingClaimRewardResponse> response) {
            if (!response) response = std::make_shared<UpsellingClaimRewardResponse>();
            if (response->UserData) userData_ = *response->UserData;
            gemsToRechargeChanged_.Invoke();
            // Tested after the record is replaced. On a three-level ladder, the claim that moves
            // the level from 2 to 3 fires this event.
            if (AllRewardsClaimed()) upsellingFinished_.Invoke();
            // Handed on after the events, so their listeners run before the rewards are processed.
            if (!response->Rewards.empty() && Backend()) Backend()->HandleRewards(response->Rewards, RewardSource);
            if (callbackFunction) callbackFunction(true, response.get(), "");
        }),
        Options("UpsellingOfferClaimNextRewards"));
}

// The title does the counting, and the local count follows from its answer rather than from
// gemsCount.
void PlayFabUpsellingService::AddGemsToRecharge(int gemsCount, UpdateCallback callbackFunction) {
    if (!CanProgress()) {
        Log::Error(RefusalText("AddGemsToRecharge"));
        if (callbackFunction) callbackFunction(false, nullptr, "");
        return;
    }
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    ownKeys.Add("gemsCount", gemsCount);
    CloudFunctions::Call<UpsellingUpdateUserDataResponse>(
        AddGemsFunction, ownKeys, fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<UpsellingUpdateUserDataResponse> response) {
            // Only the count is taken: the local count is brought to the title's.
            if (response && response->UserData)
                AddGemsToRechargeLocal(response->UserData->CurrentGems - userData_.CurrentGems);
            if (callbackFunction) callbackFunction(true, nullptr, "");
        }),
        Options("UpsellingOfferAddGemsToRecharge"));
}

// Takes a difference, which may be negative when the title's count is lower. With 100 counted here
// and 150 on the title, AddGemsToRecharge passes 50, and with 80 on the title it passes -20.
void PlayFabUpsellingService::AddGemsToRechargeLocal(int gemsCount) {
    if (!CanProgress()) return;
    // Added in 64 bits and then clamped, since 32-bit signed overflow is undefined. 2147483600
    // plus 100 ends at 2147483647.
    const std::int64_t gems = static_cast<std::int64_t>(userData_.CurrentGems) + gemsCount;
    userData_.CurrentGems = static_cast<std::int32_t>(gems > INT32_MAX ? INT32_MAX : gems < INT32_MIN ? INT32_MIN : gems);
    gemsToRechargeChanged_.Invoke();
}

// Has no check of the offer's state, so it can be sent for an inactive or finished offer as well.
// It fires none of the module's events; the caller learns of the new record through the callback.
void PlayFabUpsellingService::ResetUserData(UpdateCallback callbackFunction) {
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctions::Call<UpsellingUpdateUserDataResponse>(
        ResetFunction, {}, fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<UpsellingUpdateUserDataResponse> response) {
            if (!response) response = std::make_shared<UpsellingUpdateUserDataResponse>();
            if (response->UserData) userData_ = *response->UserData;
            if (callbackFunction) callbackFunction(true, response.get(), "");
        }),
        Options("UpsellingOfferUserDataReset"));
}

}  // namespace Halvoran::GameBackend
