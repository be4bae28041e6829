/*
 * Keeps the player's claimed steps and the road's configuration up to date from backend events,
 * and claims a step through a cloud function. Incoming trees replace the local records, while a
 * successful claim changes the local record directly. The last seen trophy count is a stored
 * property that becomes available in OnLocalDataReady.
 */
#include "backend/trophyroad/PlayFabTrophyRoadService.h"

#include <utility>

#include "backend/records/ClaimedRewards.h"

namespace Halvoran::GameBackend {

PlayFabTrophyRoadService::PlayFabTrophyRoadService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      matchmaking_(std::move(environment.matchmakingService)),
      sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabTrophyRoadService::OnInitializeModule() {
    if (!Backend()) return;
    Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
        // A tree without this part empties the record and fires no event. A part that is present
        // but unreadable also gives an empty record, but does fire one.
        if (!userData || !userData->GetPropertyTree(TrophyRoadUserData::UserDataKey)) {
            userData_ = {};
            return;
        }
        const auto record =
            ReadRecord<::Halvoran::GameBackend::TrophyRoadUserData>(userData, TrophyRoadUserData::UserDataKey);
        userData_ = record ? *record : ::Halvoran::GameBackend::TrophyRoadUserData{};
        updated_.Invoke(true);
    });
    Listen(Backend()->ApplicationDataReceived(), [this](const TreePtr& applicationData) {
        if (const auto record = ReadRecord<::Halvoran::GameBackend::TrophyRoadConfig>(
                applicationData, TrophyRoadConfig::ApplicationDataKey))
            config_ = *record;
    });
    // A fresh run starts with the road's progress counted as seen.
    Listen(Backend()->LoginSucceeded(), [this](const IBackendService::LoginResultPtr&) { UpdateLastSeenTrophies(); });
}

void PlayFabTrophyRoadService::OnLocalDataReady() {
    lastSeenTrophies_ =
        DataService()->GetProperty<int>(LastSeenTrophiesPropertyKey, 0, DataService()->DefaultLocalContainerKey());
}

void PlayFabTrophyRoadService::UpdateLastSeenTrophies() {
    // A call before OnLocalDataReady has set the property, or without matchmaking, changes
    // nothing.
    if (!lastSeenTrophies_ || !matchmaking_) return;
    lastSeenTrophies_->SetValue(matchmaking_->TotalTrophies());
    DataService()->SaveAll();
}

void PlayFabTrophyRoadService::CollectReward(int level, RewardsCallback callback) {
    // Holds its own copy of the callback and no pointer to the service.
    const FailCallback fail = [callback](bool success, const std::string& text) {
        if (callback) callback(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    ownKeys.Add("level", level);
    CloudFunctionOptions options;
    options.operationName = "CollectReward";
    options.send = sendFunction_;
    CloudFunctions::Call<std::vector<RewardData>>(
        ClaimFunction, ownKeys, fail,
        lifetime_.Guard([this, level, callback](std::shared_ptr<std::vector<RewardData>> rewards) {
            // Success without a payload becomes an empty list, so the callback gets a non-null
            // pointer. This handler owns the list, so callers copy what they keep.
            if (!rewards) rewards = std::make_shared<std::vector<RewardData>>();
            if (Backend()) Backend()->HandleRewards(*rewards, RewardSource);
            // Marked before the callback and the event, so both already see the step as claimed.
            ClaimedRewards::MarkClaimed(userData_.claimedRewards, level);
            if (callback) callback(true, rewards.get(), "");
            updated_.Invoke(false);
        }),
        options);
}

}  // namespace Halvoran::GameBackend
