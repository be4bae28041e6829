/*
 * Sends display events and keeps the advertising identifier they carry. Initialize reads the
 * application's identifier, fetches the advertising one if consent allows and subscribes to
 * consent changes; the fetch stores its answer in idfa_ when it arrives. ExecuteImpression checks
 * consent again, fills the payload from these fields and hands it to SendRequest, which completes
 * the task from the reply. Until Initialize has run, appId_ is empty and idfa_ holds DefaultIdfa.
 */
#include "ads/crosspromo/zomp/ZompImpressionTarget.h"

#include <exception>
#include <utility>

#include "ads/crosspromo/http/WebAddress.h"
#include "ads/crosspromo/zomp/AdvertisingIdText.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/web/JsonHttpContent.h"
#include "services/consent/IAdvertisingIdService.h"
#include "services/consent/IConsentService.h"

namespace Halvoran::CrossPromo::Zomp {

namespace {

using Consent::ConsentStatus;
using Consent::ConsentType;

std::string ErrorTypeName(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return std::string(own->TypeName());
    return "std::exception";
}

}  // namespace

ZompImpressionTarget::ZompImpressionTarget(Environment environment)
    : environment_(std::move(environment)), httpClient_(std::make_shared<CrossPromoHttpClient>(environment_.http)) {}

std::string ZompImpressionTarget::PlacementName(AdUnit adUnit) {
    switch (adUnit) {
        case AdUnit::EmbeddedSquare: return "default";
        case AdUnit::Banner: return "banner";
        case AdUnit::Interstitial: return "interstitial";
        case AdUnit::Rewarded: return "rewarded";
    }
    // Reached only by a value that matches none of the cases, such as one cast from a number.
    throw ArgumentOutOfRangeException("adUnit");
}

void ZompImpressionTarget::Initialize() {
    appId_ = environment_.applicationIdentifier();
    idfv_.reset();
    if (const auto consent = environment_.consentService()) {
        // Acts on a consent granted already, without waiting for a change event.
        if (consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) == ConsentStatus::Granted) FetchIdentifier();
        consentSubscription_ = consent->ConsentStatusChanged().Subscribe(
            lifetime_.Guard([this](ConsentType type, ConsentStatus status) { OnConsentStatusChanged(type, status); }));
        return;
    }
    Log::Warning(
        "[zomp] Consent Service implementation is not available in project. App might be liable for using IDFA w/o "
        "consent.");
    // With no service to ask, the identifier is fetched unconditionally, and ExecuteImpression
    // skips its consent checks as well.
    FetchIdentifier();
}

// Ends only the subscription: idfa_ and appId_ keep their values.
void ZompImpressionTarget::Deinitialize() { consentSubscription_.Reset(); }

void ZompImpressionTarget::OnConsentStatusChanged(ConsentType type, ConsentStatus status) {
    // Unknown and Denied change nothing here: every impression reads the status again.
    if (type == ConsentType::AdvertisingIdentifier && status == ConsentStatus::Granted) FetchIdentifier();
}

void ZompImpressionTarget::FetchIdentifier() {
    const auto advertising = environment_.advertisingIdService();
    if (!advertising) {
        idfa_ = DefaultIdfa;
        return;
    }
    try {
        advertising->GetAdvertisingIdInfoAsync().Then(
            lifetime_.Guard([this](const AdvertisingId::AdvertisingIdInfo& info) {
                // Until this runs, events go out with the previous idfa_, at first DefaultIdfa.
                idfa_ = IdfaOf(info);
            }));
    } catch (const std::exception& error) {
        // idfa_ keeps its earlier value here, unlike the case of an absent service.
        Log::Error(std::string("[zomp] Error fetching Advertising Identifier. ") + error.what());
    }
}

Task<TargetResult> ZompImpressionTarget::ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& adInfo) {
    // The counterpart of DefaultImpressionTarget's test: an ad with a tracking address is not
    // taken up here even after its three attempts failed.
    if (!adInfo.impressionTrackingUrl.empty()) return Task<TargetResult>::FromResult(TargetResult::Declined());
    // A local copy, so withholding the identifier for one event leaves idfa_ ready for when
    // consent is granted.
    std::string idfa = idfa_;
    if (const auto consent = environment_.consentService()) {
        // Only an explicit denial stops the event, while the identifier needs an explicit grant:
        // with both statuses Unknown, the event is sent with DefaultIdfa.
        if (consent->GetConsentStatus(ConsentType::Analytics) == ConsentStatus::Denied)
            return Task<TargetResult>::FromResult(TargetResult::Declined());
        if (consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) != ConsentStatus::Granted) idfa = DefaultIdfa;
    }
    EventPayload payload;
    payload.idfa = idfa;
    payload.idfv = idfv_;
    payload.appId = appId_;
    // An unknown unit throws here, outside SendRequest's try block, so the exception reaches the
    // caller.
    payload.adUnitType = PlacementName(adUnit);
    payload.promotedAppName = adInfo.promotedAppName;
    payload.promotedAppId = adInfo.promotedAppId;
    payload.promotedAppType = adInfo.promotedMediaType;
    payload.clickTrackingUrl = adInfo.clickTrackingUrl;
    payload.assetUrl = adInfo.creationId;
    return SendRequest(payload);
}

Task<TargetResult> ZompImpressionTarget::SendRequest(const EventPayload& payload) {
    auto completion = std::make_shared<TaskCompletionSource<TargetResult>>();
    try {
        auto node = environment_.readConfigNode();
        // The fallback node's serviceUrl is DevelopmentServiceUrl.
        if (!node) node = std::make_shared<ZompConfigNode>();
        const std::string url = WebAddress::WithPath(node->serviceUrl, "api/event");
        auto content = std::make_shared<Web::JsonHttpContent>(payload);
        // The continuation holds content so that its text can still be logged when the service
        // rejects the event.
        httpClient_->PostJson(url, *content).Then([completion, content](const HttpReply& reply) {
            if (reply.failed) {
                Log::WarningFormat("[zomp] Failed to send impression event.\nException:{0}\nMessage:\n{1}",
                                   std::string("CrossPromoHttpClient"), reply.error);
            } else if (!reply.IsSuccessStatus()) {
                Log::ErrorFormat(
                    "[zomp] Impression event failed server-side.\nHttp code:{0}\nMessage:\n{1}\nPayload: {2}",
                    HttpStatusName(reply.status), reply.body, content->Text());
            }
            completion->TrySetResult(TargetResult::Handled());
        });
    } catch (const std::exception& error) {
        Log::ErrorFormat("[zomp] Impression event failed client-side.\nException:{0}\nMessage:\n{1}",
                         ErrorTypeName(error), std::string(error.what()));
        // Handled even though nothing may have been sent; the log is the only trace of the
        // failure.
        completion->TrySetResult(TargetResult::Handled());
    }
    return completion->GetTask();
}

}  // namespace Halvoran::CrossPromo::Zomp
