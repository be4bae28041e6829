#include "framework/assets/AssetsTypes.h"

#include <memory>

#include "framework/assets/AssetMetadata.h"
#include "framework/assets/AssetsConfigNode.h"
#include "framework/assets/AssetsService.h"
#include "framework/config/ConfigNode.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/Core.h"

namespace Halvoran::Assets {

void RegisterAssetsTypes(Reflection::TypeRegistry& registry) {
    registry.Class<AssetsServerConfig>("Halvoran.Assets.AssetsServerConfig", FrameworkAssemblyName);
    registry.Class<AssetsResourceVariant>("Halvoran.Assets.AssetsResourceVariant", FrameworkAssemblyName);
    registry.Class<AssetsResource>("Halvoran.Assets.AssetsResource", FrameworkAssemblyName);
    registry.Class<AssetsConfigNode>("Halvoran.Assets.AssetsConfigNode", FrameworkAssemblyName)
        .Base<Config::ConfigNode>();
    registry.Class<AssetsConfig>("Halvoran.Assets.AssetsConfig", FrameworkAssemblyName).Base<AssetsConfigNode>();
    registry.Class<AssetMetadata>("Halvoran.Assets.AssetMetadata", FrameworkAssemblyName);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    registry.Interface<AssetsModule>("Halvoran.Assets.AssetsModule", FrameworkAssemblyName)
        .Implements<IAssetsService>()
        .Mark<ObsoleteAttribute>("AssetsModule is obsolete. Use AssetsService instead.");
#pragma GCC diagnostic pop
    registry.Class<AssetsService>("Halvoran.Assets.AssetsService", FrameworkAssemblyName)
        .Base<CoreService>()
        .Implements<IAssetsService>()
        .Mark<Initialization::RequiredServicesAttribute>(Initialization::ServiceTypes<Engine::IFrameHostService>())
        // The frame host is a required service, so it exists when this one is made.
        .Factory([] {
            return std::make_shared<AssetsService>(AssetsService::Environment{
                Core::Config(), Core::FrameHost(), [] { return Core::IsDeinitializing(); }});
        });
}

}  // namespace Halvoran::Assets
