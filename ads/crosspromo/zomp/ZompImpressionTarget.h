#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/crosspromo/IImpressionTarget.h"
#include "ads/crosspromo/http/CrossPromoHttpClient.h"
#include "ads/crosspromo/zomp/ZompConfigNode.h"
#include "ads/crosspromo/zomp/ZompRecords.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {
class IConsentService;
}
namespace Halvoran::AdvertisingId {
class IAdvertisingIdService;
}

namespace Halvoran::CrossPromo::Zomp {

// Reports the impression of an ad without a tracking address as a "display" event to the Zomp
// service's "api/event", unless the player denied analytics. The advertising identifier goes
// with it only while its consent is granted. Main thread only.
class ZompImpressionTarget final : public IImpressionTarget {
public:
    static constexpr std::int32_t DefaultPriority = -10;

    struct Environment {
        // Node "CrossPromo.Zomp", read again for every event; null when the configuration has none.
        std::function<std::shared_ptr<ZompConfigNode>()> readConfigNode;
        // The game's own package name, as the engine reports it.
        std::function<std::string()> applicationIdentifier;
        // Null while absent.
        std::function<std::shared_ptr<Consent::IConsentService>()> consentService;
        std::function<std::shared_ptr<AdvertisingId::IAdvertisingIdService>()> advertisingIdService;
        CrossPromoHttpClient::Settings http;
    };

    explicit ZompImpressionTarget(Environment environment);

    std::int32_t Priority() const override { return DefaultPriority; }
    void Initialize() override;
    void Deinitialize() override;
    // Declined for ads with a tracking address and while analytics is denied; otherwise handled
    // once the event has been sent, whatever the service answered. A unit outside AdUnit throws
    // ArgumentOutOfRangeException "adUnit".
    Task<TargetResult> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& adInfo) override;

    const std::string& Idfa() const { return idfa_; }
    const std::string& AppId() const { return appId_; }

    // The event's "placement_name" of a unit.
    static std::string PlacementName(AdUnit adUnit);

private:
    void OnConsentStatusChanged(Consent::ConsentType type, Consent::ConsentStatus status);
    void FetchIdentifier();
    Task<TargetResult> SendRequest(const EventPayload& payload);

    Environment environment_;
    std::string idfa_ = DefaultIdfa;
    std::optional<std::string> idfv_;
    std::string appId_;
    std::shared_ptr<CrossPromoHttpClient> httpClient_;
    ScopedSubscription consentSubscription_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::CrossPromo::Zomp
