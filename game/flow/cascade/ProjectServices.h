#pragma once

#include <memory>

#include "backend/IBackendService.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/skillshot/ISkillshotService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "backend/userdata/IUserDataService.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/states/IStateService.h"
#include "game/framework/injection/IDIContainer.h"

namespace Services {
class ArenasManagementService;
class PerformanceQualityService;
class SaveDataService;
class TutorialProgressionService;
class UserSaveDataService;
}  // namespace Services

namespace Game {

class AnalyticsEventsWrapper;
class AspectRatioCameraService;
class DevToDevAnalyticsService;
class BackgroundMusicService;
class CommunicationService;
class PopupQueueService;
class ComponentsService;
class InventoryHelperService;
class GameModesConfigProviderService;
class GameplayConfigsProviderService;
class HapticsControllerService;
class AvatarsService;
class EmotesConfigProviderService;
class EmotesService;
class GameplayScoreAnnouncerService;
class CameraShakeConfigProviderService;
class AiConfigsProviderService;
class MenuPagesService;
class PerformanceQualityConfigProviderService;
class RemoteContentService;
class WindowsLoaderConfigProviderService;

// The services that the project's systems, loader steps and components take from the
// injection container. The project cascade binds them in the global context once, when it makes
// the project's context; a match context falls back to it. Each is bound under the type its
// consumers ask for, since the container matches types exactly.
struct ProjectServices {
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;
    std::shared_ptr<Halvoran::Data::IDataService> dataService;
    std::shared_ptr<Halvoran::States::IStateService> states;
    std::shared_ptr<Halvoran::UI::IUIService> ui;
    std::shared_ptr<Halvoran::Localization::ILocalizationService> localization;
    std::shared_ptr<Services::SaveDataService> saveDataService;
    std::shared_ptr<Services::UserSaveDataService> userSaveDataService;
    std::shared_ptr<Halvoran::GameBackend::IBackendService> backend;
    std::shared_ptr<GameModesConfigProviderService> gameModes;
    std::shared_ptr<GameplayConfigsProviderService> gameplayConfigs;
    std::shared_ptr<HapticsControllerService> haptics;
    std::shared_ptr<EmotesConfigProviderService> emotesConfig;
    std::shared_ptr<EmotesService> emotes;
    std::shared_ptr<AvatarsService> avatars;
    std::shared_ptr<GameplayScoreAnnouncerService> scoreAnnouncer;
    std::shared_ptr<CameraShakeConfigProviderService> cameraShakes;
    std::shared_ptr<AiConfigsProviderService> aiConfigs;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgression;
    std::shared_ptr<Services::PerformanceQualityService> performanceQuality;
    std::shared_ptr<PerformanceQualityConfigProviderService> performanceQualityConfig;
    // Those of the scene transitions.
    std::shared_ptr<MenuPagesService> menuPages;
    std::shared_ptr<BackgroundMusicService> backgroundMusic;
    std::shared_ptr<Halvoran::GameBackend::IMatchmakingService> matchmaking;
    std::shared_ptr<WindowsLoaderConfigProviderService> windowsLoaderConfig;
    // Those of the background arenas and the match objects.
    std::shared_ptr<ComponentsService> components;
    std::shared_ptr<InventoryHelperService> inventoryHelper;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventory;
    std::shared_ptr<Services::ArenasManagementService> arenas;
    std::shared_ptr<RemoteContentService> remoteContent;
    std::shared_ptr<AspectRatioCameraService> aspectRatioCamera;
    // Those the match tutorial reports to.
    std::shared_ptr<AnalyticsEventsWrapper> analytics;
    std::shared_ptr<DevToDevAnalyticsService> devToDev;
    // Those of the match starters.
    std::shared_ptr<Halvoran::GameBackend::IUserDataService> userData;
    std::shared_ptr<Halvoran::GameBackend::IPlayerProfileService> playerProfile;
    std::shared_ptr<Halvoran::GameBackend::IBattlePassService> battlePass;
    std::shared_ptr<CommunicationService> communication;
    // Held off while a search runs.
    std::shared_ptr<PopupQueueService> popups;
    // Those the match's end reports to.
    std::shared_ptr<Halvoran::GameBackend::ICurrencyService> currency;
    std::shared_ptr<Halvoran::GameBackend::ISkillshotService> skillshot;

    // The ones Core holds; none for a service the application does not have.
    static ProjectServices FromCore();

    // Registers every one there is in the global context.
    void BindTo(Dalvo::IDIContainer& container) const;
};

}  // namespace Game
