/*
 * Holds the framework's static state in one CoreState and drives the start-up engine over it.
 * Apart from the resets, public calls go through StartUpEngine, which on first use makes the
 * engine, describes to it the properties it may fill and may start the framework at once.
 * Initialize, Deinitialize and ShutDown wrap the engine's own calls with the life events and the
 * caller's callback; what follows the engine runs in callbacks, so it may come after the call has
 * returned. A reset swaps in a fresh CoreState, which the next use sets up again.
 */
#include "framework/Core.h"

#include <string>
#include <utility>

#include "framework/config/ConfigTools.h"
#include "framework/initialization/CoreClass.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"

namespace {

using namespace Halvoran;
using Initialization::CoreClass;
using Initialization::CoreProperty;

// Scene() checks this name as well as the handle, and falls back to the name alone when no loaded
// scene matches both.
constexpr const char* FrameworkSceneName = "Core";

// The facade's static state, in declaration order.
struct CoreState {
    // Raised only by ShutDown; during Deinitialize it stays false and isDeinitializing alone tells
    // of the teardown.
    bool isShuttingDown = false;
    std::shared_ptr<Config::Config> config;
    // The scene that Scene() last found or made. The initial 0 cannot pick a wrong scene by
    // itself, since the name has to match too.
    int sceneHandle = 0;
    std::shared_ptr<Data::IDataService> data;
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost;
    std::shared_ptr<IActivityService> activity;
    std::shared_ptr<States::IStateService> states;
    std::shared_ptr<Input::IInputService> input;
    std::shared_ptr<Assets::IAssetsService> assets;
    std::shared_ptr<Advertisements::IAdvertsService> adverts;
    std::shared_ptr<Audio::IAudioService> audio;
    std::shared_ptr<Localization::ILocalizationService> localization;
    std::shared_ptr<Plugins::IPluginsService> plugins;
    std::shared_ptr<Store::IStoreService> store;
    std::shared_ptr<UI::IUIService> ui;
    std::shared_ptr<Logging::ILoggerConfiguratorService> loggerConfigurator;
    std::shared_ptr<Initialization::IRemoteConfigHandler> remoteConfigHandler;
    // Deinitialize and ShutDown raise it after the WillDeinitialize listeners have run and lower
    // it just before Deinitialized, so by their doing listeners of both events read false.
    bool isDeinitializing = false;
    Event<> willInitialize;
    Event<> initializationSucceeded;
    Event<> initializationFailed;
    Event<> willDeinitialize;
    Event<> deinitialized;

    // Borrowed, and read when StartUpEngine makes the engine, so ResetStaticState sets it before
    // the new state comes into use.
    const Reflection::TypeRegistry* types = nullptr;
    // Kept as the last member: members are destroyed in reverse order, so the engine goes first,
    // while the service pointers and events above still exist.
    std::unique_ptr<Core::CoreInitializerType> engine;
};

// The state is made on first use, so it does not depend on the order of static initialization. It
// is held by pointer so that a reset can exchange the whole state without moving any field.
std::unique_ptr<CoreState>& StatePointer() {
    static std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    return state;
}

// The reference is good only until the next reset. The callbacks below therefore call State()
// again instead of capturing one.
CoreState& State() {
    return *StatePointer();
}

// What the start-up engine sees of the facade: the properties it may write.
std::shared_ptr<const CoreClass> DescribeCoreClass(CoreState& state) {
    auto coreClass = std::make_shared<CoreClass>();
    coreClass->FullName = "Core";
    coreClass->Name = "Core";
    // An entry pairs a name with the field that the getter of that name reads. A new service
    // property needs all three: field, entry and getter.
    coreClass->Properties = {
        CoreProperty::Of("Config", state.config),
        CoreProperty::Of("Data", state.data),
        CoreProperty::Of("FrameHost", state.frameHost),
        CoreProperty::Of("Activity", state.activity),
        CoreProperty::Of("States", state.states),
        CoreProperty::Of("Input", state.input),
        CoreProperty::Of("Assets", state.assets),
        CoreProperty::Of("Adverts", state.adverts),
        CoreProperty::Of("Audio", state.audio),
        CoreProperty::Of("Localization", state.localization),
        CoreProperty::Of("Plugins", state.plugins),
        CoreProperty::Of("Store", state.store),
        CoreProperty::Of("UI", state.ui),
        CoreProperty::Of("LoggerConfigurator", state.loggerConfigurator),
        CoreProperty::Of("RemoteConfigHandler", state.remoteConfigHandler),
    };
    return coreClass;
}

// A property read: the static set-up runs first, as on any use of the facade.
template <typename T>
std::shared_ptr<T> Read(std::shared_ptr<T> CoreState::*member) {
    Core::CoreInitializer();
    // Returns a copy of the pointer, so a service in use by the caller stays alive even if the
    // engine empties the property meanwhile.
    return State().*member;
}

// When this is the first use of the facade and automatic start is on, WillInitialize fires during
// the set-up, before the caller has the reference.
Event<>& LifeCycleEvent(Event<> CoreState::*member) {
    Core::CoreInitializer();
    return State().*member;
}

}  // namespace

// The engine pointer doubles as the mark that the set-up has run: null means first use, or first
// use after a reset.
Core::CoreInitializerType& Core::StartUpEngine() {
    CoreState& state = State();
    if (!state.engine) {
        state.engine = std::make_unique<CoreInitializerType>(DescribeCoreClass(state),
                                                             Initialization::ServiceTypeSource(state.types));
        // Once the framework holds a configuration, remote patches go to that one.
        Config::ConfigTools::SetLiveConfigSource([] { return State().config; });
        // Comes after the engine is stored, because the automatic start calls Initialize, which
        // enters StartUpEngine again. It then finds the engine and does not set up a second time.
        TryInitializeAutomatically();
    }
    return *state.engine;
}

// Reads State().engine directly, so it may run only once the engine is stored. The local
// configuration is loaded first, as the node is looked up after it; without a node the framework
// waits for an explicit Initialize.
void Core::TryInitializeAutomatically() {
    auto& engine = *State().engine;
    engine.InitializeLocalConfig();
    const auto node = engine.ServicesFacadeConfigNode();
    if (node && node->initializeCoreAutomatically) Initialize();
}

void Core::ResetStaticState(const Reflection::TypeRegistry* types) {
    // Cleared before the exchange, so that the old source is not asked while the states change
    // places. The next StartUpEngine sets it again.
    Config::ConfigTools::SetLiveConfigSource({});
    auto fresh = std::make_unique<CoreState>();
    fresh->types = types;
    // The old state goes after the new one is in place: destroying its engine lets go of its
    // services, whose destructors may still ask the facade for something.
    std::swap(StatePointer(), fresh);
}

// Hands the current registry on to the fresh state, so the next start finds its services in the
// same place.
void Core::ResetForNextStart() {
    ResetStaticState(State().types);
}

void Core::RuntimeInitializeOnLoad() {
    StartUpEngine();
}

void Core::Initialize() {
    Initialize(nullptr);
}

void Core::Initialize(InitializationCallback callback) {
    auto& engine = StartUpEngine();
    // StartUpEngine may just have started the framework itself. The call then ends here and its
    // callback is dropped.
    if (engine.IsInitialized() || engine.IsInitializing()) return;
    State().willInitialize.Invoke();
    engine.InitializeLocalConfig();
    engine.Initialize([callback = std::move(callback)](bool success) {
        if (success) {
            // The state machine is told to start before InitializationSucceeded, so listeners come
            // after it. It is optional, as the configuration may leave it out.
            if (auto states = State().states) states->StartUp();
            State().initializationSucceeded.Invoke();
        } else {
            State().initializationFailed.Invoke();
        }
        if (callback) callback(success);
    });
}

void Core::Deinitialize() {
    Deinitialize(nullptr);
}

void Core::Deinitialize(DeinitializationCallback callback) {
    StartUpEngine();
    State().willDeinitialize.Invoke();
    State().isDeinitializing = true;
    // The rest of the teardown is packed up so that the state machine can run it when its own
    // shutdown is done. The scene's objects go before the services.
    auto proceed = [callback = std::move(callback)] {
        for (const auto& root : Scene().GetRootGameObjects()) ::Engine::Object::Destroy(root);
        // The engine is asked for anew, since this may run well after Deinitialize returned. The
        // callback is copied, because the captures of a lambda that is not mutable are const and
        // cannot be moved from.
        StartUpEngine().Deinitialize(true, [callback] {
            State().isDeinitializing = false;
            State().deinitialized.Invoke();
            if (callback) callback();
        });
    };
    if (auto states = State().states)
        states->ShutDown(std::move(proceed));
    else
        proceed();
}

void Core::ShutDown(bool clearServiceInstances) {
    ShutDown(clearServiceInstances, nullptr);
}

void Core::ShutDown(bool clearServiceInstances, DeinitializationCallback callback) {
    auto& engine = StartUpEngine();
    // Set before WillDeinitialize, so its listeners can tell ShutDown from Deinitialize by
    // IsShuttingDown.
    State().isShuttingDown = true;
    State().willDeinitialize.Invoke();
    State().isDeinitializing = true;
    engine.Deinitialize(clearServiceInstances, [callback = std::move(callback)] {
        State().isDeinitializing = false;
        State().isShuttingDown = false;
        State().deinitialized.Invoke();
        if (callback) callback();
    });
}

void Core::RequestBack() {
    StartUpEngine();
    const auto ui = State().ui;
    if (ui) {
        // The cast gives null both for no focused window and for one that does not handle back
        // requests. With a state machine present, such a window is passed over and the state
        // machine gets the request; it is hidden only when there is none.
        if (auto handler = std::dynamic_pointer_cast<UI::IBackRequestHandler>(ui->GetCurrentFocusedWindow())) {
            handler->ProcessBackRequest();
            return;
        }
    }
    if (auto states = State().states) {
        states->ProcessBackRequest();
        return;
    }
    if (ui) ui->HideCurrentFocusedWindow();
}

::Engine::Scene& Core::Scene() {
    StartUpEngine();
    CoreState& state = State();
    for (int i = 0; i < ::Engine::SceneManager::SceneCount(); ++i) {
        ::Engine::Scene* scene = ::Engine::SceneManager::GetSceneAt(i);
        if (scene && scene->Handle() == state.sceneHandle && scene->IsLoaded() && scene->Name() == FrameworkSceneName)
            return *scene;
    }
    ::Engine::Scene* scene = ::Engine::SceneManager::GetSceneByName(FrameworkSceneName);
    // Reached when neither handle nor name led to a scene. The handle stored next lets the loop
    // above find it on later calls.
    if (!scene) scene = &::Engine::SceneManager::CreateScene(FrameworkSceneName);
    state.sceneHandle = scene->Handle();
    return *scene;
}

bool Core::IsInitialized() {
    return StartUpEngine().IsInitialized();
}

bool Core::IsInitializing() {
    return StartUpEngine().IsInitializing();
}

bool Core::IsShuttingDown() {
    StartUpEngine();
    return State().isShuttingDown;
}

bool Core::IsDeinitializing() {
    StartUpEngine();
    return State().isDeinitializing;
}

// Only stores the flag and raises no event. A running Deinitialize or ShutDown still sets it to
// false at its end.
void Core::SetIsDeinitializing(bool value) {
    StartUpEngine();
    State().isDeinitializing = value;
}

// In these getters the member pointer also fixes the type that Read returns, so naming the field
// of an unrelated service does not compile.
std::shared_ptr<Config::Config> Core::Config() {
    return Read(&CoreState::config);
}
std::shared_ptr<Data::IDataService> Core::Data() {
    return Read(&CoreState::data);
}
std::shared_ptr<Halvoran::Engine::IFrameHostService> Core::FrameHost() {
    return Read(&CoreState::frameHost);
}
std::shared_ptr<IActivityService> Core::Activity() {
    return Read(&CoreState::activity);
}
std::shared_ptr<States::IStateService> Core::States() {
    return Read(&CoreState::states);
}
std::shared_ptr<Input::IInputService> Core::Input() {
    return Read(&CoreState::input);
}
std::shared_ptr<Assets::IAssetsService> Core::Assets() {
    return Read(&CoreState::assets);
}
std::shared_ptr<Advertisements::IAdvertsService> Core::Adverts() {
    return Read(&CoreState::adverts);
}
std::shared_ptr<Audio::IAudioService> Core::Audio() {
    return Read(&CoreState::audio);
}
std::shared_ptr<Localization::ILocalizationService> Core::Localization() {
    return Read(&CoreState::localization);
}
std::shared_ptr<Plugins::IPluginsService> Core::Plugins() {
    return Read(&CoreState::plugins);
}
std::shared_ptr<Store::IStoreService> Core::Store() {
    return Read(&CoreState::store);
}
std::shared_ptr<UI::IUIService> Core::UI() {
    return Read(&CoreState::ui);
}
std::shared_ptr<Logging::ILoggerConfiguratorService> Core::LoggerConfigurator() {
    return Read(&CoreState::loggerConfigurator);
}
std::shared_ptr<Initialization::IRemoteConfigHandler> Core::RemoteConfigHandler() {
    return Read(&CoreState::remoteConfigHandler);
}

// The events belong to the current CoreState, and a reset brings new ones without handlers, so
// listeners have to subscribe again after it.
Event<>& Core::WillInitialize() {
    return LifeCycleEvent(&CoreState::willInitialize);
}
Event<>& Core::InitializationSucceeded() {
    return LifeCycleEvent(&CoreState::initializationSucceeded);
}
Event<>& Core::InitializationFailed() {
    return LifeCycleEvent(&CoreState::initializationFailed);
}
Event<>& Core::WillDeinitialize() {
    return LifeCycleEvent(&CoreState::willDeinitialize);
}
Event<>& Core::Deinitialized() {
    return LifeCycleEvent(&CoreState::deinitialized);
}
