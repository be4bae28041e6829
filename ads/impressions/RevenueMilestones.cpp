/*
 * Holds the ascending revenue floors for the three receivers, finds where a total stands among
 * them and builds the event names. Two walks exist because the comparisons differ: one passes
 * floors strictly below the total, the other also accepts an equal one.
 */
#include "ads/impressions/RevenueMilestones.h"

#include <algorithm>

#include "base/text/Format.h"

namespace Tarvosk::Quillora {

const std::vector<double>& RevenueMilestones::FirebaseFloors() {
    static const std::vector<double> floors{0.1, 0.2, 0.3, 0.4, 0.5, 1, 2};
    return floors;
}

const std::vector<double>& RevenueMilestones::AppsFlyerFloors() {
    static const std::vector<double> floors{0.3, 0.4, 0.5, 0.7, 1, 2};
    return floors;
}

const std::vector<double>& RevenueMilestones::FacebookFloors() {
    static const std::vector<double> floors{0,   0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1,
                                            1.5, 2,   2.5, 3,   3.5, 4,   4.5, 5,   10,  20,  50};
    return floors;
}

// With the Firebase floors, position 1 and a total of 0.35, this returns 0.2 and 0.3 and leaves
// position at 3. A negative position is raised to 0 first.
std::vector<double> RevenueMilestones::PassFloorsBelow(const std::vector<double>& floors, int& position,
                                                       double total) {
    std::vector<double> passed;
    position = std::max(position, 0);
    while (static_cast<std::size_t>(position) < floors.size() && total > floors[static_cast<std::size_t>(position)])
        passed.push_back(floors[static_cast<std::size_t>(position++)]);
    return passed;
}

// The result equals the list's size once all floors are passed: a total of 3 gives 7 for Firebase,
// so check it before indexing.
int RevenueMilestones::NextFloorAbove(const std::vector<double>& floors, double total) {
    int position = 0;
    PassFloorsBelow(floors, position, total);
    return position;
}

// The last match wins, which relies on ascending floors. A result of 0 can mean either the first
// floor or none.
int RevenueMilestones::LastFloorAtOrBelow(const std::vector<double>& floors, double total) {
    int last = 0;
    for (std::size_t index = 0; index < floors.size(); ++index)
        if (floors[index] <= total) last = static_cast<int>(index);
    return last;
}

std::string RevenueMilestones::OverFloorEventName(double floor) {
    std::string text = Halvoran::Text::ToInvariantString(floor);
    std::replace(text.begin(), text.end(), '.', '_');
    return "ad_revenue_over_" + text;
}

std::string RevenueMilestones::FacebookEventName(double floor) {
    std::string text = Halvoran::Text::FormatWith("{0:0.00}", floor);
    std::replace(text.begin(), text.end(), '.', '_');
    return "ad_revenue_" + text + "_usd";
}

}  // namespace Tarvosk::Quillora
