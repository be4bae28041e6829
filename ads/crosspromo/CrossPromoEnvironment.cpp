/*
 * Connects the cross-promotion service to the running game by building the functions and factories
 * it calls instead of reaching for the core itself. The configuration, the assets service and the
 * frame host are looked up inside the lambdas at each call, so they need not exist yet when the
 * environment is built. The factory registry, by contrast, is filled right away.
 */
#include "ads/crosspromo/CrossPromoEnvironment.h"

#include <string>
#include <utility>

#include "ads/crosspromo/AdUnitControllerFactory.h"
#include "ads/crosspromo/targets/LocalAdFilter.h"
#include "ads/crosspromo/targets/TargetsTypes.h"
#include "ads/crosspromo/zomp/ZompTypes.h"
#include "framework/Core.h"
#include "framework/assets/IAssetsService.h"
#include "framework/config/Config.h"
#include "framework/framehost/IFrameHostService.h"

namespace Halvoran::CrossPromo {

// The order of registration matters: targets are created in it and then sorted stably by priority,
// so on equal priority the Zomp targets are offered an event before the default ones.
std::shared_ptr<CrossPromoFactories> DefaultCrossPromoFactories() {
    auto factories = std::make_shared<CrossPromoFactories>();
    Zomp::AddZompClasses(*factories);
    AddDefaultTargets(*factories);
    return factories;
}

AssetsDownloadManager::DownloadFunction AssetsServiceDownload(
    std::function<std::shared_ptr<Assets::IAssetsService>()> assets) {
    return [assets = std::move(assets)](const std::string& url, AssetsDownloadManager::DownloadSucceeded succeeded,
                                        AssetsDownloadManager::DownloadFailed failed) {
        const auto service = assets ? assets() : nullptr;
        if (!service) {
            // The failure must be reported, not just skipped: the download manager waits for one
            // of the two callbacks and would otherwise hold the slot until its timeout.
            failed("The assets service is not running.");
            return;
        }
        service->DownloadTemporaryResource(
            url, 1, {},
            [succeeded = std::move(succeeded)](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& request) {
                succeeded(request->DestinationPath());
            },
            [failed = std::move(failed)](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& request) {
                // A failure may arrive without a request object, and then there is no error text
                // to read from it.
                failed(request ? request->Error() : std::string("Invalid url."));
            });
    };
}

CrossPromoService::Environment CrossPromoServiceEnvironment() {
    return {
        .readConfigNode = []() -> std::shared_ptr<CrossPromoConfigNode> {
            const auto config = Core::Config();
            // Null is a valid answer here: the service then uses a default node, whose empty
            // source name makes Initialize stop with an error.
            if (!config) return nullptr;
            return config->GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigNodeKey);
        },
        .factories = DefaultCrossPromoFactories(),
        .createController = [](AdUnit adUnit) { return CreateAdUnitController(adUnit); },
        .createFilter = []() -> std::shared_ptr<IAdFilter> { return std::make_shared<LocalAdFilter>(); },
        .download = AssetsServiceDownload([] { return Core::GetService<Assets::IAssetsService>(); }),
        .invokeAfterRealtime =
            [](double seconds, std::function<void()> callback) {
                // Without a frame host the callback is dropped. Running it at once instead would
                // make a download that has just started count as timed out.
                if (const auto frameHost = Core::FrameHost())
                    frameHost->InvokeAfterRealtime(std::move(callback), static_cast<float>(seconds));
            },
    };
}

}  // namespace Halvoran::CrossPromo
