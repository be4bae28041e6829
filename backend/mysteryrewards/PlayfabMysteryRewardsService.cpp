#include "backend/mysteryrewards/PlayfabMysteryRewardsService.h"

#include <memory>
#include <utility>
#include <vector>

#include "backend/cloud/FunctionEnvelope.h"

namespace Halvoran::GameBackend {

PlayfabMysteryRewardsService::PlayfabMysteryRewardsService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)), sendFunction_(std::move(environment.sendFunction)) {}

CloudFunctionOptions PlayfabMysteryRewardsService::Options() const {
    CloudFunctionOptions options;
    options.send = sendFunction_;
    return options;
}

void PlayfabMysteryRewardsService::MysteryRewardsGetReward(RewardsCallback callbackFunction) {
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctions::Call<std::vector<RewardData>>(
        GetRewardFunction, {}, fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<std::vector<RewardData>> rewards) {
            if (!rewards) rewards = std::make_shared<std::vector<RewardData>>();
            // The rewards carry their own sources (a chest's contents the chest's id): the first one
            // names the broadcast.
            if (!rewards->empty() && Backend()) Backend()->HandleRewards(*rewards, rewards->front().source);
            if (callbackFunction) callbackFunction(true, rewards.get(), "");
        }),
        Options());
}

void PlayfabMysteryRewardsService::MysteryRewardsCancelReward(FailCallback callbackFunction) {
    const CloudFunctionOptions options = Options();
    // Only whether the title gave the reward up is read: a refusal is reported as one, so a
    // screen never takes a pending reward for gone while the title still holds it.
    CloudFunctions::ExecuteFunction(
        CancelRewardFunction, {},
        [callbackFunction](const std::string& functionResult) {
            std::string ignored;
            if (FunctionEnvelope::ProcessFunctionFailResponse(functionResult, false, callbackFunction, ignored)) return;
            if (callbackFunction) callbackFunction(true, "");
        },
        CloudFunctions::ErrorReporter(CancelRewardFunction, callbackFunction, options), options);
}

void PlayfabMysteryRewardsService::DebugMysteryRewardsReset(UserDataCallback callbackFunction) {
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctions::Call<MysteryRewardsUserData>(
        DebugResetFunction, {}, fail,
        [callbackFunction](std::shared_ptr<MysteryRewardsUserData> userData) {
            if (!userData) userData = std::make_shared<MysteryRewardsUserData>();
            if (callbackFunction) callbackFunction(true, userData.get(), "");
        },
        Options());
}

}  // namespace Halvoran::GameBackend
