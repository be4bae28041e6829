#pragma once

#include <functional>
#include <memory>

#include "ads/crosspromo/CrossPromoFactories.h"
#include "ads/crosspromo/CrossPromoService.h"

namespace Halvoran::Assets {
class IAssetsService;
}

namespace Halvoran::CrossPromo {

// Asset files as temporary resources of the assets service (version 1, no progress), the
// service looked up at each download; a download without one fails.
AssetsDownloadManager::DownloadFunction AssetsServiceDownload(
    std::function<std::shared_ptr<Assets::IAssetsService>()> assets);

// The classes the running game offers: the Zomp waterfall source, the Zomp and default
// impression targets and the two click targets.
std::shared_ptr<CrossPromoFactories> DefaultCrossPromoFactories();

// The service's collaborators in the running game: node "CrossPromo" from the configuration,
// the default factories, the four unit controllers over the running service, the filter of
// installed apps, and asset files through the running assets service.
CrossPromoService::Environment CrossPromoServiceEnvironment();

}  // namespace Halvoran::CrossPromo
