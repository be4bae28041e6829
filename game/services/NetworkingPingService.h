#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/services/CoreService.h"

namespace Game {

// The regions' ping as the ranked matchmaking asks for it. Nothing is measured: the best ping
// is the largest value and the service is never busy checking, so the matchmaking never waits
// for it.
class NetworkingPingService : public Halvoran::CoreService {
public:
    static constexpr std::int32_t UnmeasuredPing = std::numeric_limits<std::int32_t>::max();

    const std::vector<std::string>& AvailableRegions() const { return availableRegions_; }
    std::int32_t BestRegionPing() const { return bestRegionPing_; }
    bool IsWhileCheckingPing() const { return false; }

    // There is no ping to check, so nothing changes.
    void CheckNetworkPing() {}

protected:
    void OnInitialize() override { bestRegionPing_ = UnmeasuredPing; }
    void OnDeinitialize() override {}

private:
    std::vector<std::string> availableRegions_;
    std::int32_t bestRegionPing_ = 0;
};

}  // namespace Game
