#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/Event.h"
#include "framework/facade/ui/IFocusable.h"
#include "framework/facade/ui/IHistoryTrigger.h"
#include "framework/facade/ui/IPredefinedWindows.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/facade/ui/IWindowsPools.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"

namespace Halvoran::UI {

// The window system's service (Core::UI). The window system owns and pools its windows: a
// window handed out here is for the caller's immediate use, not to be kept.
class IUIService : public virtual ICoreService {
public:
    using WindowEvent = Event<IWindow&>;
    using FocusEvent = Event<IFocusable&>;
    // (the window the history moves from, the one it moves to); either may be none.
    using HistoryEvent = Event<IHistoryTrigger*, IHistoryTrigger*>;

    // The UI camera: a created one, or the scene's main camera.
    virtual ::Engine::Ref<::Engine::Camera> Camera() const = 0;
    // The engine layer of the UI root and of every window.
    virtual std::int32_t Layer() const = 0;
    // Whether the main canvas was shrunk to the device's safe area.
    virtual bool IsShrankToSafeArea() const = 0;
    virtual bool IsHistoryInTransition() const = 0;
    virtual bool IsFocusInTransition() const = 0;
    virtual std::shared_ptr<DefinedWindows::IDefinedWindows> DefinedWindows() const = 0;
    virtual std::shared_ptr<PredefinedWindows::IPredefinedWindows> PredefinedWindows() const = 0;
    virtual std::shared_ptr<IWindowsPools> WindowsPools() const = 0;

    virtual WindowEvent& WindowHidden() = 0;
    virtual WindowEvent& WindowShown() = 0;
    virtual WindowEvent& WindowDisabled() = 0;
    virtual WindowEvent& WindowEnabled() = 0;
    virtual WindowEvent& WindowWillShow() = 0;
    virtual WindowEvent& WindowWillHide() = 0;
    virtual FocusEvent& WindowFocused() = 0;
    virtual FocusEvent& WindowUnfocused() = 0;
    // The older names of HistoryTransitionWillStart and HistoryTransitionEnded: the same events.
    HistoryEvent& TransitionWillStart() { return HistoryTransitionWillStart(); }
    HistoryEvent& TransitionEnded() { return HistoryTransitionEnded(); }
    virtual HistoryEvent& HistoryTransitionWillStart() = 0;
    virtual HistoryEvent& HistoryTransitionEnded() = 0;
    // (tracking id).
    virtual Event<const std::string&>& ButtonClicked() = 0;

    // For windows other code created (pool instances, the game's windows): registers the window
    // under its key and initializes it. A window whose key is taken is refused with an error.
    virtual void RegisterWindow(const std::shared_ptr<IWindow>& window) = 0;
    // Takes the window out of the hierarchy (deinitializing it); a pooled instance goes back to
    // its pool. Its object stays.
    virtual void UnregisterWindow(const std::shared_ptr<IWindow>& window) = 0;
    // Loads the template at the resources path and registers its window under overrideKey, or
    // the template's key when that is empty; none when the load fails or the key is taken.
    virtual std::shared_ptr<IWindow> LoadAndRegisterWindow(std::string_view resourcesPath,
                                                           std::string_view overrideKey = {}) = 0;
    // Unregisters a window made from resources and destroys its object; a scene's window is
    // refused with an error.
    virtual void UnloadAndUnregisterWindow(const std::shared_ptr<IWindow>& window) = 0;
    virtual void UnloadAndUnregisterWindow(std::string_view windowKey) = 0;
    virtual void UnloadRegisteredWindow(const std::shared_ptr<IWindow>& window) = 0;
    virtual void UnloadRegisteredWindow(std::string_view windowKey) = 0;

    // The window that has the focus in the window hierarchy, or none.
    virtual std::shared_ptr<IWindow> GetCurrentFocusedWindow() = 0;
    virtual std::shared_ptr<IHistoryTrigger> GetTopHistoryWindow() = 0;
    // Bottom first.
    virtual std::vector<std::shared_ptr<IWindow>> GetWindowsHistory() = 0;
    // Hides the focused window, when there is one, and returns the window focused next (or none).
    virtual std::shared_ptr<IWindow> HideCurrentFocusedWindow() = 0;
    virtual void DropWindowsFromGroup(std::string_view groupKey) = 0;
    virtual void PushWindowToHistory(std::string_view windowKey) = 0;
    virtual void RemoveWindowFromHistory(const std::shared_ptr<IWindow>& window) = 0;

    // The window registered under the key, or none.
    virtual std::shared_ptr<IWindow> GetWindow(std::string_view key) = 0;
    // The first registered window, in registration order, that the predicate accepts; or none.
    virtual std::shared_ptr<IWindow> FindWindow(const std::function<bool(const IWindow&)>& predicate) = 0;
    // Every registered window, in registration order, that the predicate accepts.
    virtual std::vector<std::shared_ptr<IWindow>> FindWindows(
        const std::function<bool(const IWindow&)>& predicate) = 0;
    // The window's public Show or Hide; the window, or none (and nothing happens) for a key no
    // registered window has.
    virtual std::shared_ptr<IWindow> ShowWindow(std::string_view key) = 0;
    virtual std::shared_ptr<IWindow> HideWindow(std::string_view key) = 0;

    // Runs one pointer ray cast through every graphic ray caster of the loaded scenes and
    // discards the hits.
    virtual void CleanUpCanvases() = 0;
    // Registers the windows of the loaded scenes' window groups, then initializes them.
    virtual void LookForNewWindows() = 0;

    // The first registered window that is a T, or none.
    template <typename T>
    std::shared_ptr<T> GetWindow() {
        return std::dynamic_pointer_cast<T>(FindWindow(IsA<T>));
    }
    // The window registered under the key when it is a T, or none.
    template <typename T>
    std::shared_ptr<T> GetWindow(std::string_view key) {
        return std::dynamic_pointer_cast<T>(GetWindow(key));
    }
    // The first registered window whose class is the type or one derived from it, by the type
    // registry; or none. A window of a class the registry does not know matches no type.
    std::shared_ptr<IWindow> GetWindow(const Reflection::TypeInfo& type) { return FindWindow(IsInstanceOf(type)); }
    // Every registered window that is a T, in registration order.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetWindows() {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& window : FindWindows(IsA<T>)) result.push_back(std::dynamic_pointer_cast<T>(window));
        return result;
    }

protected:
    static std::function<bool(const IWindow&)> IsInstanceOf(const Reflection::TypeInfo& type) {
        return [&type](const IWindow& window) {
            const Reflection::TypeInfo* own = Reflection::TypeInfo::FromCppType(typeid(window));
            return own && type.IsAssignableFrom(*own);
        };
    }

private:
    template <typename T>
    static bool IsA(const IWindow& window) {
        return dynamic_cast<const T*>(&window) != nullptr;
    }
};

}  // namespace Halvoran::UI
