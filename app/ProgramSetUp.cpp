#include "app/ProgramSetUp.h"

#include <iostream>
#include <utility>

#include "ads/AdsTypes.h"
#include "app/BillingStandIn.h"
#include "app/ConfigurationStartup.h"
#include "app/CrossPromoLocal.h"
#include "app/TitleClock.h"
#include "app_config/ConfigHash.h"
#include "audio/AudioTypes.h"
#include "backend/BackendTypes.h"
#include "backend/login/LoginTypes.h"
#include "backend/modules/BackendModuleTypes.h"
#include "base/ExceptionTypes.h"
#include "data/DataTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/events/CommandMethodRegistry.h"
#include "framework/firebase/FirebaseTypes.h"
#include "framework/loggerconfig/LoggerConfiguratorOutputLoader.h"
#include "framework/metadata/SystemLocaleProvider.h"
#include "framework/testplugins/TestPluginsParameters.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/StartupHooks.h"
#include "game/data/GameDataTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/framework/GameFrameworkTypes.h"
#include "game/match/MatchTypes.h"
#include "game/quality/QualityTypes.h"
#include "game/services/GameServicesTypes.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/SimulationTypes.h"
#include "game/ui/UiGameTypes.h"
#include "localization/LocalizationTypes.h"
#include "meta/MetaTypes.h"
#include "platform/android/plugins/ConsentScreenPlugin.h"
#include "platform/android/plugins/CrossPromotionWebViewPlugin.h"
#include "platform/android/plugins/EngineActivityPlugin.h"
#include "platform/android/plugins/FirebaseAnalyticsPlugin.h"
#include "platform/android/plugins/FirebaseCrashlyticsPlugin.h"
#include "platform/android/plugins/FirebaseRemoteConfigPlugin.h"
#include "platform/android/plugins/GoogleAdvertisingIdPlugin.h"
#include "platform/android/plugins/HapticsPlugin.h"
#include "platform/android/plugins/NativeAdvertisementsPlugin.h"
#include "platform/android/plugins/PrivacyPopupPlugin.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/engine/Time.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabSettings.h"
#include "services/ServicesTypes.h"
#include "signin/SignInTypes.h"
#include "ui/UiTypes.h"
#include "ui/canvas/CanvasTypes.h"

namespace App {

std::optional<int> ApplyProcessOptions(const Options& options, std::optional<std::string>& patchText) {
    if (options.language) Engine::SetSystemLocale(*options.language);
    try {
        Engine::Runtime::SetRootFolder(options.rootFolder);
    } catch (const Halvoran::Exception& error) {
        std::cerr << "halvoran_app: " << error.ToString() << "\n";
        return 1;
    }
    if (options.titleServer) PlayFab::PlayFabSettings::SetTitleServerUrl(*options.titleServer);
    PlayFab::LocalTitle::Attach();
    if (options.titleClock) TitleClock::StartAt(*options.titleClock);
    if (options.patchFile) {
        auto patchFile = ReadPatchFile(*options.patchFile);
        if (!patchFile.text) {
            std::cerr << "halvoran_app: " << patchFile.error << "\n";
            return 2;
        }
        patchText = std::move(patchFile.text);
    }
    return std::nullopt;
}

void RegisterProgramTypes() {
    auto& types = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFrameworkTypes(types);
    Halvoran::Data::Config::RegisterAppConfigTypes(types);
    Halvoran::Data::RegisterDataTypes(types);
    Halvoran::GameServices::RegisterSignInTypes(types);
    Halvoran::Backend::RegisterBackendLoginTypes(types);
    Halvoran::GameBackend::RegisterBackendTypes(types);
    Halvoran::GameBackend::RegisterBackendModuleTypes(types);
    // Firebase analytics needs the consent service, and the analytics catalogue both: they are
    // registered, and so made, before the catalogue (Game::RegisterServicesTypes registers the
    // consent service before it).
    Halvoran::Firebase::RegisterFirebaseServiceTypes(types);
    Game::RegisterServicesTypes(types);
    // The ads SDK's parts and its plug-ins service, which serves the framework's plug-ins.
    Tarvosk::Quillora::RegisterAdsTypes(types);
    Halvoran::Localization::RegisterLocalizationTypes(types);
    Halvoran::Audio::RegisterAudioTypes(types);
    Halvoran::UI::RegisterUiTypes(types);
    Dalvo::RegisterGameFrameworkTypes(types);
    Game::RegisterGameDataTypes(types);
    Game::RegisterQualityTypes(types);
    Game::RegisterGameServicesTypes(types);
    Game::RegisterUiGameTypes(types);
    Game::RegisterSimulationTypes(types);
    Game::RegisterMatchTypes(types);
    Game::RegisterFlowTypes(types);
    Game::RegisterMetaTypes(types);
}

void PrepareEngine(const Options& options) {
    Game::PhysicsLayers::Apply();
    // The headless device has haptics; what they play is recorded, not felt.
    Android::Plugins::HapticsPlugin::Install();
    // Its store is a stand-in that keeps the account's purchases under the root.
    BillingStandIn::Install();
    // Its consent screen and privacy popup stay open until someone answers them (the driver's
    // consent steps do); its advertising identifier is a fixed one, not limited; Firebase and
    // crash reporting record what they are sent.
    Android::Plugins::ConsentScreenPlugin::Install();
    Android::Plugins::PrivacyPopupPlugin::Install();
    Android::Plugins::GoogleAdvertisingIdPlugin::Install();
    Android::Plugins::NativeAdvertisementsPlugin::Install();
    Android::Plugins::FirebaseAnalyticsPlugin::Install();
    Android::Plugins::FirebaseCrashlyticsPlugin::Install();
    Android::Plugins::FirebaseRemoteConfigPlugin::Install();
    // Cross-promotion ads show in its web views, which finish unless the driver scripts them
    // otherwise; the ad filter asks its activity which apps are installed (none unless the local
    // catalogue says so).
    Android::Plugins::CrossPromotionWebViewPlugin::Install();
    Android::Plugins::EngineActivityPlugin::Install();
    Halvoran::RegisterFrameworkCommands(Halvoran::Events::CommandMethodRegistry::Global());
    Halvoran::UI::RegisterCanvasCommands(Halvoran::Events::CommandMethodRegistry::Global());

    // The logger takes its outputs from the configuration's logger node from its first line on.
    Halvoran::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::Register();
    // The remote configuration as the device's Firebase plug-in hands it to the SDK at its first
    // fetch, and as the stand-in plug-ins service offers it where a configuration names that one.
    const auto remoteConfig = Android::Plugins::FirebaseRemoteConfigPlugin::Installed();
    for (const auto& [key, value] : options.remoteParameters) {
        Halvoran::TestPlugins::TestPluginsParameters::SetRemoteParameter(key, value);
        if (remoteConfig) remoteConfig->SetRemoteValue(key, value);
    }
    PrepareStart();
}

std::optional<int> StartCrossPromotion(const Options& options) {
    std::string error;
    if (CrossPromoLocal::Start(options.crossPromoLocal, error)) return std::nullopt;
    std::cerr << "halvoran_app: cannot start the cross-promotion server: " << error << "\n";
    return 1;
}

void PrepareStart() {
    // The game steps its physics once a frame: the ball's path follower and the contacts it
    // hands over to assume one fixed step per frame.
    Engine::Time::SetFixedDeltaTime(static_cast<float>(Engine::PlayerLoop::FrameTime()));
    Halvoran::Utility::RegisterStartupHooks();
    Halvoran::Metadata::SystemLocaleProvider::RegisterStartupHook();
}

}  // namespace App
