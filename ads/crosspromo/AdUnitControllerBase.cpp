/*
 * Turns a waterfall into one ad queue per placement and answers from those queues which ad can be
 * shown. Until SetWaterfallsData has completed once, the availability checks find nothing; after
 * that, lookups go through FindQueue to the queue's own rotation, and AdvanceQueue moves that
 * rotation on. The service is fetched through an accessor when a waterfall arrives, so the
 * controller does not hold on to it. The remaining helpers serve the unit controllers with display
 * info, event flags and ad identifiers.
 */
#include "ads/crosspromo/AdUnitControllerBase.h"

#include <cctype>
#include <random>
#include <utility>

#include "ads/crosspromo/CrossPromoService.h"
#include "ads/crosspromo/WaterfallEntry.h"
#include "base/ExceptionTypes.h"
#include "base/Guid.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

AdUnitControllerBase::AdUnitControllerBase(CrossPromoServiceAccess service) : service_(std::move(service)) {}

std::shared_ptr<AdQueue> AdUnitControllerBase::FindQueue(const std::string& placement) const {
    for (const auto& queue : placementQueues_)
        if (queue->PlacementId() == placement) return queue;
    return nullptr;
}

std::shared_ptr<IAd> AdUnitControllerBase::GetAdForPlacement(const std::string&) { return nullptr; }

void AdUnitControllerBase::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    const std::string unitName(AdUnitName(SupportedAdUnit()));
    Log::Info("[CP] Received waterfalls for " + unitName + ". Entries: " + std::to_string(entries.size()));
    // Cleared before the service check, so a waterfall that arrives without a running service
    // leaves no queue behind, and lookups find no ad even if isAvailable_ is still true from an
    // earlier one.
    placementQueues_.clear();

    const auto service = service_ ? service_() : nullptr;
    if (!service) {
        Log::Error("[CP] Could not set waterfalls data for " + unitName +
                   ": the cross-promotion service is not running.");
        return;
    }
    for (const auto& entry : entries) {
        // An entry without its content asset could never be shown; the rest of the waterfall
        // still is.
        const auto video = entry.contentAssetsUrl.find("video");
        if (video == entry.contentAssetsUrl.end()) {
            Log::Warning("[CP] Skipped a waterfall entry for " + unitName + " without a \"video\" asset: " +
                         entry.internalId + " at placement " + entry.targetPlacement + ".");
            continue;
        }
        // Entries for placements A, B, A give two queues: A with the first and third ad, B with
        // the second.
        auto queue = FindQueue(entry.targetPlacement);
        if (!queue) {
            queue = std::make_shared<AdQueue>(entry.targetPlacement, service->QueueEnvironment());
            placementQueues_.push_back(queue);
        }
        auto ad = std::make_shared<AdData>();
        ad->internalIdentifier = entry.internalId;
        ad->name = entry.displayName;
        ad->remoteHostAssetUrl = entry.hostAssetUrl;
        ad->remoteContentAssetUrl = video->second;
        ad->impressionUrl = entry.impressionUrl;
        ad->clickUrl = entry.clickUrl;
        ad->creationId = entry.creationId;
        ad->mediaType = entry.mediaType;
        ad->appStoreProductPageId = entry.appStoreProductPageId;
        ad->alternativeClickUrl = entry.alternativeClickUrl;
        queue->Add(std::move(ad));
    }
    Log::Info("[CP] Finished setting waterfalls data for " + unitName);

    // Comes after the last Add, because StartDownloadingAssets caps the number at the size the
    // queue has at that moment.
    const auto adsDownloadedInAdvance = service->GetAdUnitConfiguration(SupportedAdUnit()).adsDownloadedInAdvance;
    for (const auto& queue : placementQueues_) queue->StartDownloadingAssets(adsDownloadedInAdvance);
    // True means that a waterfall was taken in, even an empty one; whether an ad can be shown is
    // up to the queues.
    isAvailable_ = true;
}

bool AdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement) {
    if (!isAvailable_) return false;
    const auto queue = FindQueue(placement);
    // Needs the content asset but no host page. The query runs the real scan, so it can move the
    // rotation past ads that are not ready.
    return queue && queue->GetNextReadyQueueElement(false, true) != nullptr;
}

void AdUnitControllerBase::AdvanceQueue(const std::string& placement) {
    if (placement.empty()) {
        Exceptions::Throw(ArgumentException("The placement must not be empty.", "placement"));
        return;
    }
    // A placement without a queue is ignored.
    if (const auto queue = FindQueue(placement)) queue->Advance();
}

std::shared_ptr<AdData> AdUnitControllerBase::NextReadyElement(const std::string& placement, bool requireHostContent) {
    if (!isAvailable_) return nullptr;
    const auto queue = FindQueue(placement);
    return queue ? queue->GetNextReadyQueueElement(requireHostContent, true) : nullptr;
}

DisplayedAdInfo AdUnitControllerBase::MakeDisplayedAdInfo(const std::string& placement, const AdData& element) {
    DisplayedAdInfo info;
    info.placementIdentifier = placement;
    info.creationId = element.creationId;
    info.promotedAppId = element.internalIdentifier;
    info.promotedAppName = element.name;
    info.clickTrackingUrl = element.clickUrl;
    info.impressionTrackingUrl = element.impressionUrl;
    info.promotedMediaType = element.mediaType;
    info.appStoreProductPageId = element.appStoreProductPageId;
    info.alternativeClickUrl = element.alternativeClickUrl;
    return info;
}

bool AdUnitControllerBase::ReadAdEventFlag(const std::string& data) {
    const auto first = data.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const auto last = data.find_last_not_of(" \t\r\n");
    // For " True\n" first is 1 and last is 4, which gives the four letters "True"; "true 1" has
    // six characters and counts as false.
    const std::string word = data.substr(first, last - first + 1);
    if (word.size() != 4) return false;
    constexpr const char* expected = "true";
    // The cast matters: tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != expected[i]) return false;
    return true;
}

std::string AdUnitControllerBase::NewAdIdentifier() {
    // One generator per thread, seeded once, so calls need no lock.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    Guid::Bytes bytes;
    // Each 64-bit draw fills eight bytes, lowest byte first.
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        const auto value = generator();
        for (std::size_t i = 0; i < 8; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    // A random (version 4, RFC variant) identifier; the version sits in the high nibble of the
    // third group, stored little-endian.
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to binary 10: 0xFF becomes 0xBF and 0x00 becomes
    // 0x80, so the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes).ToString();
}

}  // namespace Halvoran::CrossPromo
