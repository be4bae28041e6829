#include "data/playfab/PlayFabDataTypes.h"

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
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"

namespace Halvoran::PlayFab {

namespace {
constexpr const char* PlayFabAssemblyName = "Halvoran.PlayFab";
}

void RegisterPlayFabDataTypes(Reflection::TypeRegistry& registry) {
    using Data::IDataProvider;
    registry.Interface<IPlayFabDataProvider>("Halvoran.PlayFab.IPlayFabDataProvider", PlayFabAssemblyName);
    registry.Class<PlayFabLoginDataProvider>("Halvoran.PlayFab.PlayFabLoginDataProvider", PlayFabAssemblyName)
        .Base<Data::DictionaryDataProvider>()
        .Implements<IDataProvider>();
    registry.Class<PlayerDataPlayFabDataProvider>("Halvoran.PlayFab.PlayerDataPlayFabDataProvider", PlayFabAssemblyName)
        .Base<PlayFabLoginDataProvider>()
        .Implements<IDataProvider>();
    registry
        .Class<PlayerDataPlayFabCompressedDataProvider>("Halvoran.PlayFab.PlayerDataPlayFabCompressedDataProvider",
                                                        PlayFabAssemblyName)
        .Base<PlayerDataPlayFabDataProvider>()
        .Implements<IDataProvider>();
    registry.Class<PlayFabFileDataProvider>("Halvoran.PlayFab.PlayFabFileDataProvider", PlayFabAssemblyName)
        .Base<PlayFabLoginDataProvider>()
        .Implements<IDataProvider, IPlayFabDataProvider>();
    registry.Class<PlayFabDataProvider>("Halvoran.PlayFab.PlayFabDataProvider", PlayFabAssemblyName)
        .Base<PlayFabFileDataProvider>()
        .Implements<IDataProvider, IPlayFabDataProvider>();
    registry
        .Class<ConversionFromFilePlayFabDataProvider>("Halvoran.PlayFab.ConversionFromFilePlayFabDataProvider",
                                                      PlayFabAssemblyName)
        .Base<PlayFabFileDataProvider>()
        .Implements<IDataProvider, IPlayFabDataProvider>();
    registry.Class<PlayFabDataService>("Halvoran.PlayFab.PlayFabDataService", PlayFabAssemblyName)
        .Base<CoreService>()
        .Mark<Initialization::RequiredServicesAttribute>(Initialization::ServiceTypes<PlayFabLoginService>());
}

}  // namespace Halvoran::PlayFab
