/*
 * Carries the application's services from the global Core into a dependency container, so that
 * code such as the loader steps can ask the container instead of Core. FromCore takes a snapshot
 * of the services as they are at that moment, and BindTo registers those that are present. A
 * service that Core gains later is not in an earlier snapshot. Consumers look services up by type
 * and have to cope with finding none.
 */
#include "game/flow/cascade/ProjectServices.h"

#include "framework/Core.h"
#include "game/data/camera/AspectRatioCameraService.h"
#include "game/data/config/WindowsLoaderConfigProviderService.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/services/SaveDataService.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/quality/PerformanceQualityConfigProviderService.h"
#include "game/quality/PerformanceQualityService.h"
#include "game/services/BackgroundMusicService.h"
#include "game/services/content/RemoteContentService.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/services/equipment/InventoryHelperService.h"
#include "game/services/HapticsControllerService.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/services/emotes/EmotesService.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/data/ai/AiConfigsProviderService.h"
#include "game/match/matchmaking/CommunicationService.h"
#include "game/services/popups/PopupQueueService.h"
#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/ui/pages/MenuPagesService.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

namespace {

// An absent service stays unbound, so that its consumers find none rather than a null entry
// that would also refuse a later registration.
template <typename T>
void BindPresent(Dalvo::IDIContainer& container, const std::shared_ptr<T>& service) {
    // T comes from the declared type of the field passed in, so a service held through an
    // interface is registered under that interface. A consumer has to ask for exactly that type:
    // matchmaking, for one, is looked up as IMatchmakingService.
    if (service) container.Register(service);
}

}  // namespace

ProjectServices ProjectServices::FromCore() {
    // Designated initializers have to follow the order in which the fields are declared, so a new
    // service takes the same place here as in the struct. A field left out would still compile and
    // be empty, and BindTo would then skip it without a word. The first six come from Core's own
    // accessors, the others from its lookup by type.
    return {.frameHost = Core::FrameHost(),
            .audio = Core::Audio(),
            .dataService = Core::Data(),
            .states = Core::States(),
            .ui = Core::UI(),
            .localization = Core::Localization(),
            .saveDataService = Core::GetService<Services::SaveDataService>(),
            .userSaveDataService = Core::GetService<Services::UserSaveDataService>(),
            .backend = Core::GetService<Halvoran::GameBackend::IBackendService>(),
            .gameModes = Core::GetService<GameModesConfigProviderService>(),
            .gameplayConfigs = Core::GetService<GameplayConfigsProviderService>(),
            .haptics = Core::GetService<HapticsControllerService>(),
            .emotesConfig = Core::GetService<EmotesConfigProviderService>(),
            .emotes = Core::GetService<EmotesService>(),
            .avatars = Core::GetService<AvatarsService>(),
            .scoreAnnouncer = Core::GetService<GameplayScoreAnnouncerService>(),
            .cameraShakes = Core::GetService<CameraShakeConfigProviderService>(),
            .aiConfigs = Core::GetService<AiConfigsProviderService>(),
            .tutorialProgression = Core::GetService<Services::TutorialProgressionService>(),
            .performanceQuality = Core::GetService<Services::PerformanceQualityService>(),
            .performanceQualityConfig = Core::GetService<PerformanceQualityConfigProviderService>(),
            .menuPages = Core::GetService<MenuPagesService>(),
            .backgroundMusic = Core::GetService<BackgroundMusicService>(),
            .matchmaking = Core::GetService<Halvoran::GameBackend::IMatchmakingService>(),
            .windowsLoaderConfig = Core::GetService<WindowsLoaderConfigProviderService>(),
            .components = Core::GetService<ComponentsService>(),
            .inventoryHelper = Core::GetService<InventoryHelperService>(),
            .inventory = Core::GetService<Halvoran::GameBackend::IInventoryService>(),
            .arenas = Core::GetService<Services::ArenasManagementService>(),
            .remoteContent = Core::GetService<RemoteContentService>(),
            .aspectRatioCamera = Core::GetService<AspectRatioCameraService>(),
            .analytics = Core::GetService<AnalyticsEventsWrapper>(),
            .devToDev = Core::GetService<DevToDevAnalyticsService>(),
            .userData = Core::GetService<Halvoran::GameBackend::IUserDataService>(),
            .playerProfile = Core::GetService<Halvoran::GameBackend::IPlayerProfileService>(),
            .battlePass = Core::GetService<Halvoran::GameBackend::IBattlePassService>(),
            .communication = Core::GetService<CommunicationService>(),
            .popups = Core::GetService<PopupQueueService>(),
            .currency = Core::GetService<Halvoran::GameBackend::ICurrencyService>(),
            .skillshot = Core::GetService<Halvoran::GameBackend::ISkillshotService>()};
}

// A new service needs a line here as well as in FromCore, or it stays in the struct and consumers
// do not find it. The menu character and the loaded arena's holder are not bound here: the
// background steps register and unregister those themselves as the flow goes on.
void ProjectServices::BindTo(Dalvo::IDIContainer& container) const {
    BindPresent(container, frameHost);
    BindPresent(container, audio);
    BindPresent(container, dataService);
    BindPresent(container, states);
    // The venue check opens its failed download dialog through this service.
    BindPresent(container, ui);
    BindPresent(container, localization);
    BindPresent(container, saveDataService);
    BindPresent(container, userSaveDataService);
    BindPresent(container, backend);
    // Holds the stakes from which the venue check picks its arena; when it is absent, that check
    // passes at once.
    BindPresent(container, gameModes);
    // The menu character needs both this and components, bound further down; without either one
    // the lobby is prepared with no character.
    BindPresent(container, gameplayConfigs);
    BindPresent(container, haptics);
    BindPresent(container, emotesConfig);
    BindPresent(container, emotes);
    BindPresent(container, avatars);
    BindPresent(container, scoreAnnouncer);
    BindPresent(container, cameraShakes);
    BindPresent(container, aiConfigs);
    BindPresent(container, tutorialProgression);
    BindPresent(container, performanceQuality);
    BindPresent(container, performanceQualityConfig);
    BindPresent(container, menuPages);
    BindPresent(container, backgroundMusic);
    // When this is absent, the venue check and the menu background step both work with venue 0.
    BindPresent(container, matchmaking);
    BindPresent(container, windowsLoaderConfig);
    BindPresent(container, components);
    BindPresent(container, inventoryHelper);
    // Less critical than components: without an inventory the menu character is still built, from
    // an empty equipment list, but no balls event is fired.
    BindPresent(container, inventory);
    // Without the arenas service the venue check passes at once and the menu background step
    // leaves the scene as it is.
    BindPresent(container, arenas);
    BindPresent(container, remoteContent);
    BindPresent(container, aspectRatioCamera);
    BindPresent(container, analytics);
    BindPresent(container, devToDev);
    BindPresent(container, userData);
    BindPresent(container, playerProfile);
    BindPresent(container, battlePass);
    BindPresent(container, communication);
    BindPresent(container, popups);
    BindPresent(container, currency);
    BindPresent(container, skillshot);
}

}  // namespace Game
