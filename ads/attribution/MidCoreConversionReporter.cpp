/*
 * Computes a conversion value on demand from stored revenue, while the reporting methods inherited
 * from ConversionReporter are overridden to do nothing. GetConversionValue adds the two stored
 * revenues, runs them through a step scale and adds a fixed bonus for a recorded purchase. Create
 * stores the object in the base class's slot, so ConversionReporter::Instance returns it.
 */
#include "ads/attribution/MidCoreConversionReporter.h"

#include <array>
#include <cmath>
#include <utility>

#include "base/time/TimeSpan.h"

namespace Tarvosk::Quillora {

namespace {

// One map for the whole process: SetBasePrices replaces its content entirely, and references from
// IapBasePrices see the new prices.
std::map<std::string, double>& BasePrices() {
    static std::map<std::string, double> prices;
    return prices;
}

// The upper bounds of the scale above 1 dollar and the value of each step.
constexpr std::array<std::pair<float, int>, 12> MidCoreSteps{{{1.15f, 19},
                                                              {1.5f, 20},
                                                              {1.85f, 21},
                                                              {2.5f, 22},
                                                              {4.0f, 23},
                                                              {6.0f, 24},
                                                              {8.5f, 25},
                                                              {15.0f, 26},
                                                              {25.0f, 27},
                                                              {40.0f, 28},
                                                              {62.5f, 29},
                                                              {87.5f, 30}}};
constexpr int MidCoreTopValue = 31;
constexpr int MidCorePurchaseBonus = 32;

int MidCoreScale(float revenue) {
    if (revenue < 0.0f) return 0;
    if (revenue <= 0.1f) return static_cast<int>(std::nearbyint(revenue * 100.0f));
    if (revenue <= 1.0f) return static_cast<int>(std::nearbyint((revenue - 0.2f) * 10.0f)) + 11;
    // The first bound that is not exceeded decides, so the table must stay in ascending order. A
    // bound belongs to its own step: exactly 4.0 gives 23.
    for (const auto& [bound, value] : MidCoreSteps)
        if (revenue <= bound) return value;
    return MidCoreTopValue;
}

}  // namespace

std::shared_ptr<MidCoreConversionReporter> MidCoreConversionReporter::Create() { return Create(ProgramEnvironment()); }

std::shared_ptr<MidCoreConversionReporter> MidCoreConversionReporter::Create(Environment environment) {
    std::shared_ptr<MidCoreConversionReporter> reporter(new MidCoreConversionReporter(std::move(environment)));
    Store(reporter);
    return reporter;
}

const std::map<std::string, double>& MidCoreConversionReporter::IapBasePrices() { return BasePrices(); }

void MidCoreConversionReporter::SetBasePrices(std::map<std::string, double> prices) { BasePrices() = std::move(prices); }

int MidCoreConversionReporter::GetConversionValue() const {
    // Missing entries count as 0. Ad revenue of 4.2 and purchase revenue of 10 make 14.2, which
    // gives 26, or 58 with the purchase mark. As the scale ends at 31, the bonus of 32 keeps both
    // ranges apart.
    const float revenue = environment_.getPreferenceFloat(LifeTimeRevenueKey, 0.0f) +
                          static_cast<float>(environment_.getPreferenceInt(IapRevenueKey, 0));
    int value = MidCoreScale(revenue);
    if (environment_.hasPreference(HavePurchaseKey)) value += MidCorePurchaseBonus;
    return value;
}

bool MidCoreConversionReporter::IsFirst24Hours() const {
    if (!firstStartDate) return false;
    // Measures elapsed time, unlike IsDayZero: after a start at 23:50 the window runs until 23:50
    // the next day, inclusive.
    return (environment_.utcNow() - *firstStartDate) <= Halvoran::TimeSpan::FromHours(24);
}

}  // namespace Tarvosk::Quillora
