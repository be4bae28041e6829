/*
 * Runs cross-promotion: it starts and stops the waterfall source, the targets, the filter and the
 * unit controllers, and answers requests for ads through the controller of the unit. Controllers,
 * filter and download manager are made once in the constructor and survive Deinitialize, while the
 * configuration node, source and targets are renewed by each successful Initialize. Impressions
 * and clicks are offered to the targets one after another, highest priority first, until one
 * handles them.
 */
#include "ads/crosspromo/CrossPromoService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

namespace {

// The dispatch of one impression or click: each target in turn until one handles it. It holds
// its own copy of the target list, so it ends cleanly even if the service deinitializes while a
// target's request is out.
template <typename Target>
struct CrossPromoDispatch : std::enable_shared_from_this<CrossPromoDispatch<Target>> {
    using Call = std::function<Task<TargetResult>(Target& target)>;

    std::vector<std::shared_ptr<Target>> targets;
    Call call;
    std::string targetErrorFormat;
    std::string noTargetMessage;
    std::string unexpectedErrorFormat;
    // Left empty for impressions, where nobody waits for the outcome.
    std::function<void(bool handled)> finished;

    // Asks the target at this index and moves to the next on failure. With three targets where the
    // first throws, the second declines and the third handles it, the path is Offer(0), Offer(1),
    // OnAnswer(1), Offer(2), OnAnswer(2), Finish(true). Running past the end finishes as not
    // handled.
    void Offer(std::size_t index) {
        try {
            if (index >= targets.size()) {
                Log::Warning(noTargetMessage);
                Finish(false);
                return;
            }
            Task<TargetResult> answer;
            // The inner try separates one target's failure, which only passes the event on, from
            // an error in the dispatch itself, which ends it.
            try {
                answer = call(*targets[index]);
            } catch (const std::exception& error) {
                Log::WarningFormat(targetErrorFormat, error.what());
                Offer(index + 1);
                return;
            }
            if (!answer.IsValid()) {
                Log::WarningFormat(targetErrorFormat, "The target gave no result.");
                Offer(index + 1);
                return;
            }
            // The captured pointer keeps the dispatch alive while the answer is out; the function
            // that created it may have returned long before.
            answer.Then([self = this->shared_from_this(), index](const TargetResult& result) {
                self->OnAnswer(index, result);
            });
        } catch (const std::exception& error) {
            Log::ErrorFormat(unexpectedErrorFormat, error.what());
            Finish(false);
        }
    }

    void OnAnswer(std::size_t index, const TargetResult& result) {
        try {
            if (result.handled) {
                Finish(true);
                return;
            }
            // Not handled with an empty error means that the target simply declined, so nothing is
            // logged.
            if (!result.error.empty()) Log::WarningFormat(targetErrorFormat, result.error);
        } catch (const std::exception& error) {
            Log::ErrorFormat(unexpectedErrorFormat, error.what());
            Finish(false);
            return;
        }
        // Stands outside the try because Offer deals with its own exceptions.
        Offer(index + 1);
    }

    void Finish(bool handled) {
        // The callback is taken out before it is called, so it runs at most once. If it throws
        // from Finish(true), the handler's Finish(false) finds it empty and does nothing.
        if (auto done = std::exchange(finished, nullptr)) done(handled);
    }
};

template <typename Target>
void SortCrossPromoTargetsByPriority(std::vector<std::shared_ptr<Target>>& targets) {
    // Higher numbers come first, and equal ones keep their registration order: priorities 5, 10, 5
    // become 10, first 5, second 5.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

}  // namespace

CrossPromoService::CrossPromoService(Environment environment) : environment_(std::move(environment)) {
    // A missing collaborator fails here, at construction, rather than at its first use.
    if (!environment_.readConfigNode) throw ArgumentNullException("environment.readConfigNode");
    if (!environment_.factories) throw ArgumentNullException("environment.factories");
    if (!environment_.createController) throw ArgumentNullException("environment.createController");
    if (!environment_.createFilter) throw ArgumentNullException("environment.createFilter");
    if (!environment_.download) throw ArgumentNullException("environment.download");
    if (!environment_.invokeAfterRealtime) throw ArgumentNullException("environment.invokeAfterRealtime");
    for (const AdUnit adUnit : {AdUnit::EmbeddedSquare, AdUnit::Interstitial, AdUnit::Banner, AdUnit::Rewarded}) {
        auto controller = environment_.createController(adUnit);
        if (!controller) throw InvalidOperationException("Every cross-promotion ad unit needs a controller.");
        // The enum value is the index, and ControllerOf reads by the same rule.
        controllers_[static_cast<std::size_t>(adUnit)] = std::move(controller);
    }
    // The filter may be null, unlike a controller; CanShowAd then answers false for every ad.
    adFilter_ = environment_.createFilter();
    assetsDownloadManager_ = std::make_shared<AssetsDownloadManager>(AssetsDownloadManager::Environment{
        .download = environment_.download,
        .invokeAfterRealtime = environment_.invokeAfterRealtime,
    });
}

void CrossPromoService::Initialize() {
    if (isInitialized_) {
        Log::Warning("[cp] The Cross-Promotion service is initialized already.");
        return;
    }
    configNode_ = environment_.readConfigNode();
    // The default node has no source name, so a missing configuration ends at the check below. The
    // service then stays uninitialized, and Initialize may be called again.
    if (!configNode_) configNode_ = std::make_shared<CrossPromoConfigNode>();
    assetsDownloadManager_->SetMaximumActiveDownloads(configNode_->maximumConcurrentDownloads);

    if (configNode_->waterfallsSource.empty()) {
        Log::Error("Could not initialize Cross-Promotion service. The waterfall source is not set!");
        return;
    }
    std::shared_ptr<IWaterfallsSource> source;
    try {
        source = environment_.factories->CreateWaterfallsSource(configNode_->waterfallsSource);
    } catch (const std::exception&) {
        // A factory that throws is treated like an unknown name: both end in the error below.
        source = nullptr;
    }
    if (!source) {
        Log::Error(
            "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable to "
            "IWaterfallsSource!");
        return;
    }
    waterfallsSource_ = std::move(source);
    // Set before the parts are started, so that if one of them throws, Deinitialize still goes
    // through the whole shutdown.
    isInitialized_ = true;

    impressionTargets_.clear();
    for (auto& target : environment_.factories->CreateImpressionTargets()) {
        // Listed before it is initialized, so that Deinitialize also reaches a target whose start
        // failed.
        impressionTargets_.push_back(target);
        target->Initialize();
    }
    // The dispatch walks the list by index and does no sorting of its own, so it relies on this
    // order.
    SortCrossPromoTargetsByPriority(impressionTargets_);
    clickTargets_.clear();
    for (auto& target : environment_.factories->CreateClickTargets()) {
        clickTargets_.push_back(target);
        target->Initialize();
    }
    SortCrossPromoTargetsByPriority(clickTargets_);

    // The filter and the controllers start before the source, because the source can reach the
    // controllers through its lookup as soon as it is initialized.
    if (adFilter_) adFilter_->Initialize();
    for (const AdUnit adUnit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded})
        ControllerOf(controllers_, adUnit)->Initialize();

    // The lookup holds the controllers, not the service: a source's late answer stays safe.
    waterfallsSource_->Initialize(
        [controllers = controllers_](AdUnit adUnit) { return ControllerOf(controllers, adUnit); });
}

void CrossPromoService::Deinitialize() {
    // The source goes first, and is let go so that a second call does not stop it twice: it may
    // hold a subscription or a request in flight.
    if (auto source = std::exchange(waterfallsSource_, nullptr)) source->Deinitialize();
    if (!isInitialized_) return;

    for (const auto& target : impressionTargets_) target->Deinitialize();
    impressionTargets_.clear();
    for (const auto& target : clickTargets_) target->Deinitialize();
    clickTargets_.clear();

    for (const AdUnit adUnit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded})
        ControllerOf(controllers_, adUnit)->Deinitialize();
    if (adFilter_) adFilter_->Deinitialize();

    assetsDownloadManager_->StopAllDownloads();
    // From here on, GetAdUnitConfiguration answers from the built-in defaults.
    configNode_ = nullptr;
    isInitialized_ = false;
}

// Takes the array as an argument so that the source's lookup can use it on its own copy, without
// the service. The check comes before the indexing, so an undefined value throws instead of
// reading out of bounds.
const std::shared_ptr<IAdUnitController>& CrossPromoService::ControllerOf(const Controllers& controllers,
                                                                         AdUnit adUnit) {
    if (!IsDefinedAdUnit(adUnit)) throw ArgumentOutOfRangeException("adUnit");
    return controllers[static_cast<std::size_t>(adUnit)];
}

std::shared_ptr<IAdUnitController> CrossPromoService::GetAdUnitController(AdUnit adUnit) const {
    return ControllerOf(controllers_, adUnit);
}

// The reference points into the current node or the defaults. Do not keep it across Initialize or
// Deinitialize, which replace or drop the node.
const AdUnitConfiguration& CrossPromoService::GetAdUnitConfiguration(AdUnit adUnit) const {
    const CrossPromoConfigNode& node = configNode_ ? *configNode_ : defaults_;
    switch (adUnit) {
        case AdUnit::EmbeddedSquare: return node.embeddedSquareConfiguration;
        case AdUnit::Banner: return node.bannerConfiguration;
        case AdUnit::Interstitial: return node.interstitialConfiguration;
        case AdUnit::Rewarded: return node.rewardedConfiguration;
    }
    // Reached only by a value outside the four units.
    throw ArgumentOutOfRangeException("adUnit");
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit) {
    return GetAd(adUnit, GetAdUnitConfiguration(adUnit).defaultPlacementIdentifier);
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit, const std::string& placement) {
    return GetAdUnitController(adUnit)->GetAdForPlacement(placement);
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit) {
    return IsAdAvailable(adUnit, GetAdUnitConfiguration(adUnit).defaultPlacementIdentifier);
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit, const std::string& placement) {
    // An empty name, such as a default placement that was never configured, means no ad, and the
    // controller is not asked.
    if (placement.empty()) return false;
    return GetAdUnitController(adUnit)->IsAdAvailableForPlacement(placement);
}

bool CrossPromoService::CanShowAd(const AdFilterArgs& args) const { return adFilter_ && adFilter_->CanShowAd(args); }

void CrossPromoService::ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) {
    constexpr const char* unexpected = "[cp] Unexpected error while processing impression.\n {0}.";
    try {
        // The queue moves on before any target is told. If that throws, the impression is logged
        // as an error and no target hears of it.
        GetAdUnitController(adUnit)->AdvanceQueue(info.placementIdentifier);
    } catch (const std::exception& error) {
        Log::ErrorFormat(unexpected, error.what());
        return;
    }
    auto dispatch = std::make_shared<CrossPromoDispatch<IImpressionTarget>>();
    dispatch->targets = impressionTargets_;
    // The info is captured by value, since a later target may be called after the caller's
    // reference has ended.
    dispatch->call = [adUnit, info](IImpressionTarget& target) { return target.ExecuteImpression(adUnit, info); };
    dispatch->targetErrorFormat = "[cp] Error when processing impression.\n{0}";
    dispatch->noTargetMessage = "[cp] Could not find suitable target for impression!";
    dispatch->unexpectedErrorFormat = unexpected;
    dispatch->Offer(0);
}

// The task gives true once a target handles the click and false when none does. With no targets,
// or with ones that answer at once, it is already complete on return.
Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, const DisplayedAdInfo& info) {
    auto completion = std::make_shared<TaskCompletionSource<bool>>();
    auto dispatch = std::make_shared<CrossPromoDispatch<IClickTarget>>();
    dispatch->targets = clickTargets_;
    dispatch->call = [adUnit, info](IClickTarget& target) { return target.ExecuteClick(adUnit, info); };
    dispatch->targetErrorFormat = "[cp] Error when processing click.\n{0}";
    dispatch->noTargetMessage = "[cp] Could not find suitable target for invoking click!";
    dispatch->unexpectedErrorFormat = "[cp] Unexpected error while processing click.\n {0}.";
    dispatch->finished = [completion](bool handled) { completion->TrySetResult(handled); };
    dispatch->Offer(0);
    return completion->GetTask();
}

AdQueue::Environment CrossPromoService::QueueEnvironment() {
    // The filter is captured by value, so a queue can go on using it without the service. Every
    // queue gets the same download manager, which makes the limit on active downloads hold across
    // all of them.
    return {
        .canShowAd = [filter = adFilter_](const AdFilterArgs& args) { return filter && filter->CanShowAd(args); },
        .downloadManager = assetsDownloadManager_,
    };
}

}  // namespace Halvoran::CrossPromo
