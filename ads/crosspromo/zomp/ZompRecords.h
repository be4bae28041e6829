/*
 * Pairs plain structs with the JSON keys of the service. Each record lists its fields in
 * HALVORAN_FIELDS and gives each a wire key with SerializeToJsonAsAttribute, so a C++ name can
 * change while the key string, which is part of the protocol, stays. On the way out,
 * ZompImpressionTarget fills an EventPayload and JsonHttpContent turns it into text; on the way
 * in, a QueueResponse nests the unit lists, their elements and the assets of each. The same value
 * can have different keys in different records, so check a key before copying it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/crosspromo/IAdSignature.h"
#include "framework/reflection/FieldList.h"
#include "framework/serialization/json/JsonMapperAttributes.h"

// The JSON records of the Zomp service: the queue request and its reply, the impression event and
// the attribution signature records. The wire keys are snake case.

namespace Halvoran::CrossPromo::Zomp {

// Sent in place of an identifier that is unavailable or not permitted: IdfaOf and
// ZompImpressionTarget both fall back to it.
inline constexpr const char* DefaultIdfa = "00000000-0000-0000-0000-000000000000";

// The body of "api/queue".
struct QueuePayload {
    std::string idfa = DefaultIdfa;
    // Not known on this platform: written as null.
    std::optional<std::string> idfv;
    std::string appId;
    // ZompWaterfallSourceEnvironment supplies two-letter ISO names for region and language, such
    // as "US" and "en".
    std::string regionCode;
    std::string deviceLanguage;
    // "banner", "video" (embedded squares), "interstitial", "rewarded": the units asked for.
    std::vector<std::string> adUnits;

    // A field left out of this list is unknown to the JSON mapper, so a new member needs its line
    // here too.
    HALVORAN_FIELDS(QueuePayload) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        // The same two identifiers go under "tracking_idfa" and "tracking_idfv" in PayloadBase.
        HALVORAN_FIELD(idfa).Mark<SerializeToJsonAsAttribute>("idfa");
        HALVORAN_FIELD(idfv).Mark<SerializeToJsonAsAttribute>("idfv");
        HALVORAN_FIELD(appId).Mark<SerializeToJsonAsAttribute>("app_id");
        HALVORAN_FIELD(regionCode).Mark<SerializeToJsonAsAttribute>("device_region");
        HALVORAN_FIELD(deviceLanguage).Mark<SerializeToJsonAsAttribute>("device_language");
        HALVORAN_FIELD(adUnits).Mark<SerializeToJsonAsAttribute>("ad_units");
    }
};

// Image addresses of one banner. Both start empty, so a reader has to expect either to be missing.
struct BannerAssetCollection {
    std::string standardBannerUrl;
    // The image for large screens.
    std::string ipadBannerUrl;

    HALVORAN_FIELDS(BannerAssetCollection) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(standardBannerUrl).Mark<SerializeToJsonAsAttribute>("standard");
        HALVORAN_FIELD(ipadBannerUrl).Mark<SerializeToJsonAsAttribute>("ipad");
    }
};

// The key "video" inside this object names the asset; in QueueAdUnits the same key names the whole
// unit.
struct EmbeddedSquareAssetCollection {
    std::string videoUrl;

    HALVORAN_FIELDS(EmbeddedSquareAssetCollection) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(videoUrl).Mark<SerializeToJsonAsAttribute>("video");
    }
};

struct InterstitialAssetCollection {
    std::string htmlUrl;
    std::string videoUrl;

    HALVORAN_FIELDS(InterstitialAssetCollection) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(htmlUrl).Mark<SerializeToJsonAsAttribute>("html");
        HALVORAN_FIELD(videoUrl).Mark<SerializeToJsonAsAttribute>("video");
    }
};

// Has the same fields as InterstitialAssetCollection but stays a type of its own, so that
// QueueResponseElement gives rewarded ads and interstitials distinct element types.
struct RewardedAssetCollection {
    std::string htmlUrl;
    std::string videoUrl;

    HALVORAN_FIELDS(RewardedAssetCollection) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(htmlUrl).Mark<SerializeToJsonAsAttribute>("html");
        HALVORAN_FIELD(videoUrl).Mark<SerializeToJsonAsAttribute>("video");
    }
};

// One ad of a unit's list in the queue reply; the four units differ only in their assets.
template <typename Assets>
struct QueueResponseElement {
    // The promoted app (its package name).
    std::string appId;
    std::string appStoreProductPageId;
    // The click targets branch on the field of this name in DisplayedAdInfo: when it is empty,
    // RedirectAndOpenStoreClickTarget can take the click, otherwise it declines.
    std::string alternativeClickUrl;
    std::string appName;
    std::string clickUrl;
    std::string impressionUrl;
    // Under "app_type" on the wire; the event reports a promotedMediaType under
    // "promoted_app_type".
    std::string mediaType;
    // The key "assets" is the same for every unit, but the object under it is not: a banner's has
    // "standard" and "ipad", an interstitial's "html" and "video".
    Assets assets;

    // Inside a template the marks need the template keyword, so the fields are listed by hand.
    HALVORAN_FIELDS(QueueResponseElement) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(appId).template Mark<SerializeToJsonAsAttribute>("app_id");
        HALVORAN_FIELD(appStoreProductPageId).template Mark<SerializeToJsonAsAttribute>("app_store_product_page_id");
        HALVORAN_FIELD(alternativeClickUrl).template Mark<SerializeToJsonAsAttribute>("alternative_click_url");
        HALVORAN_FIELD(appName).template Mark<SerializeToJsonAsAttribute>("app_name");
        HALVORAN_FIELD(clickUrl).template Mark<SerializeToJsonAsAttribute>("click_url");
        HALVORAN_FIELD(impressionUrl).template Mark<SerializeToJsonAsAttribute>("impression_url");
        HALVORAN_FIELD(mediaType).template Mark<SerializeToJsonAsAttribute>("app_type");
        HALVORAN_FIELD(assets).template Mark<SerializeToJsonAsAttribute>("assets");
    }
};

using BannerQueueResponseElement = QueueResponseElement<BannerAssetCollection>;
using EmbeddedSquareQueueResponseElement = QueueResponseElement<EmbeddedSquareAssetCollection>;
using InterstitialQueueResponseElement = QueueResponseElement<InterstitialAssetCollection>;
using RewardedQueueResponseElement = QueueResponseElement<RewardedAssetCollection>;

struct QueueAdUnits {
    std::vector<BannerQueueResponseElement> banners;
    std::vector<InterstitialQueueResponseElement> interstitials;
    std::vector<RewardedQueueResponseElement> rewarded;
    std::vector<EmbeddedSquareQueueResponseElement> embeddedSquares;

    HALVORAN_FIELDS(QueueAdUnits) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(banners).Mark<SerializeToJsonAsAttribute>("banner");
        HALVORAN_FIELD(interstitials).Mark<SerializeToJsonAsAttribute>("interstitial");
        HALVORAN_FIELD(rewarded).Mark<SerializeToJsonAsAttribute>("rewarded");
        // Embedded squares are "video" here and in QueuePayload::adUnits, but "default" in events
        // (see ZompImpressionTarget::PlacementName).
        HALVORAN_FIELD(embeddedSquares).Mark<SerializeToJsonAsAttribute>("video");
    }
};

// The reply of "api/queue".
struct QueueResponse {
    // The application the reply is for.
    std::string appId;
    QueueAdUnits queueAdUnits;

    HALVORAN_FIELDS(QueueResponse) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        // The key is "app" here, where the request has "app_id".
        HALVORAN_FIELD(appId).Mark<SerializeToJsonAsAttribute>("app");
        // The request's "ad_units" is a list of names; the reply's is an object with one list for
        // each unit.
        HALVORAN_FIELD(queueAdUnits).Mark<SerializeToJsonAsAttribute>("ad_units");
    }
};

// What every event to the service carries: who sends it.
struct PayloadBase {
    std::string idfa = DefaultIdfa;
    // ZompImpressionTarget never gives this a value: it resets its own copy in Initialize and
    // passes that on.
    std::optional<std::string> idfv;
    std::string appId;

    // EventPayload lists only the fields it adds, so these keys are set in this one place.
    HALVORAN_FIELDS(PayloadBase) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(idfa).Mark<SerializeToJsonAsAttribute>("tracking_idfa");
        HALVORAN_FIELD(idfv).Mark<SerializeToJsonAsAttribute>("tracking_idfv");
        HALVORAN_FIELD(appId).Mark<SerializeToJsonAsAttribute>("app_id");
    }
};

// The body of "api/event": an ad of a promoted app was displayed.
struct EventPayload : PayloadBase {
    // ZompImpressionTarget leaves this at its default, so its events are all of this type.
    std::string eventType = "display";
    // By unit: "default" (embedded square), "banner", "interstitial", "rewarded".
    std::string adUnitType;
    std::string promotedAppName;
    std::string promotedAppId;
    std::string promotedAppType;
    std::string clickTrackingUrl;
    // The address of the ad's content asset.
    std::string assetUrl;

    HALVORAN_FIELDS(EventPayload) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(eventType).Mark<SerializeToJsonAsAttribute>("event_type");
        HALVORAN_FIELD(adUnitType).Mark<SerializeToJsonAsAttribute>("placement_name");
        HALVORAN_FIELD(promotedAppName).Mark<SerializeToJsonAsAttribute>("promoted_app_name");
        HALVORAN_FIELD(promotedAppId).Mark<SerializeToJsonAsAttribute>("promoted_app_id");
        HALVORAN_FIELD(promotedAppType).Mark<SerializeToJsonAsAttribute>("promoted_app_type");
        // The key is just "url", although the event also carries the asset's address, under
        // "asset".
        HALVORAN_FIELD(clickTrackingUrl).Mark<SerializeToJsonAsAttribute>("url");
        HALVORAN_FIELD(assetUrl).Mark<SerializeToJsonAsAttribute>("asset");
    }
};

// The attribution signature request of another platform; nothing here sends it.
struct SignRequest {
    std::string promotedAppId;
    // The app that shows the ad, as opposed to promotedAppId, the app it advertises; the wire
    // calls it the source.
    std::string promotingAppId;
    std::string adUnit;
    std::string apiVersion = "2.1";
    std::uint16_t fidelityType = 0;

    HALVORAN_FIELDS(SignRequest) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(promotedAppId).Mark<SerializeToJsonAsAttribute>("promoted_app_id");
        HALVORAN_FIELD(promotingAppId).Mark<SerializeToJsonAsAttribute>("source_app_id");
        HALVORAN_FIELD(adUnit).Mark<SerializeToJsonAsAttribute>("ad_unit");
        HALVORAN_FIELD(apiVersion).Mark<SerializeToJsonAsAttribute>("api_version");
        HALVORAN_FIELD(fidelityType).Mark<SerializeToJsonAsAttribute>("fidelity_type");
    }
};

// Holds a signature reply and offers it as an IAdSignature. The getters differ in name from the
// public fields only by their first letter and return strings by value, so a returned string stays
// valid after the record changes or is destroyed.
class SignResponse : public IAdSignature {
public:
    std::string Signature() const override { return signature; }
    std::string Nonce() const override { return nonce; }
    std::int64_t Timestamp() const override { return timestamp; }
    std::uint16_t CampaignId() const override { return campaignId; }
    std::string PromotedAppId() const override { return promotedAppId; }
    std::string PromotingAppId() const override { return promotingAppId; }

    std::string promotedAppId;
    std::string promotingAppId;
    std::string nonce;
    std::string signature;
    // Sixteen bits: ids from 0 to 65535 fit.
    std::uint16_t campaignId = 0;
    std::int64_t timestamp = 0;

    HALVORAN_FIELDS(SignResponse) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        // Without the "_id" that the same two ids carry in SignRequest.
        HALVORAN_FIELD(promotedAppId).Mark<SerializeToJsonAsAttribute>("promoted_app");
        HALVORAN_FIELD(promotingAppId).Mark<SerializeToJsonAsAttribute>("source_app");
        HALVORAN_FIELD(nonce).Mark<SerializeToJsonAsAttribute>("nonce");
        HALVORAN_FIELD(signature).Mark<SerializeToJsonAsAttribute>("signature");
        HALVORAN_FIELD(campaignId).Mark<SerializeToJsonAsAttribute>("campaign_id");
        HALVORAN_FIELD(timestamp).Mark<SerializeToJsonAsAttribute>("timestamp");
    }
};

}  // namespace Halvoran::CrossPromo::Zomp
