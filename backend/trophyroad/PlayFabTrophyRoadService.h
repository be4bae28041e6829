/*
 * Declares the trophy road service that joins backend data, the matchmaking trophy count and one
 * stored property. Accessors return references to the service's own members, so callers see later
 * updates through them. The base module calls the two protected hooks, which fill those members.
 */
#pragma once

#include <memory>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/trophyroad/ITrophyRoadService.h"
#include "base/LifetimeGuard.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran::GameBackend {

// The trophy road module over "TrophyRoadClaimReward". A tree without the road keeps the row; a
// user-data tree without the claims empties them until the next tree that has them.
class PlayFabTrophyRoadService : public BackendFeatureModule, public ITrophyRoadService {
public:
    static constexpr const char* ClaimFunction = "TrophyRoadClaimReward";
    static constexpr const char* LastSeenTrophiesPropertyKey = "PlayFabTrophyRoadService-LastSeenTrophies";
    static constexpr const char* RewardSource = "trophy_road";

    // What the constructor needs, gathered in one value that it takes by copy or move and then
    // moves from.
    struct Environment {
        BackendFeatureModule::Environment module;
        // None: the trophies last seen stay 0.
        std::shared_ptr<IMatchmakingService> matchmakingService;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabTrophyRoadService(Environment environment);
    // Copying is ruled out because the event handlers capture this object's address.
    PlayFabTrophyRoadService(const PlayFabTrophyRoadService&) = delete;
    PlayFabTrophyRoadService& operator=(const PlayFabTrophyRoadService&) = delete;

    // The type is fully qualified because the method has the same name and hides it inside the
    // class.
    const ::Halvoran::GameBackend::TrophyRoadUserData& TrophyRoadUserData() const override { return userData_; }
    const ::Halvoran::GameBackend::TrophyRoadConfig& TrophyRoadConfig() const override { return config_; }
    int LastSeenTrophies() const override { return lastSeenTrophies_ ? lastSeenTrophies_->Value() : 0; }
    Event<bool>& TrophyRoadUserDataUpdated() override { return updated_; }
    void CollectReward(int level, RewardsCallback callback) override;
    void UpdateLastSeenTrophies() override;

protected:
    void OnInitializeModule() override;
    void OnLocalDataReady() override;

private:
    std::shared_ptr<IMatchmakingService> matchmaking_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    ::Halvoran::GameBackend::TrophyRoadUserData userData_;
    ::Halvoran::GameBackend::TrophyRoadConfig config_;
    // Null until OnLocalDataReady; LastSeenTrophies() returns 0 until then.
    std::shared_ptr<SmartProperty<int>> lastSeenTrophies_;
    Event<bool> updated_;
    // Declared last, so it is destroyed before the other members, which the claim's answer handler
    // uses through this.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
