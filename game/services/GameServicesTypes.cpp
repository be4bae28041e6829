#include "game/services/GameServicesTypes.h"

#include "framework/facade/audio/IAudioService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/services/BackgroundMusicService.h"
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
    registry.Class<NetworkingPingService>("Game.NetworkingPingService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>();
}

}  // namespace Game
