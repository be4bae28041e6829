#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/attribution/ConversionReporter.h"

namespace Tarvosk::Quillora {

// The reporter variant of mid-core games (local parameter "QL_MidCore" "TRUE"). It reports
// nothing: its three operations do nothing, and its value scale is offered for a caller this
// application does not have.
class MidCoreConversionReporter final : public ConversionReporter {
public:
    static constexpr std::string_view LifeTimeRevenueKey = "QL_CR_LifeTimeRevenue";
    static constexpr std::string_view IapRevenueKey = "QL_CR_IapRevenue";

    static std::shared_ptr<MidCoreConversionReporter> Create();
    static std::shared_ptr<MidCoreConversionReporter> Create(Environment environment);

    // Base prices by product id; kept, read by nobody.
    static const std::map<std::string, double>& IapBasePrices();
    static void SetBasePrices(std::map<std::string, double> prices);

    void UpdateConversionValue(double) override {}
    void IapPurchased(const std::string&) override {}
    void SubscriptionPurchased(const std::string&) override {}

    // From the stored lifetime ad revenue plus the stored purchase revenue: 0 to 31, plus 32 once
    // a purchase was reported.
    int GetConversionValue() const;
    // firstStartDate is set and lies at most 24 hours back.
    bool IsFirst24Hours() const;

private:
    explicit MidCoreConversionReporter(Environment environment) : ConversionReporter(std::move(environment)) {}
};

}  // namespace Tarvosk::Quillora
