/*
 * Mirrors the server's free-rewards record and configuration, and sends claims for the next reward
 * or the video chest. Server-state events replace the local copies, while both claims pass a local
 * check and then share Claim, whose answer replaces the record again. The refresh callback reports
 * user data as stale once the cycle's time has run out. The update event tells the two origins
 * apart with true for server state and false for local changes.
 */
#include "backend/freerewards/PlayFabFreeRewardsService.h"

#include <utility>

#include "backend/cloud/FunctionEnvelope.h"
#include "backend/records/IntervalDataRefreshFlags.h"

namespace Halvoran::GameBackend {

PlayFabFreeRewardsService::PlayFabFreeRewardsService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      serverDateTime_(std::move(environment.serverDateTime)),
      sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabFreeRewardsService::OnInitializeModule() {
    // Without a backend no configuration ever arrives, so CollectVideoChest refuses each call.
    if (!Backend()) return;
    Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
        // Tested apart from ReadRecord, which returns null both for a missing record and for an
        // unreadable one; only the unreadable one goes on to raise the event.
        if (!userData || !userData->GetPropertyTree(FreeRewardsUserData::UserDataKey)) {
            userData_ = {};
            return;
        }
        // The type is fully qualified because the accessor of the same name hides it inside this
        // class.
        const auto record =
            ReadRecord<::Halvoran::GameBackend::FreeRewardsUserData>(userData, FreeRewardsUserData::UserDataKey);
        userData_ = record ? *record : ::Halvoran::GameBackend::FreeRewardsUserData{};
        updated_.Invoke(true);
    });
    Listen(Backend()->ApplicationDataReceived(), [this](const TreePtr& applicationData) {
        if (const auto record = ReadRecord<::Halvoran::GameBackend::FreeRewardsConfig>(
                applicationData, FreeRewardsConfig::ApplicationDataKey))
            config_ = *record;
    });
    AddRefreshFlagsCallback([this] { return GetIntervalDataRefreshFlags(); });
}

DateTime PlayFabFreeRewardsService::Now() const {
    return serverDateTime_ ? DateTime::SpecifyKind(serverDateTime_->Current(), DateTimeKind::Utc) : DateTime::MinValue;
}

TimeSpan PlayFabFreeRewardsService::GetFreeRewardsResetTimeLeft() const {
    // Without a configuration the cycle lasts zero minutes, so it counts as over as soon as its
    // start is reached.
    const double minutes = config_ ? config_->freeRewardsResetTime : 0.0;
    const DateTime start = DateTime::SpecifyKind(userData_.lastFreeRewardsResetTime, DateTimeKind::Utc);
    // A 240-minute cycle started at 10:00 has 240 - 150 = 90 minutes left at 12:30, and -10 at
    // 14:10.
    return TimeSpan::FromMinutes(minutes) - (Now() - start);
}

const std::vector<std::string>* PlayFabFreeRewardsService::GetIntervalDataRefreshFlags() {
    // The server rolls the cycle over: until its new record arrives, every tick asks again.
    if (GetFreeRewardsResetTimeLeft() > TimeSpan()) return nullptr;
    // The list is reused between ticks, so it is emptied first or it would grow by one flag each
    // time. The caller gets a pointer to this member, not a copy.
    intervalDataFlags_.clear();
    intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagUserData);
    return &intervalDataFlags_;
}

void PlayFabFreeRewardsService::NotifyVideoWasWatched() {
    ++userData_.videosWatched;
    updated_.Invoke(false);
}

void PlayFabFreeRewardsService::VideoWatchedForFreeReward(int id, ResponseCallback callback) {
    // Only the next reward in order: the title would refuse any other.
    if (id != userData_.claimedRewards) {
        if (callback) callback(false, nullptr, "");
        return;
    }
    CloudFunctionParameters ownKeys;
    ownKeys.Add("cycle", userData_.currentFreeRewardsCycle).Add("rewardId", id);
    Claim(FreeRewardFunction, ownKeys, RewardSource, std::move(callback));
}

void PlayFabFreeRewardsService::CollectVideoChest(ResponseCallback callback) {
    // With five videos required, a count of 4 is refused here and 5 is sent.
    if (!config_ || userData_.videosWatched < config_->videosForVideoChest) {
        if (callback) callback(false, nullptr, "");
        return;
    }
    Claim(VideoChestFunction, {}, VideoChestSource, std::move(callback));
}

void PlayFabFreeRewardsService::Claim(const char* functionName, const CloudFunctionParameters& ownKeys,
                                      const char* source, ResponseCallback callback) {
    CloudFunctionOptions options;
    options.send = sendFunction_;
    const FailCallback refused = [callback](bool success, const std::string& text) {
        if (callback) callback(success, nullptr, text);
    };
    // Guarded because it uses this object, which may be gone when the answer comes; the refusal
    // and transport handlers hold only copies.
    auto onPayload = lifetime_.Guard([this, source, callback](std::shared_ptr<FreeRewardsResponse> response) {
        // A success without a payload becomes an empty answer, so the caller's pointer is not null
        // on success.
        if (!response) response = std::make_shared<FreeRewardsResponse>();
        // Reward handlers run while the old record is still in place; the record is replaced
        // before the update event, so its listeners read the new one.
        if (Backend()) Backend()->HandleRewards(response->rewards, source);
        if (response->freeRewardsUserData) userData_ = *response->freeRewardsUserData;
        updated_.Invoke(false);
        // The answer is passed as a raw pointer, so a caller that needs it after the callback
        // copies it.
        if (callback) callback(true, response.get(), "");
    });
    const std::string name = functionName;
    CloudFunctions::ExecuteFunction(
        name, ownKeys,
        [refused, onPayload = std::move(onPayload)](const std::string& functionResult) mutable {
            std::shared_ptr<FreeRewardsResponse> payload;
            // A true result means the refusal has already reached the caller through refused, so
            // returning here keeps the callback from running twice.
            if (FunctionEnvelope::ProcessFunctionFailResponse<FreeRewardsResponse>(functionResult, true, refused, payload))
                return;
            onPayload(std::move(payload));
        },
        // A transport failure is logged; the caller learns only that it failed.
        [name, options, callback](const ::PlayFab::PlayFabError& error) {
            CloudFunctions::LogError(name, error, options);
            if (callback) callback(false, nullptr, "");
        },
        options);
}

}  // namespace Halvoran::GameBackend
