/*
 * Looks up chest definitions in the configuration and collects or declines the ad chest through
 * two cloud functions. Initialization fetches the configuration node and subscribes to user data,
 * and each tree that arrives replaces the whole local ad chest state. Between trees that state
 * changes locally: a collected chest is cleared after the title confirms it, a declined one at
 * once.
 */
#include "backend/chests/PlayFabChestService.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "backend/cloud/FunctionEnvelope.h"

namespace Halvoran::GameBackend {

// Only the module part of the environment is moved into the base, so the other parts are still
// intact when the members below take them.
PlayFabChestService::PlayFabChestService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      config_(std::move(environment.config)),
      freeRewards_(std::move(environment.freeRewardsService)),
      sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabChestService::OnInitializeModule() {
    // A node of another class under the key reads as none.
    configNode_ = config_ ? config_->GetDeserializedPropertyTree<PlayFabChestsConfigNode>(PlayFabChestsConfigNode::ConfigKey)
                          : nullptr;
    // Without a backend there is nothing to listen to, and the ad chest state stays at its empty
    // default. The definitions fetched above still work.
    if (!Backend()) return;
    Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
        const auto record =
            ReadRecord<::Halvoran::GameBackend::ChestsUserData>(userData, ::Halvoran::GameBackend::ChestsUserData::UserDataKey);
        // A missing or unreadable record resets the state instead of keeping the old one, so an
        // offer from an earlier tree can't linger.
        userData_ = record ? *record : ::Halvoran::GameBackend::ChestsUserData{};
    });
}

// Null entries in the list are skipped. When an id is defined for levels 2 and 1 in that order,
// this returns the level 2 definition, because list order decides and not the level.
std::shared_ptr<ChestData> PlayFabChestService::GetChestData(const std::string& chestId) const {
    if (!configNode_) return nullptr;
    const auto& chests = configNode_->chests;
    const auto found = std::find_if(chests.begin(), chests.end(),
                                    [&chestId](const auto& chest) { return chest && chest->chestId == chestId; });
    return found == chests.end() ? nullptr : *found;
}

// Both id and level must match; there is no fallback to another level of the same id.
std::shared_ptr<ChestData> PlayFabChestService::GetChestData(const std::string& chestId, int chestLevel) const {
    if (!configNode_) return nullptr;
    const auto& chests = configNode_->chests;
    const auto found = std::find_if(chests.begin(), chests.end(), [&](const auto& chest) {
        return chest && chest->chestId == chestId && chest->level == chestLevel;
    });
    return found == chests.end() ? nullptr : *found;
}

CloudFunctionOptions PlayFabChestService::Options(std::string operationName) const {
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    return options;
}

void PlayFabChestService::CollectAdChest(RewardsCallback callbackFunction) {
    // Handed to the envelope check, which calls it when the title refuses. Rewards are null on
    // this path.
    const FailCallback refused = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    // The error handler gets its own copy of these options, since it runs after this method has
    // returned.
    const CloudFunctionOptions options = Options("CollectAdChest");
    // The result handler goes through the lifetime guard because it uses members and the answer
    // may come after the service is gone. The error handler captures only copies and needs no
    // guard.
    CloudFunctions::ExecuteFunction(
        OpenAdChestFunction, {},
        lifetime_.Guard([this, refused, callbackFunction](const std::string& functionResult) {
            std::shared_ptr<std::vector<RewardData>> rewards;
            // True means the failure has already been reported through refused, so returning here
            // keeps the caller from being answered twice. The flag says that a compressed answer
            // is accepted, in line with Options, which leaves uncompressed false.
            if (FunctionEnvelope::ProcessFunctionFailResponse(functionResult, true, refused, rewards)) return;
            // A successful answer without a readable list counts as no rewards, so the code below
            // can dereference it and the caller gets a non-null pointer.
            if (!rewards) rewards = std::make_shared<std::vector<RewardData>>();
            if (Backend()) Backend()->HandleRewards(*rewards, RewardSource);
            if (freeRewards_) freeRewards_->NotifyVideoWasWatched();
            // Cleared only on success: after a refusal or a failed call the offer stays and can be
            // collected again. This comes before the callback, so the caller already sees the
            // offer gone.
            userData_.currentAdChest.reset();
            // The list is owned by this handler, so a caller that needs the rewards later must
            // copy them.
            if (callbackFunction) callbackFunction(true, rewards.get(), "");
        }),
        // A call that never reached the title reports no text of its own.
        [options, callbackFunction](const ::PlayFab::PlayFabError& error) {
            CloudFunctions::LogError(OpenAdChestFunction, error, options);
            if (callbackFunction) callbackFunction(false, nullptr, "");
        },
        options);
}

void PlayFabChestService::CancelAdChest() {
    // The offer disappears without waiting for the title. A failed call only writes a log line and
    // does not bring it back; the next user-data tree decides again.
    userData_.currentAdChest.reset();
    const CloudFunctionOptions options = Options("CancelAdChest");
    CloudFunctions::ExecuteFunction(
        CancelAdChestFunction, {}, nullptr,
        [options](const ::PlayFab::PlayFabError& error) { CloudFunctions::LogError(CancelAdChestFunction, error, options); },
        options);
}

}  // namespace Halvoran::GameBackend
