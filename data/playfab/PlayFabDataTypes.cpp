/*
 * Registers the storage types with the reflection registry, so that a container can make a
 * provider from its type name alone. Types that can be made get a factory, while the two shared
 * bases are entered without one and serve only as links in the inheritance chain. Providers
 * receive functions that look their services up when needed; the data service instead receives its
 * login service once, when it is made.
 */
#include "data/playfab/PlayFabDataTypes.h"

#include <memory>

#include "backend/login/PlayFabLoginService.h"
#include "data/playfab/ConversionFromFilePlayFabDataProvider.h"
#include "data/playfab/IPlayFabDataProvider.h"
#include "data/playfab/PlayFabDataProvider.h"
#include "data/playfab/PlayFabDataService.h"
#include "data/playfab/PlayFabFileDataProvider.h"
#include "data/playfab/PlayFabLoginDataProvider.h"
#include "data/playfab/PlayerDataPlayFabCompressedDataProvider.h"
#include "data/playfab/PlayerDataPlayFabDataProvider.h"
#include "data/providers/DictionaryDataProvider.h"
#include "framework/Core.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"

namespace Halvoran::PlayFab {

namespace {
constexpr const char* PlayFabAssemblyName = "Halvoran.PlayFab";

// The registry factory of a provider: a container makes it by its type name and sets it up.
template <typename T>
auto ProviderFactory() {
    // The environment holds lambdas, not the services themselves. Each use asks Core again, so a
    // provider can be made before the services exist, and its methods must cope with a null
    // result.
    return [] {
        return std::make_shared<T>(PlayFabLoginDataProvider::Environment{
            .loginService = [] { return Core::GetService<PlayFabLoginService>(); },
            .dataService = [] { return Core::GetService<PlayFabDataService>(); }});
    };
}
}

void RegisterPlayFabDataTypes(Reflection::TypeRegistry& registry) {
    using Data::IDataProvider;
    // Entered ahead of the file providers below, which list it among their interfaces.
    registry.Interface<IPlayFabDataProvider>("Halvoran.PlayFab.IPlayFabDataProvider", PlayFabAssemblyName);
    // No factory: what to read from the login result and how to save is left to the derived
    // providers.
    registry.Class<PlayFabLoginDataProvider>("Halvoran.PlayFab.PlayFabLoginDataProvider", PlayFabAssemblyName)
        .Base<Data::DictionaryDataProvider>()
        .Implements<IDataProvider>();
    // Data configuration refers to providers by these full names, so changing a string here breaks
    // the configurations that use it, even if the class keeps its name.
    registry.Class<PlayerDataPlayFabDataProvider>("Halvoran.PlayFab.PlayerDataPlayFabDataProvider", PlayFabAssemblyName)
        .Base<PlayFabLoginDataProvider>()
        .Implements<IDataProvider>()
        .Factory(ProviderFactory<PlayerDataPlayFabDataProvider>());
    registry
        .Class<PlayerDataPlayFabCompressedDataProvider>("Halvoran.PlayFab.PlayerDataPlayFabCompressedDataProvider",
                                                        PlayFabAssemblyName)
        .Base<PlayerDataPlayFabDataProvider>()
        .Implements<IDataProvider>()
        .Factory(ProviderFactory<PlayerDataPlayFabCompressedDataProvider>());
    // Also without a factory; it adds the entity file and the second interface for the two
    // providers below.
    registry.Class<PlayFabFileDataProvider>("Halvoran.PlayFab.PlayFabFileDataProvider", PlayFabAssemblyName)
        .Base<PlayFabLoginDataProvider>()
        .Implements<IDataProvider, IPlayFabDataProvider>();
    registry.Class<PlayFabDataProvider>("Halvoran.PlayFab.PlayFabDataProvider", PlayFabAssemblyName)
        .Base<PlayFabFileDataProvider>()
        .Implements<IDataProvider, IPlayFabDataProvider>()
        .Factory(ProviderFactory<PlayFabDataProvider>());
    registry
        .Class<ConversionFromFilePlayFabDataProvider>("Halvoran.PlayFab.ConversionFromFilePlayFabDataProvider",
                                                      PlayFabAssemblyName)
        .Base<PlayFabFileDataProvider>()
        .Implements<IDataProvider, IPlayFabDataProvider>()
        .Factory(ProviderFactory<ConversionFromFilePlayFabDataProvider>());
    registry.Class<PlayFabDataService>("Halvoran.PlayFab.PlayFabDataService", PlayFabAssemblyName)
        .Base<CoreService>()
        .Factory([] {
            // The login service is fetched right here and kept, which is why it must already
            // exist. The required-services mark below states that dependency.
            return std::make_shared<PlayFabDataService>(
                PlayFabDataService::Environment{.loginService = Core::GetService<PlayFabLoginService>()});
        })
        .Mark<Initialization::RequiredServicesAttribute>(Initialization::ServiceTypes<PlayFabLoginService>());
}

}  // namespace Halvoran::PlayFab
