#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "framework/config/Config.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace Halvoran::States {
class IStateService;
}  // namespace Halvoran::States

namespace Halvoran::UI {

class Hierarchy;
class UIConfigNode;
class Window;
class WindowsPools;

// The window service as the UI kit sees it: the root object and the hierarchy.
class UIModule : public virtual IUIService {
public:
    virtual ::Engine::Ref<::Engine::GameObject> RootObject() const = 0;
    virtual ::Engine::Transform* Transform() const = 0;
    // None before initialization and after deinitialization.
    virtual UI::Hierarchy* Hierarchy() const = 0;
    // Every registered window, in registration order.
    virtual std::vector<std::shared_ptr<IWindow>> GetWindows() = 0;
    // Every registered window whose class is the type or one derived from it, in registration
    // order.
    std::vector<std::shared_ptr<IWindow>> GetWindows(const Reflection::TypeInfo& type) {
        return FindWindows(IsInstanceOf(type));
    }
};

// Tracking ids of the buttons that report their clicks.
class IButtonWasClickedMethodHandler {
public:
    virtual ~IButtonWasClickedMethodHandler() = default;
    virtual void ButtonWasClicked(const std::string& trackingId) = 0;
};

// The framework's window service: builds the UI root with its camera and hierarchy from the
// node "UI", loads and registers windows, collects the windows scenes bring along, preloads the
// predefined windows, forwards the hierarchy's events and turns the back key into
// Core::RequestBack. Main thread only.
class UIService : public AsyncCoreService, public virtual UIModule, public IButtonWasClickedMethodHandler {
public:
    static constexpr const char* RootObjectName = "Core UI";

    // The service's collaborators, every member given; the registration fills them from Core.
    struct Environment {
        // The running platform.
        std::function<int()> platform;
        // None: the node's defaults.
        std::shared_ptr<Config::Config> config;
        // Reads the back key; none: the back key is not read.
        std::shared_ptr<Engine::IFrameHostService> frameHost;
        // The state machine whose events collect scene windows; asked for when the service
        // starts, none without one.
        std::function<std::shared_ptr<States::IStateService>()> states;
        // Raised once the framework has started; collects scene windows without a state machine.
        std::function<Event<>&()> initializationSucceeded;
        // Where the back key goes.
        std::function<void()> requestBack;
        // Whether the framework is shutting down (its scene windows are left alone then).
        std::function<bool()> isShuttingDown;
        // What the windows reach beyond their objects; the hierarchy hands it to them. Its window
        // service is the running one, which the predefined windows are looked up in.
        Widgets::WidgetEnvironment windows;
    };

    explicit UIService(Environment environment);
    ~UIService() override;

    // IUIService: properties.
    ::Engine::Ref<::Engine::Camera> Camera() const override { return camera_; }
    std::int32_t Layer() const override { return layer_; }
    bool IsShrankToSafeArea() const override { return isShrankToSafeArea_; }
    bool IsHistoryInTransition() const override;
    bool IsFocusInTransition() const override;
    std::shared_ptr<DefinedWindows::IDefinedWindows> DefinedWindows() const override;
    std::shared_ptr<PredefinedWindows::IPredefinedWindows> PredefinedWindows() const override;
    std::shared_ptr<IWindowsPools> WindowsPools() const override;

    // IUIService: events.
    WindowEvent& WindowHidden() override { return windowHidden_; }
    WindowEvent& WindowShown() override { return windowShown_; }
    WindowEvent& WindowDisabled() override { return windowDisabled_; }
    WindowEvent& WindowEnabled() override { return windowEnabled_; }
    WindowEvent& WindowWillShow() override { return windowWillShow_; }
    WindowEvent& WindowWillHide() override { return windowWillHide_; }
    FocusEvent& WindowFocused() override { return windowFocused_; }
    FocusEvent& WindowUnfocused() override { return windowUnfocused_; }
    HistoryEvent& HistoryTransitionWillStart() override { return historyTransitionWillStart_; }
    HistoryEvent& HistoryTransitionEnded() override { return historyTransitionEnded_; }
    Event<const std::string&>& ButtonClicked() override { return buttonClicked_; }

    // IUIService: registration and loading.
    void RegisterWindow(const std::shared_ptr<IWindow>& window) override;
    void UnregisterWindow(const std::shared_ptr<IWindow>& window) override;
    std::shared_ptr<IWindow> LoadAndRegisterWindow(std::string_view resourcesPath,
                                                   std::string_view overrideKey = {}) override;
    void UnloadAndUnregisterWindow(const std::shared_ptr<IWindow>& window) override;
    void UnloadAndUnregisterWindow(std::string_view windowKey) override;
    void UnloadRegisteredWindow(const std::shared_ptr<IWindow>& window) override;
    void UnloadRegisteredWindow(std::string_view windowKey) override;

    // IUIService: the hierarchy's operations.
    std::shared_ptr<IWindow> GetCurrentFocusedWindow() override;
    std::shared_ptr<IHistoryTrigger> GetTopHistoryWindow() override;
    std::vector<std::shared_ptr<IWindow>> GetWindowsHistory() override;
    std::shared_ptr<IWindow> HideCurrentFocusedWindow() override;
    void DropWindowsFromGroup(std::string_view groupKey) override;
    void PushWindowToHistory(std::string_view windowKey) override;
    void RemoveWindowFromHistory(const std::shared_ptr<IWindow>& window) override;

    // IUIService: lookups.
    using IUIService::GetWindow;
    using IUIService::GetWindows;
    using UIModule::GetWindows;
    std::shared_ptr<IWindow> GetWindow(std::string_view key) override;
    std::shared_ptr<IWindow> FindWindow(const std::function<bool(const IWindow&)>& predicate) override;
    std::vector<std::shared_ptr<IWindow>> FindWindows(const std::function<bool(const IWindow&)>& predicate) override;
    std::shared_ptr<IWindow> ShowWindow(std::string_view key) override;
    std::shared_ptr<IWindow> HideWindow(std::string_view key) override;
    void CleanUpCanvases() override;
    void LookForNewWindows() override;

    // UIModule.
    ::Engine::Ref<::Engine::GameObject> RootObject() const override { return rootObject_; }
    ::Engine::Transform* Transform() const override;
    UI::Hierarchy* Hierarchy() const override { return hierarchy_.get(); }
    std::vector<std::shared_ptr<IWindow>> GetWindows() override;

    // IButtonWasClickedMethodHandler.
    void ButtonWasClicked(const std::string& trackingId) override { buttonClicked_.Invoke(trackingId); }

    // The node "UI" read at initialization; none before.
    const std::shared_ptr<UIConfigNode>& ConfigNode() const { return configNode_; }

protected:
    void OnInitialize(InitializeCallback callback) override;
    void OnDeinitialize(DeinitializeCallback callback) override;

private:
    // Registers the window under its key unless the key is empty or taken; returns whether it did.
    bool RegisterWindowInternal(IWindow& window);
    void BuildRoot();
    void SubscribeSceneWindowsCollection();
    void ForwardHierarchyEvents();
    void OnUpdate();
    int CurrentPlatform() const;

    Environment environment_;
    std::shared_ptr<UIConfigNode> configNode_;
    std::int32_t layer_ = 5;
    ::Engine::Ref<::Engine::GameObject> rootObject_;
    ::Engine::Ref<::Engine::Camera> camera_;
    bool isShrankToSafeArea_ = false;
    std::shared_ptr<DefinedWindows::IDefinedWindows> predefinedWindows_;
    std::shared_ptr<UI::Hierarchy> hierarchy_;
    std::shared_ptr<UI::WindowsPools> windowsPools_;

    WindowEvent windowHidden_, windowShown_, windowDisabled_, windowEnabled_, windowWillShow_, windowWillHide_;
    FocusEvent windowFocused_, windowUnfocused_;
    HistoryEvent historyTransitionWillStart_, historyTransitionEnded_;
    Event<const std::string&> buttonClicked_;

    std::vector<ScopedSubscription> hierarchySubscriptions_;
    std::vector<ScopedSubscription> sceneWindowsSubscriptions_;
    ScopedSubscription backKeySubscription_;
};

}  // namespace Halvoran::UI
