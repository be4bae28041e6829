#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/cloud/FailCallback.h"
#include "backend/mysteryrewards/MysteryRewardsRecords.h"
#include "backend/records/RewardData.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The mystery-rewards module: asks the title for the extra reward it draws after a watched video,
// and gives a pending one up when the video failed. The draw, its intervals and its limits are the
// title's. Reached with Core::GetService<IMysteryRewardsService>(). Main thread only.
class IMysteryRewardsService : public virtual ICoreService {
public:
    // (success, the granted rewards; null on failure, failure text).
    using RewardsCallback =
        std::function<void(bool success, const std::vector<RewardData>* rewards, const std::string& failureText)>;
    // (success, the title's state of the player; null on failure, failure text).
    using UserDataCallback =
        std::function<void(bool success, const MysteryRewardsUserData* userData, const std::string& failureText)>;

    ~IMysteryRewardsService() override = default;

    virtual void MysteryRewardsGetReward(RewardsCallback callbackFunction) = 0;
    // (true, empty) once the title gave the pending reward up.
    virtual void MysteryRewardsCancelReward(FailCallback callbackFunction) = 0;
    // Developer option: the title forgets the player's mystery rewards.
    virtual void DebugMysteryRewardsReset(UserDataCallback callbackFunction) = 0;
};

}  // namespace Halvoran::GameBackend
