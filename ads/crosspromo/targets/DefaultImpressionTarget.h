#pragma once

#include <cstdint>
#include <memory>

#include "ads/crosspromo/IImpressionTarget.h"
#include "ads/crosspromo/http/CrossPromoHttpClient.h"

namespace Halvoran::CrossPromo {

// Reports the impression of an ad that has a tracking address by requesting that address, up to
// three attempts one right after the other. Ads without one are left to the next target.
class DefaultImpressionTarget final : public IImpressionTarget {
public:
    static constexpr std::int32_t DefaultPriority = 0;
    static constexpr int MaxAttempts = 3;

    DefaultImpressionTarget();
    explicit DefaultImpressionTarget(CrossPromoHttpClient::Settings settings);

    std::int32_t Priority() const override { return DefaultPriority; }
    void Initialize() override {}
    void Deinitialize() override {}
    // Handled once a request answered a success status; declined without an address or after the
    // third failure.
    Task<TargetResult> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& adInfo) override;

private:
    std::shared_ptr<CrossPromoHttpClient> httpClient_;
};

}  // namespace Halvoran::CrossPromo
