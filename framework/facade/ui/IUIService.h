#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "framework/services/CoreService.h"
#include "framework/facade/ui/IWindow.h"

namespace Halvoran::UI {

// The window system's service (Core::UI). The window system owns and pools its windows: a
// window handed out here is for the caller's immediate use, not to be kept.
class IUIService : public virtual ICoreService {
public:
    // The window that has the focus in the window hierarchy, or none.
    virtual std::shared_ptr<IWindow> GetCurrentFocusedWindow() = 0;
    // Hides the focused window, when there is one, and returns the window focused next (or none).
    virtual std::shared_ptr<IWindow> HideCurrentFocusedWindow() = 0;
    // The window registered under the key, or none.
    virtual std::shared_ptr<IWindow> GetWindow(std::string_view key) = 0;
    // The first registered window, in registration order, that the predicate accepts; or none.
    virtual std::shared_ptr<IWindow> FindWindow(const std::function<bool(const IWindow&)>& predicate) = 0;
    // Runs one pointer ray cast through every graphic ray caster of the loaded scenes and
    // discards the hits.
    virtual void CleanUpCanvases() = 0;

    // The first registered window that is a T, or none.
    template <typename T>
    std::shared_ptr<T> GetWindow() {
        return std::dynamic_pointer_cast<T>(
            FindWindow([](const IWindow& window) { return dynamic_cast<const T*>(&window) != nullptr; }));
    }
};

}  // namespace Halvoran::UI
