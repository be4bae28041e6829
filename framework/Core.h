#pragma once

#include <functional>
#include <memory>

#include "framework/activity/IActivityService.h"
#include "framework/facade/advertisements/IAdvertsService.h"
#include "framework/assets/IAssetsService.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/config/Config.h"
#include "base/Event.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/CoreInitializer.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/input/IInputService.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/loggerconfig/ILoggerConfiguratorService.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/states/IStateService.h"
#include "framework/facade/store/IStoreService.h"
#include "framework/facade/ui/IUIService.h"
#include "platform/engine/Scene.h"

namespace Halvoran::Reflection {
class TypeRegistry;
}

struct CoreTestAccess;

// The framework's one static entry. Every framework service is reached through its property
// here, every service (framework or game) through GetService<T>. It starts the framework once
// the engine has loaded the first scene, shuts it down and starts it again on request, forwards
// the back key, and tells the rest of the program through five events where the framework
// stands in its life.
//
// The static set-up runs on the first use of the facade (the engine's entry after the first
// scene load is RuntimeInitializeOnLoad): it creates the start-up engine and, when node
// "servicesFacade" says so (the default), starts the framework. The composition root registers
// the program's types before that.
//
// Service properties are filled by the start-up engine when it creates the services and
// emptied when it clears them; which services exist depends on the configuration, so every
// reader checks for none. Main thread only.
class Core {
public:
    using InitializationCallback = std::function<void(bool success)>;
    using DeinitializationCallback = std::function<void()>;
    using CoreInitializerType = Halvoran::Initialization::FacadeCoreInitializer;

    // The engine's entry after the first scene has loaded: makes sure the static set-up ran.
    static void RuntimeInitializeOnLoad();

    // Starts the framework: WillInitialize, the configuration, the start-up engine, then the
    // state machine and InitializationSucceeded (or InitializationFailed), then the callback.
    // Ignored, without calling back, while initializing or initialized.
    static void Initialize();
    static void Initialize(InitializationCallback callback);
    // Shuts the framework down: WillDeinitialize, the state machine, the framework scene's
    // objects, the services in reverse start order, Deinitialized, the callback. Deinitialized
    // and the callback come also when the engine refuses (not initialized).
    static void Deinitialize();
    static void Deinitialize(DeinitializationCallback callback);
    // For the framework's own use: deinitializes the services only (the state machine and the
    // framework scene stay), clearing their instances when asked.
    static void ShutDown(bool clearServiceInstances);
    static void ShutDown(bool clearServiceInstances, DeinitializationCallback callback);

    // The first service, in start order, whose class can be assigned to T; none before the
    // first start and after deinitialization.
    template <typename T>
    static std::shared_ptr<T> GetService() {
        return StartUpEngine().template GetService<T>();
    }
    template <typename T>
    [[deprecated("GetModule is obsolete. Use GetService instead.")]] static std::shared_ptr<T> GetModule() {
        return GetService<T>();
    }

    // The back key: the focused window when it handles back requests, else the state machine,
    // else the window system hides its focused window.
    static void RequestBack();

    // The framework's own scene "Core", created again when it is gone.
    static ::Engine::Scene& Scene();

    static bool IsInitialized();
    static bool IsInitializing();
    static bool IsShuttingDown();
    static bool IsDeinitializing();
    static void SetIsDeinitializing(bool value);

    static std::shared_ptr<Halvoran::Config::Config> Config();
    static std::shared_ptr<Halvoran::Data::IDataService> Data();
    static std::shared_ptr<Halvoran::Engine::IFrameHostService> FrameHost();
    static std::shared_ptr<Halvoran::IActivityService> Activity();
    static std::shared_ptr<Halvoran::States::IStateService> States();
    static std::shared_ptr<Halvoran::Input::IInputService> Input();
    static std::shared_ptr<Halvoran::Assets::IAssetsService> Assets();
    static std::shared_ptr<Halvoran::Advertisements::IAdvertsService> Adverts();
    static std::shared_ptr<Halvoran::Audio::IAudioService> Audio();
    static std::shared_ptr<Halvoran::Localization::ILocalizationService> Localization();
    [[deprecated("Locale is obsolete and will be removed in the future. Use Localization instead.")]] static std::
        shared_ptr<Halvoran::Localization::ILocalizationService>
        Locale() {
        return Localization();
    }
    static std::shared_ptr<Halvoran::Plugins::IPluginsService> Plugins();
    static std::shared_ptr<Halvoran::Store::IStoreService> Store();
    static std::shared_ptr<Halvoran::UI::IUIService> UI();
    // For the framework's own use.
    static std::shared_ptr<Halvoran::Logging::ILoggerConfiguratorService> LoggerConfigurator();
    static std::shared_ptr<Halvoran::Initialization::IRemoteConfigHandler> RemoteConfigHandler();

    static Halvoran::Event<>& WillInitialize();
    static Halvoran::Event<>& InitializationSucceeded();
    static Halvoran::Event<>& InitializationFailed();
    static Halvoran::Event<>& WillDeinitialize();
    static Halvoran::Event<>& Deinitialized();

    // The start-up engine (for the framework's own use: start order, diagnostics).
    static CoreInitializerType& CoreInitializer() { return StartUpEngine(); }

    // For the composition root, once the framework has shut down or its start has failed: the
    // facade as before its first use, so that the next start reads the configuration afresh
    // instead of the one the engine holds (a start broken by a stored patch is made again on the
    // shipped configuration in the same process).
    static void ResetForNextStart();

private:
    friend struct ::CoreTestAccess;

    // The engine, after the static set-up.
    static CoreInitializerType& StartUpEngine();
    static void TryInitializeAutomatically();
    // A facade as before its first use, finding services in the given registry (none: the
    // program's); the next use runs the static set-up again. Tests only.
    static void ResetStaticState(const Halvoran::Reflection::TypeRegistry* types);
};
