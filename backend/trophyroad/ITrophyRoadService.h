#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "backend/trophyroad/TrophyRoadRecords.h"
#include "base/Event.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The trophy road module: the row of steps of the application data, the steps claimed, the
// trophies last seen on the road, and the claim of a step. The trophy count is the matchmaking
// module's. Reached with Core::GetService<ITrophyRoadService>(). Main thread only.
class ITrophyRoadService : public virtual ICoreService {
public:
    // (success, the granted rewards; null on failure, failure text).
    using RewardsCallback =
        std::function<void(bool success, const std::vector<RewardData>* rewards, const std::string& failureText)>;

    ~ITrophyRoadService() override = default;

    virtual const ::Halvoran::GameBackend::TrophyRoadUserData& TrophyRoadUserData() const = 0;
    virtual const ::Halvoran::GameBackend::TrophyRoadConfig& TrophyRoadConfig() const = 0;
    // Stored "PlayFabTrophyRoadService-LastSeenTrophies"; 0 until read.
    virtual int LastSeenTrophies() const = 0;
    // (fromServer): true after a user part arrived, false after a local claim.
    virtual Event<bool>& TrophyRoadUserDataUpdated() = 0;
    // Claims the step; the title checks the trophies and earlier claims.
    virtual void CollectReward(int level, RewardsCallback callback) = 0;
    // The total trophies become the last seen ones, saved at once.
    virtual void UpdateLastSeenTrophies() = 0;
};

}  // namespace Halvoran::GameBackend
