/*
 * Describes the game's application services to the type registry: each entry joins a class to its
 * registered name and, where needed, to a base, a factory and a mark naming the services it
 * depends on or follows. RegisterGameServicesTypes is the entry point and hands three groups to
 * local helpers. Nothing is built during registration; the factories run later and take their
 * partners from Core at that moment. A partner stored as a pointer is fixed from then on, while
 * one wrapped in a lambda is looked up at each call and may appear later.
 */
#include "game/services/GameServicesTypes.h"

#include <memory>
#include <utility>
#include <vector>

#include "backend/IBackendService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/leaderboards/ILeaderboardsService.h"
#include "backend/league/ILeagueService.h"
#include "backend/userdata/IUserDataService.h"
#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "data/properties/SmartPropertyTypes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/data/config/ConfigServiceFactory.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/bus/EventBus.h"
#include "game/services/BackgroundMusicService.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/services/HapticsControllerService.h"
#include "game/services/InputBlockingService.h"
#include "game/services/LeaderboardsCacheService.h"
#include "game/services/content/RemoteContentConfig.h"
#include "game/services/content/RemoteContentService.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/services/equipment/InventoryHelperService.h"
#include "game/services/popups/PopupQueueService.h"
#include "game/services/NetworkingPingService.h"
#include "game/services/avatars/AvatarsConfig.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/services/emotes/EmotesConfig.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/services/emotes/EmotesService.h"

namespace Game {

namespace {

// The catalogue follows the inventory module where there is one; without it (a test that starts
// no backend) the catalogue stays empty instead of start-up failing.
void RegisterEquipmentServiceTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::CoreService;
    using Halvoran::GameBackend::IBackendService;
    using Halvoran::GameBackend::IInventoryService;
    using Halvoran::Initialization::InitializeAfterServicesAttribute;
    using Halvoran::Initialization::RequiredServicesAttribute;
    using Halvoran::Initialization::ServiceTypes;
    // The mark only orders this service after the two modules and does not demand them. Changing
    // it to the required kind would tie start-up to a backend.
    registry.Class<ComponentsService>("Game.ComponentsService", GameAssemblyName)
        .Base<CoreService>()
        .Factory([] {
            // Inventory and backend can both be null here. The saves and the tutorial are not
            // named in the mark, so they come as lambdas that look them up when asked instead of
            // pointers fixed now.
            return std::make_shared<ComponentsService>(ComponentsService::Environment{
                .inventory = Core::GetService<IInventoryService>(),
                .backend = Core::GetService<IBackendService>(),
                .config = Core::Config(),
                .matchesOnArena =
                    [](std::int32_t arena) {
                        // Without a save service every arena counts as unplayed: asking for arena
                        // 3 then gives 0 instead of reaching through a null pointer.
                        const auto saves = Core::GetService<Services::UserSaveDataService>();
                        return saves ? saves->GetMatchesOnArena(arena) : 0;
                    },
                .tutorialConfig =
                    []() -> std::shared_ptr<TutorialConfig> {
                        // The result is null when the tutorial service is absent, so whoever calls
                        // this has to expect a missing config.
                        const auto tutorial = Core::GetService<Services::TutorialProgressionService>();
                        return tutorial ? tutorial->Config() : nullptr;
                    }});
        })
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<IInventoryService, IBackendService>());
    // Unlike the catalogue itself, this helper names its partners as required, so
    // ComponentsService belongs to its start-up conditions and not just to its order.
    registry.Class<InventoryHelperService>("Game.InventoryHelperService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            // The data partner goes into the nested part of the environment. The catalogue is
            // passed as a lookup, so the environment holds no shared pointer that would keep
            // ComponentsService alive.
            return std::make_shared<InventoryHelperService>(InventoryHelperService::Environment{
                .data = {.dataService = Core::GetService<Halvoran::Data::IDataService>()},
                .components = [] { return Core::GetService<ComponentsService>(); }});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Data::IDataService, ComponentsService>());
}

// The arenas are asked when the downloaded ones are listed, so the arena service may start later.
// Its node's font entries are registered with the game's utility nodes.
void RegisterRemoteContentTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::CoreService;
    using Halvoran::Initialization::RequiredServicesAttribute;
    // The text is the name the registry receives. Renaming the C++ class leaves it unchanged, and
    // a lookup by name depends on this text, so treat it as fixed once something refers to it.
    registry.Class<RemoteContentConfig>("Game.RemoteContentConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();
    registry.Class<RemoteContentService>("Game.RemoteContentService", GameAssemblyName)
        .Base<CoreService>()
        .Factory([] {
            // Only the configuration is taken at once. The frame host and the arenas are looked up
            // at each call, which is why the mark below can stay empty; the frame host lookup can
            // return null.
            return std::make_shared<RemoteContentService>(RemoteContentService::Environment{
                .config = Core::Config(),
                .frameHost = [] { return Core::GetService<Halvoran::Engine::IFrameHostService>(); },
                .arenas = []() -> std::vector<ArenaData> {
                    // A missing arena service and one that has no arenas look the same to the
                    // reader: both give an empty list. The list is returned by value, so it does
                    // not depend on the arena service staying alive.
                    const auto arenas = Core::GetService<Services::ArenasManagementService>();
                    return arenas ? arenas->GetAllArenaData() : std::vector<ArenaData>{};
                }});
        })
        .Mark<RequiredServicesAttribute>();
}

// Each provider starts before the service that reads it; the emotes' lists are player data.
void RegisterEmotesAndAvatarsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::CoreService;
    using Halvoran::Initialization::RequiredServicesAttribute;
    using Halvoran::Initialization::ServiceTypes;
    registry.Class<EmoteItem>("Game.EmoteItem", GameAssemblyName);
    registry.Class<EmotesConfig>("Game.EmotesConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();
    registry.Class<AvatarItem>("Game.AvatarItem", GameAssemblyName);
    registry.Class<AvatarsConfig>("Game.AvatarsConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();
    // Each call covers one value type. A property of a further type added to EmotesService is not
    // covered by these two lines.
    Halvoran::Data::RegisterSmartPropertyType<EmotesService::Ids>(registry);
    Halvoran::Data::RegisterSmartPropertyType<EmotesService::EmotesForOffers>(registry);
    // This entry carries no mark and so states no needs of its own. Its place before EmotesService
    // comes from that service's mark, which names this provider; dropping it there would lose the
    // order.
    registry.Class<EmotesConfigProviderService>("Game.EmotesConfigProviderService", GameAssemblyName)
        .Base<CoreService>()
        .Factory(ConfigServiceFactory<EmotesConfigProviderService>());
    registry.Class<EmotesService>("Game.EmotesService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            // The bus is passed as the address of Instance, not as a bus, so it is asked for when
            // an event is fired. Fetching it here would fix whatever exists while services are
            // still being made.
            return std::make_shared<EmotesService>(EmotesService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .configProvider = Core::GetService<EmotesConfigProviderService>(),
                .projectBus = &Dalvo::ProjectEventBus::Instance});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Data::IDataService, EmotesConfigProviderService>());
    registry.Class<AvatarsConfigProviderService>("Game.AvatarsConfigProviderService", GameAssemblyName)
        .Base<CoreService>()
        .Factory(ConfigServiceFactory<AvatarsConfigProviderService>());
    // The chosen avatar is player data; the user-data module is asked for at each profile push.
    registry.Class<AvatarsService>("Game.AvatarsService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            // Data and avatar configuration are fixed now and therefore appear in the mark. The
            // user-data module does not, so the service can start without it and the lookup may
            // return null at a push.
            return std::make_shared<AvatarsService>(AvatarsService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .configProvider = Core::GetService<AvatarsConfigProviderService>(),
                .userData = [] { return Core::GetService<Halvoran::GameBackend::IUserDataService>(); },
                .projectBus = &Dalvo::ProjectEventBus::Instance});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Data::IDataService, AvatarsConfigProviderService>());
}

}  // namespace

// The order of entries carries meaning where a factory takes a partner that its mark does not
// name, as with the announcer's audio. Before moving an entry or one of the helper calls, check
// which partners its factory reads directly and whether the mark covers them.
void RegisterGameServicesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::CoreService;
    using Halvoran::Initialization::RequiredServicesAttribute;
    using Halvoran::Initialization::ServiceTypes;
    registry.Class<BackgroundMusicService>("Game.BackgroundMusicService", GameAssemblyName)
        .Base<CoreService>()
        .Factory([] {
            // The environment holds this pointer for the whole life of the service, so an audio
            // service put in place later would not be noticed. The mark makes sure that audio is
            // asked for first.
            return std::make_shared<BackgroundMusicService>(
                BackgroundMusicService::Environment{.audio = Core::GetService<Halvoran::Audio::IAudioService>()});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Audio::IAudioService>());
    // Neither needs another service.
    registry.Class<InputBlockingService>("Game.InputBlockingService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>();
    // After the modules it asks; a run without them answers every request at once with none.
    registry.Class<LeaderboardsCacheService>("Game.LeaderboardsCacheService", GameAssemblyName)
        .Base<CoreService>()
        .Factory([] {
            LeaderboardsCacheService::Environment environment;
            // Each of the three can be null on its own. With leaderboards and user data present
            // but no league module, for example, only leagueService is empty and the other two
            // stay usable.
            environment.leaderboardsService = Core::GetService<Halvoran::GameBackend::ILeaderboardsService>();
            environment.leagueService = Core::GetService<Halvoran::GameBackend::ILeagueService>();
            environment.userDataService = Core::GetService<Halvoran::GameBackend::IUserDataService>();
            return std::make_shared<LeaderboardsCacheService>(std::move(environment));
        })
        .Mark<Halvoran::Initialization::InitializeAfterServicesAttribute>(
            Halvoran::Initialization::ServiceTypes<Halvoran::GameBackend::ILeaderboardsService,
                                                   Halvoran::GameBackend::ILeagueService,
                                                   Halvoran::GameBackend::IUserDataService>());
    // The audio service starts before the game's services, by the order of registration.
    registry.Class<GameplayScoreAnnouncerService>("Game.GameplayScoreAnnouncerService", GameAssemblyName)
        .Base<CoreService>()
        .Factory([] {
            // The lambda below captures this shared pointer, so the provider lives at least as
            // long as the announcer's environment. The parameters themselves are read only when
            // the lambda is called, and a missing provider gives null, which the announcer rates
            // as a bad throw.
            const auto configs = Core::GetService<GameplayConfigsProviderService>();
            return std::make_shared<GameplayScoreAnnouncerService>(GameplayScoreAnnouncerService::Environment{
                .gameplayParameters = [configs] { return configs ? configs->GameplayParameters() : nullptr; },
                .audio = Core::GetService<Halvoran::Audio::IAudioService>()});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<GameplayConfigsProviderService>());
    registry.Class<HapticsControllerService>("Game.HapticsControllerService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            // The frame host is taken directly although the mark names only the data service. If
            // there is none at this moment, the pointer stays null for the service's life and a
            // looped preset plays once.
            return std::make_shared<HapticsControllerService>(HapticsControllerService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .frameHost = Core::GetService<Halvoran::Engine::IFrameHostService>(),
                .projectBus = &Dalvo::ProjectEventBus::Instance});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Data::IDataService>());
    // There is no factory because there are no partners to hand over. If the class gains an
    // environment, it needs a factory like the entries above, and its required partners belong in
    // the mark.
    registry.Class<NetworkingPingService>("Game.NetworkingPingService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>();
    registry.Class<PopupQueueService>("Game.PopupQueueService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>();
    // The helpers are split by subject only; they fill the same registry, and their factories run
    // no earlier than those of the entries above just for being in a helper.
    RegisterEquipmentServiceTypes(registry);
    RegisterRemoteContentTypes(registry);
    RegisterEmotesAndAvatarsTypes(registry);
}

}  // namespace Game
