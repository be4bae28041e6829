#include "game/services/GameServicesTypes.h"

#include <memory>

#include "framework/Core.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/framework/bus/EventBus.h"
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
        .Factory([] {
            return std::make_shared<BackgroundMusicService>(
                BackgroundMusicService::Environment{.audio = Core::GetService<Halvoran::Audio::IAudioService>()});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Audio::IAudioService>());
    // Neither needs another service.
    registry.Class<InputBlockingService>("Game.InputBlockingService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>();
    // The audio service starts before the game's services, by the order of registration.
    registry.Class<GameplayScoreAnnouncerService>("Game.GameplayScoreAnnouncerService", GameAssemblyName)
        .Base<CoreService>()
        .Factory([] {
            const auto configs = Core::GetService<GameplayConfigsProviderService>();
            return std::make_shared<GameplayScoreAnnouncerService>(GameplayScoreAnnouncerService::Environment{
                .gameplayParameters = [configs] { return configs ? configs->GameplayParameters() : nullptr; },
                .audio = Core::GetService<Halvoran::Audio::IAudioService>()});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<GameplayConfigsProviderService>());
    registry.Class<HapticsControllerService>("Game.HapticsControllerService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            return std::make_shared<HapticsControllerService>(HapticsControllerService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .frameHost = Core::GetService<Halvoran::Engine::IFrameHostService>(),
                .projectBus = &Dalvo::ProjectEventBus::Instance});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Data::IDataService>());
    registry.Class<NetworkingPingService>("Game.NetworkingPingService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>();
}

}  // namespace Game
