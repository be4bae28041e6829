#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Tarvosk::Quillora {

// The lifetime ad revenue's milestones (USD) and the events named after them.
struct RevenueMilestones {
    // Passed when the total is strictly greater than the floor.
    static const std::vector<double>& FirebaseFloors();
    static const std::vector<double>& AppsFlyerFloors();
    // Passed when the total is greater than or equal to the floor; 22 floors from 0 to 50.
    static const std::vector<double>& FacebookFloors();
    // The last Facebook floor (by index) that still reports a purchase: 1.0.
    static constexpr int MaxFbEventFloor = 10;

    // From position on, the floors the total is strictly greater than; position ends on the
    // next floor to pass.
    static std::vector<double> PassFloorsBelow(const std::vector<double>& floors, int& position, double total);
    // The position of a walk that has passed every floor below the total: the next floor to pass.
    static int NextFloorAbove(const std::vector<double>& floors, double total);
    // The index of the last floor less than or equal to the total (0 when there is none).
    static int LastFloorAtOrBelow(const std::vector<double>& floors, double total);

    // "ad_revenue_over_0_1" for 0.1, "ad_revenue_over_2" for 2.
    static std::string OverFloorEventName(double floor);
    // "ad_revenue_0_10_usd" for 0.1, "ad_revenue_10_00_usd" for 10.
    static std::string FacebookEventName(double floor);
};

}  // namespace Tarvosk::Quillora
