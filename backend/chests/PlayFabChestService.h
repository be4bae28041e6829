/*
 * Declares the PlayFab chest service, which answers definition lookups from a configuration node
 * and keeps the current ad chest offer as local state. The node is fetched during initialization,
 * so before that, or without a configuration, lookups give null and the chest ids are empty.
 * Collecting and cancelling send cloud functions and update the local offer.
 */
#pragma once

#include <memory>
#include <string>

#include "backend/chests/IChestsService.h"
#include "backend/chests/PlayFabChestsConfigNode.h"
#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"

namespace Halvoran::GameBackend {

// The chests module over "ChestsOpenAdChest" and "ChestsCancelAdChest". A user-data tree without
// the chest state, or with one that cannot be read, leaves no ad chest on offer.
class PlayFabChestService : public BackendFeatureModule, public IChestsService {
public:
    static constexpr const char* OpenAdChestFunction = "ChestsOpenAdChest";
    static constexpr const char* CancelAdChestFunction = "ChestsCancelAdChest";
    // Goes to the backend together with the granted rewards, as the label of where they came from.
    static constexpr const char* RewardSource = "chest";

    // Only the collaborators vary between a live instance and one under test: filling in the send
    // function lets a test answer the calls itself.
    struct Environment {
        BackendFeatureModule::Environment module;
        // None: no definitions.
        std::shared_ptr<Config::Config> config;
        // None: an opened ad chest counts no video locally.
        std::shared_ptr<IFreeRewardsService> freeRewardsService{};
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabChestService(Environment environment);
    PlayFabChestService(const PlayFabChestService&) = delete;
    PlayFabChestService& operator=(const PlayFabChestService&) = delete;

    // Returned by value, so the text stays valid whatever happens to the node. An empty string
    // means that no node was found or that it names no chest.
    std::string VictoryChestId() const override { return configNode_ ? configNode_->VictoryChestId : std::string(); }
    std::string SupportChestId() const override { return configNode_ ? configNode_->SupportChestId : std::string(); }
    const ::Halvoran::GameBackend::ChestsUserData& ChestsUserData() const override { return userData_; }
    // Overriding these two hides every GetChestData of the interface, including the typed
    // templates; the using declaration below makes those callable on this class again.
    std::shared_ptr<ChestData> GetChestData(const std::string& chestId) const override;
    std::shared_ptr<ChestData> GetChestData(const std::string& chestId, int chestLevel) const override;
    using IChestsService::GetChestData;
    void CollectAdChest(RewardsCallback callbackFunction) override;
    void CancelAdChest() override;

protected:
    void OnInitializeModule() override;

private:
    CloudFunctionOptions Options(std::string operationName) const;

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<IFreeRewardsService> freeRewards_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    // Null until OnInitializeModule has run, and afterwards too when the configuration has no
    // fitting node. Each reader checks for that.
    std::shared_ptr<PlayFabChestsConfigNode> configNode_;
    ::Halvoran::GameBackend::ChestsUserData userData_;
    // As the last member it is destroyed first, while the state that guarded handlers touch still
    // exists.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
