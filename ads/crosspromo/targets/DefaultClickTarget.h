#pragma once

#include <cstdint>
#include <memory>

#include "ads/crosspromo/IClickTarget.h"
#include "ads/crosspromo/http/CrossPromoHttpClient.h"

namespace Halvoran::CrossPromo {

// The last click target: opens the click address, or, for an ad with an alternative address,
// tracks the click with a request of the click address (redirects followed) and opens the
// alternative address at once.
class DefaultClickTarget final : public IClickTarget {
public:
    static constexpr std::int32_t DefaultPriority = -1000;

    DefaultClickTarget();
    explicit DefaultClickTarget(CrossPromoHttpClient::Settings settings);

    std::int32_t Priority() const override { return DefaultPriority; }
    // Makes the client, which follows redirects.
    void Initialize() override;
    void Deinitialize() override {}
    // Fails with the transport error when the tracking request of an ad with an alternative
    // address gets no answer; the alternative address has been opened by then.
    Task<TargetResult> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& adInfo) override;

private:
    CrossPromoHttpClient::Settings settings_;
    std::shared_ptr<CrossPromoHttpClient> httpClient_;
};

}  // namespace Halvoran::CrossPromo
