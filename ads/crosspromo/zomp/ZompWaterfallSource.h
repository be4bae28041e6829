#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/crosspromo/IWaterfallsSource.h"
#include "ads/crosspromo/WaterfallEntry.h"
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

// The waterfall source of the cross-promotion service: once per start it waits for the player's
// decision on the advertising identifier, fetches the identifier when allowed, asks the Zomp
// service's "api/queue" for the enabled ad units (up to three attempts, three seconds apart) and
// hands each unit's ads to its controller. Main thread only.
class ZompWaterfallSource final : public IWaterfallsSource {
public:
    static constexpr int MaxAttempts = 3;
    static constexpr double RetryPauseSeconds = 3.0;
    // A banner wider than this takes the large-screen image.
    static constexpr float LargeBannerWidth = 700.0f;

    struct Environment {
        // Node "CrossPromo.Zomp"; null when the configuration has none.
        std::function<std::shared_ptr<ZompConfigNode>()> readConfigNode;
        // The game's store identifier (its package name).
        std::function<std::string()> storeApplicationIdentifier;
        // Null while absent.
        std::function<std::shared_ptr<Consent::IConsentService>()> consentService;
        std::function<std::shared_ptr<AdvertisingId::IAdvertisingIdService>()> advertisingIdService;
        // The device's two-letter region and language codes.
        std::function<std::string()> regionCode;
        std::function<std::string()> deviceLanguage;
        // The width in pixels of the banners the device shows.
        std::function<float()> supportedBannerWidth;
        // Calls back once the seconds of real time have passed.
        std::function<void(double seconds, std::function<void()> callback)> invokeAfterRealtime;
        CrossPromoHttpClient::Settings http;
    };

    explicit ZompWaterfallSource(Environment environment);

    void Initialize(AdControllerLookup getAdController) override;
    // Drops the controller lookup, the node and a consent subscription still waiting. A query
    // still running then ends in an error log and delivers nothing.
    void Deinitialize() override;
    // Completes at once with an empty signature: this platform asks for none.
    Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string& promotedAppId, AdUnit adUnit,
                                                                     std::uint16_t fidelityType) override;

    const std::string& Idfa() const { return idfa_; }
    const std::string& AppId() const { return appId_; }
    bool WaitsForConsent() const { return waitingForConsent_; }

    // The service's base address with its path set to "api/queue".
    static std::string QueueUrl(const std::string& serviceUrl);

private:
    struct Sending;

    void ActOnAdvertisingIdStatus(Consent::ConsentStatus status);
    void OnConsentStatusChanged(Consent::ConsentType type, Consent::ConsentStatus status);
    void FetchIdentifierAndQuery();
    void QueryServiceForAds();
    void SendAttempt(std::shared_ptr<Sending> sending, int attempt);
    bool HandleReply(const Sending& sending, int attempt, const HttpReply& reply);
    void ProcessQueueResponse(const std::string& text);
    std::shared_ptr<IAdUnitController> ControllerOf(AdUnit adUnit) const;
    template <typename Element>
    void ConvertList(AdUnit adUnit, const char* unitName, const std::vector<Element>& list) const;

    Environment environment_;
    AdControllerLookup getAdController_;
    std::shared_ptr<ZompConfigNode> configNode_;
    std::string idfa_ = DefaultIdfa;
    std::optional<std::string> idfv_;
    std::string appId_;
    CrossPromoHttpClient client_;
    ScopedSubscription consentSubscription_;
    bool waitingForConsent_ = false;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::CrossPromo::Zomp
