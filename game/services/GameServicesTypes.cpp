#include "game/services/GameServicesTypes.h"

#include "framework/facade/audio/IAudioService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/services/BackgroundMusicService.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/services/HapticsControllerService.h"
#include "game/services/InputBlockingService.h"
#include "game/services/NetworkingPingService.h"

namespace Game {

void RegisterGameServicesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::CoreService;
    using Halvoran::Initialization::RequiredServicesAttribute;
    using Halvoran::Initialization::ServiceTypes;
    registry.Class<BackgroundMusicService>("Game.BackgroundMusicService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Audio::IAudioService>());
    // Neither needs another service.
    registry.Class<InputBlockingService>("Game.InputBlockingService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>();
    registry.Class<GameplayScoreAnnouncerService>("Game.GameplayScoreAnnouncerService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<GameplayConfigsProviderService>());
    registry.Class<HapticsControllerService>("Game.HapticsControllerService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Data::IDataService>());
    registry.Class<NetworkingPingService>("Game.NetworkingPingService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>();
}

}  // namespace Game
