#pragma once

#include <functional>
#include <string>

#include "backend/freerewards/FreeRewardsRecords.h"
#include "base/Event.h"
#include "base/time/TimeSpan.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The free rewards module: each cycle's list of free rewards, claimed in order, each after a
// rewarded video; and the video chest, which opens once enough videos were watched, whatever they
// were watched for. Reached with Core::GetService<IFreeRewardsService>(). Main thread only.
class IFreeRewardsService : public virtual ICoreService {
public:
    // (success, the answer; null on failure, failure text: empty for a local refusal or a
    // transport failure, the server's message for its refusal).
    using ResponseCallback =
        std::function<void(bool success, const FreeRewardsResponse* response, const std::string& failureText)>;

    ~IFreeRewardsService() override = default;

    // Null until one arrived.
    virtual const ::Halvoran::GameBackend::FreeRewardsConfig* FreeRewardsConfig() const = 0;
    virtual const ::Halvoran::GameBackend::FreeRewardsUserData& FreeRewardsUserData() const = 0;
    // (fromServer): true when a server-state answer brought the record, false after the module's
    // own calls or NotifyVideoWasWatched.
    virtual Event<bool>& FreeRewardsUserDataUpdated() = 0;
    // Claims free reward id after its video; only the next one in order is sent.
    virtual void VideoWatchedForFreeReward(int id, ResponseCallback callback) = 0;
    // Opens the video chest; sent only once enough videos are counted.
    virtual void CollectVideoChest(ResponseCallback callback) = 0;
    // One more video counted locally; the server's next record replaces the count.
    virtual void NotifyVideoWasWatched() = 0;
    // Time left in the current cycle; negative once it has passed.
    virtual TimeSpan GetFreeRewardsResetTimeLeft() const = 0;
};

}  // namespace Halvoran::GameBackend
