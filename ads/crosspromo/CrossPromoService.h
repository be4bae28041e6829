#pragma once

#include <functional>
#include <memory>
#include <string>
#include <array>
#include <concepts>
#include <type_traits>
#include <vector>

#include "ads/crosspromo/AdQueue.h"
#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/AdUnitConfiguration.h"
#include "ads/crosspromo/AssetsDownloadManager.h"
#include "ads/crosspromo/CrossPromoConfigNode.h"
#include "ads/crosspromo/CrossPromoFactories.h"
#include "ads/crosspromo/DisplayedAdInfo.h"
#include "ads/crosspromo/IAd.h"
#include "ads/crosspromo/IAdFilter.h"
#include "ads/crosspromo/IAdUnitController.h"
#include "ads/crosspromo/IClickTarget.h"
#include "ads/crosspromo/IImpressionTarget.h"
#include "ads/crosspromo/IWaterfallsSource.h"
#include "ads/crosspromo/WaterfallEntry.h"
#include "base/ExceptionTypes.h"
#include "base/async/Task.h"
#include "framework/collections/TypeNames.h"
#include "framework/services/CoreService.h"

namespace Halvoran::CrossPromo {

// An ad class that GetAd<T> and IsAdAvailable<T> accept names its unit:
//     static constexpr AdUnit CrossPromoAdUnit = AdUnit::Banner;
template <typename T>
concept AdClassWithUnit = requires {
    { T::CrossPromoAdUnit } -> std::convertible_to<AdUnit>;
};

// Shows ads for the maker's other apps (Core::GetService<CrossPromoService>()). Owns the four ad
// unit controllers, the ad filter, the waterfall source named by node "CrossPromo", the
// impression and click targets and the asset download manager. Main thread.
//
// A plain synchronous service, but its initialization can stop half-way (no or a wrong waterfall
// source): the service then stays up and not initialized, so it keeps the state itself.
class CrossPromoService : public virtual ICoreService {
public:
    struct Environment {
        // Node "CrossPromo"; null when configuration has none.
        std::function<std::shared_ptr<CrossPromoConfigNode>()> readConfigNode;
        // The classes of sources and targets.
        std::shared_ptr<const CrossPromoFactories> factories;
        // The controller of each unit, made once with the service.
        std::function<std::shared_ptr<IAdUnitController>(AdUnit adUnit)> createController;
        // The ad filter, made once with the service.
        std::function<std::shared_ptr<IAdFilter>()> createFilter;
        // Fetches one asset file (the assets service's temporary resources).
        AssetsDownloadManager::DownloadFunction download;
        // The real-time delay that bounds each download.
        std::function<void(double seconds, std::function<void()> callback)> invokeAfterRealtime;
    };

    // Every member of the environment is required; the controllers and the filter are made here.
    explicit CrossPromoService(Environment environment);

    bool IsInitialized() const override { return isInitialized_; }
    // Reads node "CrossPromo" and creates the source and the targets. A second call while
    // initialized only warns.
    void Initialize() override;
    // Deinitializes the source, even when the initialization stopped early, then the rest.
    void Deinitialize() override;

    // Unit values outside AdUnit are an ArgumentOutOfRangeException naming "adUnit".
    std::shared_ptr<IAdUnitController> GetAdUnitController(AdUnit adUnit) const;
    // The unit's settings of the node (the defaults while no node has been read).
    const AdUnitConfiguration& GetAdUnitConfiguration(AdUnit adUnit) const;

    // The next ready ad of the unit's default placement, or null.
    std::shared_ptr<IAd> GetAd(AdUnit adUnit);
    std::shared_ptr<IAd> GetAd(AdUnit adUnit, const std::string& placement);
    // An ad of class T (its unit from T::CrossPromoAdUnit); any other class is the argument
    // error "Unsupported ad type: {0}".
    template <typename T>
    std::shared_ptr<T> GetAd();
    template <typename T>
    std::shared_ptr<T> GetAd(const std::string& placement);

    // False for an empty placement, without asking the controller.
    bool IsAdAvailable(AdUnit adUnit);
    bool IsAdAvailable(AdUnit adUnit, const std::string& placement);
    template <typename T>
    bool IsAdAvailable();
    template <typename T>
    bool IsAdAvailable(const std::string& placement);

    // False without a filter.
    bool CanShowAd(const AdFilterArgs& args) const;

    // Moves the placement's queue on and offers the impression to the targets, highest priority
    // first, until one handles it. Returns when the dispatch first waits for a target.
    void ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info);
    // The same for a click, without the queue step. Completes with whether a target handled the
    // click; never with an error.
    Task<bool> ExecuteClickAsync(AdUnit adUnit, const DisplayedAdInfo& info);

    const std::shared_ptr<IWaterfallsSource>& WaterfallsSource() const { return waterfallsSource_; }
    const std::shared_ptr<AssetsDownloadManager>& GetAssetsDownloadManager() const { return assetsDownloadManager_; }
    const std::shared_ptr<IAdFilter>& AdFilter() const { return adFilter_; }
    const std::vector<std::shared_ptr<IImpressionTarget>>& ImpressionTargets() const { return impressionTargets_; }
    const std::vector<std::shared_ptr<IClickTarget>>& ClickTargets() const { return clickTargets_; }
    // The node read at the last Initialize; null before and after.
    const std::shared_ptr<CrossPromoConfigNode>& ConfigNode() const { return configNode_; }

    // What the controllers hand to the queues they build: this service's filter and download
    // manager.
    AdQueue::Environment QueueEnvironment();

private:
    template <typename T>
    static AdUnit AdUnitOfClass();

    Environment environment_;
    bool isInitialized_ = false;
    std::shared_ptr<CrossPromoConfigNode> configNode_;
    CrossPromoConfigNode defaults_;
    // By AdUnit value; made once with the service.
    using Controllers = std::array<std::shared_ptr<IAdUnitController>, 4>;
    static const std::shared_ptr<IAdUnitController>& ControllerOf(const Controllers& controllers, AdUnit adUnit);
    Controllers controllers_;
    std::shared_ptr<IAdFilter> adFilter_;
    std::shared_ptr<IWaterfallsSource> waterfallsSource_;
    std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets_;
    std::vector<std::shared_ptr<IClickTarget>> clickTargets_;
    std::shared_ptr<AssetsDownloadManager> assetsDownloadManager_;
};

template <typename T>
AdUnit CrossPromoService::AdUnitOfClass() {
    if constexpr (AdClassWithUnit<T>) {
        return T::CrossPromoAdUnit;
    } else {
        throw ArgumentException("Unsupported ad type: " + ShortTypeNameOf<T>());
    }
}

template <typename T>
std::shared_ptr<T> CrossPromoService::GetAd() {
    const AdUnit adUnit = AdUnitOfClass<T>();
    return GetAd<T>(GetAdUnitConfiguration(adUnit).defaultPlacementIdentifier);
}

template <typename T>
std::shared_ptr<T> CrossPromoService::GetAd(const std::string& placement) {
    const AdUnit adUnit = AdUnitOfClass<T>();
    return std::dynamic_pointer_cast<T>(GetAd(adUnit, placement));
}

template <typename T>
bool CrossPromoService::IsAdAvailable() {
    return IsAdAvailable(AdUnitOfClass<T>());
}

template <typename T>
bool CrossPromoService::IsAdAvailable(const std::string& placement) {
    return IsAdAvailable(AdUnitOfClass<T>(), placement);
}

}  // namespace Halvoran::CrossPromo
