/*
 * Runs the UI service: it builds the root object, the camera and the hierarchy from the
 * configuration, takes in windows from templates and loaded scenes, and hands most other calls to
 * the hierarchy. A window comes in through RegisterWindowInternal, which checks its key, adds it
 * and binds it, and is initialized only after that. It leaves through UnregisterWindow, and
 * unloading also destroys its object. The hierarchy exists between OnInitialize and
 * OnDeinitialize; outside that span lookups answer with null or an empty list.
 */
#include "ui/service/UIService.h"

#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/Platform.h"
#include "framework/collections/TypeNames.h"
#include "framework/config/Config.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/logging/Log.h"
#include "framework/states/IStateService.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/canvas/CanvasHierarchy.h"
#include "ui/canvas/CanvasUtility.h"
#include "ui/canvas/TransformHierarchy.h"
#include "ui/config/UIConfigNode.h"
#include "ui/hierarchy/Hierarchy.h"
#include "ui/pools/WindowsPools.h"
#include "ui/predefined/PredefinedWindows.h"
#include "ui/service/UiUtils.h"
#include "ui/service/WindowGroup.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

namespace {

// Null for an IWindow of another class. Such a window can be registered, but it is not bound,
// initialized or destroyed by the service.
Window* AsWindow(IWindow* window) { return dynamic_cast<Window*>(window); }

// The components are gathered into a list of their own first, so the caller may move or destroy
// objects while walking it.
template <typename T>
std::vector<::Engine::Ref<T>> FindInLoadedScenes() {
    std::vector<::Engine::Ref<T>> found;
    for (int i = 0; i < ::Engine::SceneManager::SceneCount(); ++i) {
        ::Engine::Scene* scene = ::Engine::SceneManager::GetSceneAt(i);
        // A scene can be listed while it is still loading; it is passed over until its objects are
        // there.
        if (!scene || !scene->IsLoaded()) continue;
        for (const auto& root : scene->GetRootGameObjects())
            if (root)
                for (auto& component : root->template GetComponentsInChildren<T>()) found.push_back(std::move(component));
    }
    return found;
}

}  // namespace


UIService::UIService(Environment environment) : environment_(std::move(environment)) {}

UIService::~UIService() = default;

bool UIService::IsHistoryInTransition() const { return hierarchy_ && hierarchy_->IsHistoryInTransition(); }

bool UIService::IsFocusInTransition() const { return hierarchy_ && hierarchy_->IsFocusInTransition(); }

std::shared_ptr<DefinedWindows::IDefinedWindows> UIService::DefinedWindows() const { return predefinedWindows_; }

std::shared_ptr<PredefinedWindows::IPredefinedWindows> UIService::PredefinedWindows() const {
    return predefinedWindows_;
}

std::shared_ptr<IWindowsPools> UIService::WindowsPools() const { return windowsPools_; }

::Engine::Transform* UIService::Transform() const {
    return rootObject_ ? &rootObject_->GetTransform() : nullptr;
}

int UIService::CurrentPlatform() const { return environment_.platform(); }

// ---- start and stop ----

void UIService::OnInitialize(InitializeCallback callback) {
    Log::Info("[ui] Starting Initialization of UI service...");
    // The pools keep a reference to this service, so they must not be used after it is gone.
    windowsPools_ = std::make_shared<UI::WindowsPools>(*this);
    windowsPools_->Initialize();

    if (const auto& config = environment_.config)
        configNode_ = config->GetDeserializedPropertyTree<UIConfigNode>(UIConfigNode::ConfigKey);
    // Without a configuration or a UI node in it a default node is used, so the code from here on
    // reads configNode_ unchecked.
    if (!configNode_) configNode_ = std::make_shared<UIConfigNode>();

    BuildRoot();
    predefinedWindows_ = std::make_shared<PredefinedWindows::PredefinedWindows>(environment_.windows.uiService);
    // Runs after BuildRoot, because loading needs the hierarchy and the root transform. A path
    // without a template gives a warning and the loop goes on.
    for (const auto& path : configNode_->predefinedWindowsConfiguration.preloadedWindowsTemplatesPaths)
        LoadAndRegisterWindow(path);
    // Comes after the preloaded windows, so these take their keys first; a scene window with the
    // same key is refused later.
    SubscribeSceneWindowsCollection();

    const int platform = CurrentPlatform();
    const bool systemButton = platform == Platform::Android || platform == Platform::Amazon;
    // Each kind of platform has its own switch. On Android with enableBack on but
    // enableBackWithSystemButton off, nothing is subscribed and OnUpdate never runs.
    if (systemButton ? configNode_->enableBackWithSystemButton : configNode_->enableBack) {
        if (const auto& frameHost = environment_.frameHost)
            backKeySubscription_ = frameHost->Update().Subscribe([this] { OnUpdate(); });
    }
    // Called last, when the hierarchy, the preloaded windows and the subscriptions are in place.
    if (callback) callback(true);
}

void UIService::BuildRoot() {
    layer_ = configNode_->uiLayer;
    rootObject_ = ::Engine::GameObject::Create(RootObjectName);
    rootObject_->SetLayer(layer_);
    auto& transform = rootObject_->GetTransform();
    transform.SetPosition(configNode_->instantiateAtPosition);
    transform.SetLocalScale(glm::vec3(1.0f));

    // Only this render mode gets a camera of its own, placed under the root so that it is
    // destroyed with it. The other modes borrow the main camera, which the service merely refers
    // to.
    if (configNode_->mainCanvas.renderMode == ::Engine::UI::RenderMode::ScreenSpaceCamera) {
        camera_ = CanvasUtility::CreateUiCamera(*configNode_, &transform);
        // In a stacking pipeline the UI camera is drawn as an overlay of the main camera, so it
        // has to be put on that camera's stack.
        if (CanvasUtility::UsesStackingPipeline())
            CanvasUtility::AddCameraToOverlayStack(::Engine::Camera::Main(), camera_);
    } else {
        camera_ = ::Engine::Camera::Main();
    }
    ::Engine::Object::DontDestroyOnLoad(rootObject_);

    // Both kinds are built from the root object and the camera, so those must be ready by now. The
    // rest of the service uses the common base and does not depend on the choice.
    if (configNode_->useCanvasHierarchy)
        hierarchy_ = std::make_shared<CanvasHierarchy>(*rootObject_, camera_, configNode_, environment_.windows);
    else
        hierarchy_ = std::make_shared<TransformHierarchy>(*rootObject_, camera_, configNode_, environment_.windows);
    isShrankToSafeArea_ = hierarchy_->IsShrankToSafeArea();
    ForwardHierarchyEvents();
}

void UIService::ForwardHierarchyEvents() {
    // The handlers refer to the service's own events, so the subscriptions must end before the
    // service does. The arguments are passed on as they are and not moved, as other handlers of
    // the same event may still need them.
    auto forward = [this](auto& source, auto& target) {
        hierarchySubscriptions_.push_back(source.Subscribe([&target](auto&&... args) { target.Invoke(args...); }));
    };
    forward(hierarchy_->WindowHidden(), windowHidden_);
    forward(hierarchy_->WindowShown(), windowShown_);
    forward(hierarchy_->WindowDisabled(), windowDisabled_);
    forward(hierarchy_->WindowEnabled(), windowEnabled_);
    forward(hierarchy_->WindowWillShow(), windowWillShow_);
    forward(hierarchy_->WindowWillHide(), windowWillHide_);
    forward(hierarchy_->WindowFocused(), windowFocused_);
    forward(hierarchy_->WindowUnfocused(), windowUnfocused_);
    forward(hierarchy_->HistoryTransitionWillStart(), historyTransitionWillStart_);
    forward(hierarchy_->HistoryTransitionEnded(), historyTransitionEnded_);
}

void UIService::SubscribeSceneWindowsCollection() {
    // The event's arguments are ignored, so one handler fits events with different signatures.
    auto collect = [this](auto&&...) { LookForNewWindows(); };
    const auto states = environment_.states();
    if (!states) {
        // Two triggers are needed: the first covers scenes already loaded when initialization
        // succeeds, the second each scene loaded later.
        sceneWindowsSubscriptions_.push_back(environment_.initializationSucceeded().Subscribe(collect));
        sceneWindowsSubscriptions_.push_back(::Engine::SceneManager::SceneLoaded().Subscribe(collect));
        return;
    }
    switch (configNode_->lookForNewWindowsEvent) {
    case StateEvent::StateChange:
        sceneWindowsSubscriptions_.push_back(states->ActiveStateChanged().Subscribe(collect));
        return;
    case StateEvent::SceneLoad:
        // As without a state service, one event covers what is there at the start and the other
        // what is loaded afterwards.
        sceneWindowsSubscriptions_.push_back(states->StartSucceeded().Subscribe(collect));
        sceneWindowsSubscriptions_.push_back(::Engine::SceneManager::SceneLoaded().Subscribe(collect));
        return;
    case StateEvent::StateLoad:
        sceneWindowsSubscriptions_.push_back(states->StateWasLoaded().Subscribe(collect));
        return;
    }
    // Each case above returns, so only a value outside the three is left to arrive here, for
    // example a wrong number from the configuration.
    throw ArgumentOutOfRangeException("lookForNewWindowsEvent");
}

void UIService::OnUpdate() {
    const int platform = CurrentPlatform();
    const bool systemButton = platform == Platform::Android || platform == Platform::Amazon;
    // On Android the system's back button arrives as Escape, so the configured key counts on the
    // other platforms only.
    const ::Engine::KeyCode key = systemButton ? ::Engine::KeyCode::Escape : configNode_->standaloneBackKeyCode;
    // GetKeyDown is true only in the frame where the press starts, so holding the key asks to go
    // back once.
    if (::Engine::Input::GetKeyDown(key)) environment_.requestBack();
}

void UIService::OnDeinitialize(DeinitializeCallback callback) {
    // Ended first, so that a scene or state event during the teardown does not bring in new
    // windows.
    sceneWindowsSubscriptions_.clear();
    // While the application is shutting down the windows are not unloaded one by one; the steps
    // below still run.
    if (hierarchy_ && !environment_.isShuttingDown()) {
        const std::string serviceName = FullTypeName(typeid(*this));
        for (const auto& window : hierarchy_->GetWindows()) {
            if (!window) continue;
            if (!window->SourceScene().empty()) {
                Log::WarningFormat(
                    "Unloading window '{0}' while deinitializing '{1}' which has a source scene: '{2}'. Unload the "
                    "scene before deinitializing Core.",
                    window->Key(), serviceName, window->SourceScene());
                // UnloadAndUnregisterWindow refuses a window with a source scene, so the name is
                // cleared first; otherwise the window would stay registered.
                if (Window* concrete = AsWindow(window.get())) concrete->SetSourceScene({});
            }
            UnloadAndUnregisterWindow(window);
        }
    }
    // Ended before configNode_ is released further down, since OnUpdate reads the back key from
    // it.
    backKeySubscription_.Reset();
    // Comes after the windows are unloaded, because UnregisterWindow hands pooled ones back to
    // these pools.
    if (windowsPools_) windowsPools_->Deinitialize();
    // Dropped while the hierarchy still exists, so that its destruction sends no events out
    // through the service.
    hierarchySubscriptions_.clear();
    // Let go before the root is destroyed, as the hierarchy was built on that object.
    hierarchy_.reset();
    ::Engine::Object::Destroy(rootObject_);
    rootObject_ = {};
    camera_ = {};
    predefinedWindows_.reset();
    windowsPools_.reset();
    configNode_.reset();
    isShrankToSafeArea_ = false;
    if (callback) callback();
}

// ---- registration and loading ----

bool UIService::RegisterWindowInternal(IWindow& window) {
    // An invalid key is turned down before anything is changed, so after false the caller has
    // nothing to undo here.
    if (!hierarchy_ || !hierarchy_->IsValidWindowKey(window.Key())) return false;
    hierarchy_->AddWindow(window);
    if (Window* concrete = AsWindow(&window)) {
        concrete->BindToHierarchy(*hierarchy_, layer_, configNode_->resetWindowPositionAtInit);
        Log::InfoFormat("[ui] Registered a window with key \"{0}\"", window.Key());
    }
    return true;
}

void UIService::RegisterWindow(const std::shared_ptr<IWindow>& window) {
    if (!window) return;
    // A window that stays out of the hierarchy must not come to life: its calls would find no
    // hierarchy, and a second window would answer to its key.
    if (!RegisterWindowInternal(*window)) {
        Log::ErrorFormat("[ui] Window '{0}' is refused: its key is empty or already registered.", window->Key());
        return;
    }
    // Initialized only after registration, so the window's Initialize can already use its
    // hierarchy and be found by key.
    if (Window* concrete = AsWindow(window.get())) concrete->TryInitialize();
}

void UIService::UnregisterWindow(const std::shared_ptr<IWindow>& window) {
    if (!window) {
        Log::Error("Window to unregister is null");
        return;
    }
    // Only the window registered under the key goes: another window with the same key (one
    // that was refused) leaves the registered one alone.
    if (hierarchy_ && hierarchy_->GetWindow(window->Key()).get() == window.get())
        hierarchy_->RemoveWindow(window->Key());
    Window* concrete = AsWindow(window.get());
    // A lent clone goes back to its pool, an origin takes its whole pool down with it, and a
    // window the pools do not know is left as it is.
    if (concrete && concrete->UseWindowPool() && windowsPools_) windowsPools_->ReleasePooledWindow(*window);
}

std::shared_ptr<IWindow> UIService::LoadAndRegisterWindow(std::string_view resourcesPath, std::string_view overrideKey) {
    // An empty path is no error and is passed over without a log entry.
    if (resourcesPath.empty()) return nullptr;
    const std::string path(resourcesPath);
    if (!hierarchy_) {
        Log::ErrorFormat("[ui] Can't load window '{0}': the UI service is not initialized.", path);
        return nullptr;
    }
    const ::Engine::TemplateLoadResult loaded = ::Engine::Templates::Load(path);
    if (!loaded) {
        Log::WarningFormat("[ui] No window template at '{0}': {1}", path, loaded.error);
        return nullptr;
    }
    // The copy waits under an inactive object while its window is checked, so that nothing of
    // a refused window ever wakes.
    auto staging = ::Engine::GameObject::Create("Core UI Loading");
    staging->SetActive(false);
    // Destroys the staging object at each way out of the method. A refused copy is still its child
    // and goes with it; an accepted one has been moved away by then. The guard holds a reference,
    // so staging must be declared before it.
    struct StagingEnd {
        ::Engine::Ref<::Engine::GameObject>& object;
        ~StagingEnd() { ::Engine::Object::DestroyImmediate(object); }
    } stagingEnd{staging};

    ::Engine::Ref<::Engine::GameObject> instance;
    try {
        instance = ::Engine::Templates::Instantiate(*loaded.value, &staging->GetTransform());
    } catch (const Exception&) {
        // An exception while copying becomes an empty handle, so both kinds of failure take the
        // path below.
        instance = {};
    }
    if (!instance) {
        Log::Error("[ui] Instantiated object is null.");
        return nullptr;
    }
    auto window = instance->GetComponent<Window>();
    if (!window) {
        Exceptions::Throw(ArgumentException("Window template at '" + path + "' has no Window component."));
        return nullptr;
    }
    // The override lets one template serve several windows: a template with the key "Dialog"
    // loaded with the override "Confirm" is checked and registered as "Confirm".
    const std::string key = overrideKey.empty() ? window->Key() : std::string(overrideKey);
    // Asked while the copy is still asleep under staging; RegisterWindowInternal asks again once
    // it has been moved.
    if (!hierarchy_->IsValidWindowKey(key)) {
        Exceptions::Throw(ArgumentException("Window with key '" + key + "' is already registered in the hierarchy"));
        return nullptr;
    }
    instance->GetTransform().SetParent(Transform(), false);
    // Under the root the copy can wake and run its own code, which may have destroyed the window,
    // so the handle is tested a second time.
    if (!window) {
        Log::Error("[ui] Instantiated object does not have Window component.");
        return nullptr;
    }
    // Must come before registration, which reads the key from the window itself.
    if (!overrideKey.empty()) window->SetKeyInternal(key);
    // The key may have been taken while the copy woke. The copy is no longer under staging, so it
    // has to be destroyed here.
    if (!RegisterWindowInternal(*window)) {
        ::Engine::Object::Destroy(instance);
        return nullptr;
    }
    window->TryInitialize();
    // With no source scene the window counts as loaded by the service, so
    // UnloadAndUnregisterWindow will accept it.
    window->SetSourceScene({});
    // Set last, so it prevails over a scale that binding or initialization left behind.
    window->GetTransform().SetLocalScale(glm::vec3(1.0f));
    return UiUtils::Shared(window.Get());
}

void UIService::UnloadAndUnregisterWindow(const std::shared_ptr<IWindow>& window) {
    if (!window) {
        Log::Error("Window to unregister is null");
        return;
    }
    // The object of such a window belongs to its scene, so it is neither destroyed nor
    // unregistered here.
    if (!window->SourceScene().empty()) {
        Log::ErrorFormat(
            "Can't unload window '{0}' because it's bound to a scene. If you want to unregister window that manually "
            "register use 'UnregisterWindow'.",
            window->Key());
        return;
    }
    UnregisterWindow(window);
    // Destroyed only after unregistering, so the hierarchy is not left with a window whose object
    // is going away.
    if (Window* concrete = AsWindow(window.get())) ::Engine::Object::Destroy(&concrete->GetGameObject());
}

// An unknown key becomes a null window, which is logged as an error and otherwise ignored.
void UIService::UnloadAndUnregisterWindow(std::string_view windowKey) { UnloadAndUnregisterWindow(GetWindow(windowKey)); }

void UIService::UnloadRegisteredWindow(const std::shared_ptr<IWindow>& window) { UnloadAndUnregisterWindow(window); }

void UIService::UnloadRegisteredWindow(std::string_view windowKey) { UnloadAndUnregisterWindow(GetWindow(windowKey)); }

// ---- the hierarchy's operations ----

std::shared_ptr<IWindow> UIService::GetCurrentFocusedWindow() {
    // What has focus is known to the hierarchy as a focusable; one that is not a window gives null
    // here.
    return hierarchy_ ? std::dynamic_pointer_cast<IWindow>(hierarchy_->CurrentFocusedWindow()) : nullptr;
}

std::shared_ptr<IHistoryTrigger> UIService::GetTopHistoryWindow() {
    return hierarchy_ ? hierarchy_->TopHistoryWindow() : nullptr;
}

std::vector<std::shared_ptr<IWindow>> UIService::GetWindowsHistory() {
    return hierarchy_ ? hierarchy_->WindowsHistory() : std::vector<std::shared_ptr<IWindow>>{};
}

std::shared_ptr<IWindow> UIService::HideCurrentFocusedWindow() {
    return hierarchy_ ? hierarchy_->HideCurrentFocusedWindow() : nullptr;
}

void UIService::DropWindowsFromGroup(std::string_view groupKey) {
    if (hierarchy_) hierarchy_->DropWindowsFromGroup(groupKey);
}

void UIService::PushWindowToHistory(std::string_view windowKey) {
    const auto window = GetWindow(windowKey);
    if (!window) {
        Log::ErrorFormat("Can't push window '{0}' to the history, because it can't be found in Core!",
                         std::string(windowKey));
        return;
    }
    auto* trigger = dynamic_cast<IHistoryTrigger*>(window.get());
    if (!trigger) {
        Log::ErrorFormat("Can't push window '{0}' to the history, because it's not valid history trigger",
                         std::string(windowKey));
        return;
    }
    // No check of hierarchy_ is needed: GetWindow found a window, which it can only do with a
    // hierarchy.
    hierarchy_->AddWindowToHistory(*trigger);
}

void UIService::RemoveWindowFromHistory(const std::shared_ptr<IWindow>& window) {
    if (!hierarchy_ || !window) return;
    // A window that is no history trigger is passed over quietly here, while PushWindowToHistory
    // logs an error for it.
    if (auto* trigger = dynamic_cast<IHistoryTrigger*>(window.get())) hierarchy_->RemoveWindowFromHistory(*trigger);
}

// ---- lookups ----

std::shared_ptr<IWindow> UIService::GetWindow(std::string_view key) {
    return hierarchy_ ? hierarchy_->GetWindow(key) : nullptr;
}

// Gives the first match in the order of the hierarchy's list. The predicate must not be empty, as
// calling an empty std::function throws.
std::shared_ptr<IWindow> UIService::FindWindow(const std::function<bool(const IWindow&)>& predicate) {
    if (!hierarchy_) return nullptr;
    for (auto& window : hierarchy_->GetWindows())
        if (window && predicate(*window)) return window;
    return nullptr;
}

std::vector<std::shared_ptr<IWindow>> UIService::FindWindows(const std::function<bool(const IWindow&)>& predicate) {
    std::vector<std::shared_ptr<IWindow>> found;
    if (!hierarchy_) return found;
    for (auto& window : hierarchy_->GetWindows())
        if (window && predicate(*window)) found.push_back(std::move(window));
    return found;
}

std::vector<std::shared_ptr<IWindow>> UIService::GetWindows() {
    return hierarchy_ ? hierarchy_->GetWindows() : std::vector<std::shared_ptr<IWindow>>{};
}

// The result tells that the key was found, not that the window is already on screen.
std::shared_ptr<IWindow> UIService::ShowWindow(std::string_view key) {
    auto window = GetWindow(key);
    if (window) window->Show();
    return window;
}

std::shared_ptr<IWindow> UIService::HideWindow(std::string_view key) {
    auto window = GetWindow(key);
    if (window) window->Hide();
    return window;
}

void UIService::CleanUpCanvases() {
    const ::Engine::UI::PointerEventData eventData;
    // The hits are collected only because Raycast needs somewhere to put them; they are dropped at
    // the end, and what counts is that each raycaster runs once.
    std::vector<::Engine::UI::RaycastResult> results;
    for (const auto& raycaster : ::Engine::UI::GraphicRaycaster::AllRaycasters())
        if (raycaster) raycaster->Raycast(eventData, results);
}

void UIService::LookForNewWindows() {
    std::vector<::Engine::Ref<Window>> windows;
    // Scene windows are found through their groups only. The group is destroyed once its list is
    // taken, so a later call does not collect the same windows again.
    for (const auto& group : FindInLoadedScenes<WindowGroup>()) {
        if (!group) continue;
        for (auto& window : group->GetWindows()) windows.push_back(std::move(window));
        ::Engine::Object::Destroy(group);
    }
    // Every window is registered before any is initialized: windows look each other up in
    // their Initialize.
    std::vector<::Engine::Ref<Window>> registered;
    for (const auto& window : windows) {
        if (!window) continue;
        // Refused windows stay out of the second list and are therefore never initialized from
        // here. Of two windows with the same key in one pass, the first gets in and the second is
        // refused.
        if (RegisterWindowInternal(*window))
            registered.push_back(window);
        else
            Log::ErrorFormat("[ui] Window '{0}' is refused: its key is empty or already registered.", window->Key());
    }
    for (const auto& window : registered)
        if (window) window->TryInitialize();
    // Done last, when the collected windows have been bound and initialized, so purging meets the
    // scene as registration left it.
    for (const auto& purgeable : FindInLoadedScenes<PurgeableUIHierarchy>())
        if (purgeable) purgeable->Purge();
}

}  // namespace Halvoran::UI
