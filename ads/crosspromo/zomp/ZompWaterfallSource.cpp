/*
 * Carries one start of the source from the consent decision to filled ad controllers. Initialize
 * reads the node and the app id, then either goes on at once or leaves a subscription that resumes
 * the chain when the player decides. The request is built once and reused by every attempt, and a
 * usable reply is parsed and converted unit by unit into waterfall entries. The callbacks for
 * consent, identifier, reply and retry are wrapped by lifetime_, because each may run after the
 * call that created it. Deinitialize cancels no request; later steps notice the stop by finding
 * configNode_ or getAdController_ empty. Failures end in the log and are not reported to the
 * caller.
 */
#include "ads/crosspromo/zomp/ZompWaterfallSource.h"

#include <exception>
#include <utility>

#include "ads/crosspromo/IAdUnitController.h"
#include "ads/crosspromo/http/WebAddress.h"
#include "ads/crosspromo/zomp/AdvertisingIdText.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "framework/web/JsonHttpContent.h"
#include "services/consent/IAdvertisingIdService.h"
#include "services/consent/IConsentService.h"

namespace Halvoran::CrossPromo::Zomp {

namespace {

using Consent::ConsentStatus;
using Consent::ConsentType;
using Serialization::Json::Json;

// Used for building the request, for posting it and for handling the reply, so a reply that can't
// be parsed is logged under this text too.
constexpr const char* CommunicationError = "[zomp] Exception during communication with server.\n{0}";

// What an element's assets give the entry: the host page and the content asset.
std::string HostOf(const BannerAssetCollection&, const ZompConfigNode& node) { return node.bannerHtmlContainer; }
// Embedded squares have no host page, so their entry keeps an empty host address. ConvertList
// picks among these overloads by the type of the element's assets, so a new kind of assets needs
// both a HostOf and a ContentOf.
std::string HostOf(const EmbeddedSquareAssetCollection&, const ZompConfigNode&) { return {}; }
std::string HostOf(const InterstitialAssetCollection& assets, const ZompConfigNode&) { return assets.htmlUrl; }
std::string HostOf(const RewardedAssetCollection& assets, const ZompConfigNode&) { return assets.htmlUrl; }

// The comparison is strict: a width of 700 still takes the standard image, 701 takes the large
// one. The overloads below ignore the width.
std::string ContentOf(const BannerAssetCollection& assets, float bannerWidth) {
    return bannerWidth > ZompWaterfallSource::LargeBannerWidth ? assets.ipadBannerUrl : assets.standardBannerUrl;
}
std::string ContentOf(const EmbeddedSquareAssetCollection& assets, float) { return assets.videoUrl; }
std::string ContentOf(const InterstitialAssetCollection& assets, float) { return assets.videoUrl; }
std::string ContentOf(const RewardedAssetCollection& assets, float) { return assets.videoUrl; }

}  // namespace

// One queue request: the address and the body, made once for every attempt.
struct ZompWaterfallSource::Sending {
    // Sending is held by shared pointer because the reply callback and the retry timer both need
    // it after SendAttempt has returned.
    std::string url;
    Web::JsonHttpContent content;
};

// The client takes its settings from environment_, not from the parameter, which has already been
// moved from. This relies on environment_ being declared before client_ in the class.
ZompWaterfallSource::ZompWaterfallSource(Environment environment)
    : environment_(std::move(environment)), client_(environment_.http) {}

// The lookup, the node and the app id must be in place before consent is examined, since a status
// that is already decided can start the query within this same call.
void ZompWaterfallSource::Initialize(AdControllerLookup getAdController) {
    getAdController_ = std::move(getAdController);
    configNode_ = environment_.readConfigNode();
    // A default node stands in for absent configuration, so that a null configNode_ later on means
    // one thing only: the source has been stopped.
    if (!configNode_) configNode_ = std::make_shared<ZompConfigNode>();
    appId_ = environment_.storeApplicationIdentifier();
    idfv_.reset();
    Log::Info("Initializing Zomp waterfall source");

    if (const auto consent = environment_.consentService()) {
        ActOnAdvertisingIdStatus(consent->GetConsentStatus(ConsentType::AdvertisingIdentifier));
        return;
    }
    Log::Warning(
        "[zomp] Consent Service implementation is not available in project. App might be liable for using IDFA w/o "
        "consent.");
    FetchIdentifierAndQuery();
}

void ZompWaterfallSource::Deinitialize() {
    getAdController_ = {};
    configNode_.reset();
    // A decision that comes after the service stopped must not start a query for nobody.
    consentSubscription_.Reset();
    waitingForConsent_ = false;
}

Task<std::shared_ptr<IAdSignature>> ZompWaterfallSource::GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                                      std::uint16_t) {
    return Task<std::shared_ptr<IAdSignature>>::FromResult(std::make_shared<SignResponse>());
}

std::string ZompWaterfallSource::QueueUrl(const std::string& serviceUrl) {
    return WebAddress::WithPath(serviceUrl, "api/queue");
}

// Reached from Initialize with the current status and from OnConsentStatusChanged with a new one.
// Granted fetches the real identifier first, Denied queries with DefaultIdfa, and Unknown sends
// nothing and waits. If the consent service can't be obtained while the status is Unknown, nothing
// is left waiting and no query follows. A value outside the three cases throws.
void ZompWaterfallSource::ActOnAdvertisingIdStatus(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            if (const auto consent = environment_.consentService()) {
                waitingForConsent_ = true;
                consentSubscription_ = consent->ConsentStatusChanged().Subscribe(lifetime_.Guard(
                    [this](ConsentType type, ConsentStatus changed) { OnConsentStatusChanged(type, changed); }));
            }
            return;
        case ConsentStatus::Granted: FetchIdentifierAndQuery(); return;
        case ConsentStatus::Denied:
            idfa_ = DefaultIdfa;
            QueryServiceForAds();
            return;
    }
    throw ArgumentOutOfRangeException("status");
}

void ZompWaterfallSource::OnConsentStatusChanged(ConsentType type, ConsentStatus status) {
    // Decisions about other consent types leave the subscription in place, so the wait goes on.
    if (type != ConsentType::AdvertisingIdentifier) return;
    // The subscription and the flag are cleared before acting on the status. A change to Unknown
    // subscribes again and sets the flag, and clearing them afterwards would undo that and lose
    // the later decision.
    consentSubscription_.Reset();
    waitingForConsent_ = false;
    ActOnAdvertisingIdStatus(status);
}

// The query starts from the callback, once the identifier is there. Without the service it starts
// right away with the default identifier. An exception caught here is only logged, and this path
// then sends no query.
void ZompWaterfallSource::FetchIdentifierAndQuery() {
    const auto advertising = environment_.advertisingIdService();
    if (!advertising) {
        Log::Warning(
            "[zomp] Advertisements service is not available in the project, and the advertising identifier can't be "
            "fetched");
        idfa_ = DefaultIdfa;
        QueryServiceForAds();
        return;
    }
    try {
        advertising->GetAdvertisingIdInfoAsync().Then(
            lifetime_.Guard([this](const AdvertisingId::AdvertisingIdInfo& info) {
                idfa_ = IdfaOf(info);
                QueryServiceForAds();
            }));
    } catch (const std::exception& error) {
        Log::Error(std::string("[zomp] Error fetching Advertising Identifier. ") + error.what());
    }
}

// Every path that settles the identifier ends here. The request goes out only with an app id, a
// live node and at least one enabled ad unit; otherwise the function returns and no attempt is
// counted.
void ZompWaterfallSource::QueryServiceForAds() {
    if (appId_.empty()) {
        Log::Warning("[zomp] App Id is not set in Zomp Config Node. Won't query service for ads.");
        return;
    }
    // An identifier that arrives after the service stopped finds no node.
    if (!configNode_) return;
    const ZompConfigNode& node = *configNode_;
    if (!node.queryForBanners && !node.queryForEmbeddedSquare && !node.queryForInterstitials &&
        !node.queryForRewarded) {
        Log::Warning(
            "[zomp] There's no ad unit for which 'Use' is marked as 'true' in the Zomp Config Node. Won't query "
            "service "
            "for ads.");
        return;
    }
    QueuePayload payload;
    payload.idfa = idfa_;
    payload.idfv = idfv_;
    payload.appId = appId_;
    payload.regionCode = environment_.regionCode();
    payload.deviceLanguage = environment_.deviceLanguage();
    if (node.queryForBanners) payload.adUnits.emplace_back("banner");
    // Embedded squares are requested under the word "video", which differs from the name the logs
    // use for them.
    if (node.queryForEmbeddedSquare) payload.adUnits.emplace_back("video");
    if (node.queryForInterstitials) payload.adUnits.emplace_back("interstitial");
    if (node.queryForRewarded) payload.adUnits.emplace_back("rewarded");

    std::shared_ptr<Sending> sending;
    // An exception while the address or the body is made is logged and ends the query before the
    // first attempt, because a retry would only build the same request again.
    try {
        sending = std::make_shared<Sending>(Sending{QueueUrl(node.serviceUrl), Web::JsonHttpContent(payload)});
    } catch (const std::exception& error) {
        Log::ErrorFormat(CommunicationError, std::string(error.what()));
        return;
    }
    SendAttempt(std::move(sending), 1);
}

// Posts the request and, when HandleReply asks for it, schedules itself with the next attempt
// number. With three attempts there are at most two pauses: attempt 1, pause, attempt 2, pause,
// attempt 3.
void ZompWaterfallSource::SendAttempt(std::shared_ptr<Sending> sending, int attempt) {
    Log::InfoFormat("Querying {0} on attempt {1} of {2}", sending->url, attempt, MaxAttempts);
    try {
        client_.PostJson(sending->url, sending->content)
            .Then(lifetime_.Guard([this, sending, attempt](const HttpReply& reply) {
                bool retry = false;
                // The outer try can't cover a callback that runs after SendAttempt has returned,
                // so the callback catches for itself. An exception from HandleReply ends the query
                // without a retry: a success reply with a malformed body is not requested again.
                try {
                    retry = HandleReply(*sending, attempt, reply);
                } catch (const std::exception& error) {
                    Log::ErrorFormat(CommunicationError, std::string(error.what()));
                    return;
                }
                if (!retry) return;
                environment_.invokeAfterRealtime(RetryPauseSeconds, lifetime_.Guard([this, sending, attempt] {
                    SendAttempt(sending, attempt + 1);
                }));
            }));
    } catch (const std::exception& error) {
        Log::ErrorFormat(CommunicationError, std::string(error.what()));
    }
}

// Returns true only when another attempt should follow. Success, a 400 and the last failed attempt
// all return false.
bool ZompWaterfallSource::HandleReply(const Sending& sending, int attempt, const HttpReply& reply) {
    // Each attempt sends the same body, so a request the service calls malformed is not repeated.
    // The request and the reply are logged together to show what was refused.
    if (!reply.failed && reply.status == 400) {
        Log::Error("[zomp] Bad Request. No retry attempts will be made.\nRequest sent:" + sending.content.Text() +
                   "\nResponse received:" + reply.body);
        return false;
    }
    if (reply.IsSuccessStatus()) {
        // 204 is a success without a body, so it has to be sorted out before the parser sees the
        // text.
        if (reply.status == 204) {
            Log::Info("[zomp] queue request was successful, but no content is available for this app.");
            return false;
        }
        ProcessQueueResponse(reply.body);
        return false;
    }
    Log::WarningFormat(
        "[zomp] Could not fetch data from server on attempt {0} of {1}. Http return code: {2}. Waiting {3} seconds to "
        "retry.",
        attempt, MaxAttempts, HttpStatusName(reply.failed ? 0 : reply.status), RetryPauseSeconds);
    // Attempts count from 1, so with a limit of 3 the failures of attempts 1 and 2 ask for a retry
    // and that of attempt 3 stops.
    if (attempt >= MaxAttempts) {
        Log::ErrorFormat("[zomp] Could not fetch queue data after {0} failed attempts.", MaxAttempts);
        return false;
    }
    return true;
}

// An empty object such as {} leaves response null and ends in a warning. An object with content
// but no "ad_units", such as {"a":1}, throws, and the reply callback in SendAttempt logs that.
void ZompWaterfallSource::ProcessQueueResponse(const std::string& text) {
    const auto tree = Json::GetPropertyTreeFromJson(text);
    std::shared_ptr<QueueResponse> response;
    if (tree && (!tree->Properties().Empty() || !tree->PropertyTrees().Empty())) {
        if (!tree->ContainsKey("ad_units")) throw InvalidOperationException("The queue response has no \"ad_units\".");
        response = Json::DeserializeFromPropertyTree<QueueResponse>(tree);
    }
    if (!response) {
        Log::Warning("[zomp] Queue response was successful, but the response body is null!");
        return;
    }
    // A different app id only causes a warning; the ads are still used.
    if (response->appId != appId_) {
        Log::WarningFormat("[zomp] Queue response has a different app id than queried!. Queried: `{0}` Got: `{1}`",
                           appId_, response->appId);
    }
    // A Deinitialize while the request ran took the node and the controller lookup with it.
    if (!configNode_ || !getAdController_) {
        Log::Error("[zomp] Could not communicate with Ad Controller to set waterfalls data");
        return;
    }
    const ZompConfigNode& node = *configNode_;
    const QueueAdUnits& units = response->queueAdUnits;
    // The node's switches are applied to the reply as well, so lists for units that are not
    // enabled are ignored. An empty list or absent controller for one unit does not keep the next
    // from being filled.
    if (node.queryForBanners) ConvertList(AdUnit::Banner, "banners", units.banners);
    if (node.queryForEmbeddedSquare) ConvertList(AdUnit::EmbeddedSquare, "embedded squares", units.embeddedSquares);
    if (node.queryForInterstitials) ConvertList(AdUnit::Interstitial, "interstitials", units.interstitials);
    if (node.queryForRewarded) ConvertList(AdUnit::Rewarded, "rewarded", units.rewarded);
}

// Gives null both when the lookup has been dropped and when the lookup itself finds no controller,
// so callers need just one check.
std::shared_ptr<IAdUnitController> ZompWaterfallSource::ControllerOf(AdUnit adUnit) const {
    return getAdController_ ? getAdController_(adUnit) : nullptr;
}

template <typename Element>
void ZompWaterfallSource::ConvertList(AdUnit adUnit, const char* unitName, const std::vector<Element>& list) const {
    // An empty list returns before SetWaterfallsData, so the controller is not called and is not
    // handed an empty waterfall.
    if (list.empty()) {
        Log::Warning(std::string("[zomp] Response for ") + unitName + " was successful, but the queue is empty!");
        return;
    }
    const auto controller = ControllerOf(adUnit);
    if (!controller || !configNode_) {
        Log::Error("[zomp] Could not communicate with Ad Controller to set waterfalls data");
        return;
    }
    // The width is asked for once per list and only for banners; the other units pass 0, which
    // their ContentOf ignores.
    const float bannerWidth = adUnit == AdUnit::Banner ? environment_.supportedBannerWidth() : 0.0f;
    std::vector<WaterfallEntry> entries;
    entries.reserve(list.size());
    for (const Element& element : list) {
        WaterfallEntry entry;
        // This is the appId of the queue element, not appId_, which identifies the running game in
        // the request.
        entry.internalId = element.appId;
        entry.targetPlacement = "default";
        entry.hostAssetUrl = HostOf(element.assets, *configNode_);
        const std::string content = ContentOf(element.assets, bannerWidth);
        // An element without its creative gets no "video" entry, so that the controller can tell
        // it from one whose address is merely odd and skip it.
        if (!content.empty()) entry.contentAssetsUrl.emplace("video", content);
        entry.impressionUrl = element.impressionUrl;
        entry.clickUrl = element.clickUrl;
        entry.displayName = element.appName;
        // The creative's address also serves as the creation id, so it is empty when the element
        // has no creative.
        entry.creationId = content;
        entry.mediaType = element.mediaType;
        entry.appStoreProductPageId = element.appStoreProductPageId;
        entry.alternativeClickUrl = element.alternativeClickUrl;
        entries.push_back(std::move(entry));
    }
    // The controller gets the whole list in one call, with the entries in the order of the reply.
    controller->SetWaterfallsData(entries);
}

}  // namespace Halvoran::CrossPromo::Zomp
