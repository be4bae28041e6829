#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Ref.h"
#include "game/ui/IBaseWindow.h"

namespace Halvoran::UI {
class IUIService;
class Window;
}  // namespace Halvoran::UI

namespace Game {

// Keeps the game's windows that are on screen in drawing order and, while a full-screen window
// is shown, makes every window below it transparent, so that nothing hidden behind it costs
// drawing time. It follows the UI service's window events from its initialization on: windows
// shown before it started are not known to it.
class WindowsVisibilityService : public Halvoran::CoreService {
public:
    // Where the service finds the window service, as the registration entry takes it from Core
    // when the service is made.
    struct Environment {
        // Asked for at initialization; none (or none given): no window is followed.
        std::function<std::shared_ptr<Halvoran::UI::IUIService>()> uiService;
    };

    explicit WindowsVisibilityService(Environment environment) : environment_(std::move(environment)) {}

    // A window on screen. The UI service owns its windows; the handle tests false once the
    // window's object is destroyed, and such entries are passed over.
    struct VisibleWindow {
        ::Engine::Ref<Halvoran::UI::Window> window;
        IBaseWindow* baseWindow = nullptr;

        bool IsAlive() const { return static_cast<bool>(window); }
    };

    // Bottom first, in drawing order.
    const std::vector<VisibleWindow>& VisibleWindows() const { return visibleWindows_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    // The game window behind the event's window; none, with an error in the engine's log, for
    // any other window.
    static IBaseWindow* AsBaseWindow(Halvoran::UI::IWindow& window);
    // Drawn above every window it is drawn over, scanning from the top; the index it took.
    std::size_t Add(Halvoran::UI::IWindow& window, IBaseWindow& baseWindow);
    // From index below downwards, every window's alpha becomes alpha, down to and including the
    // first full-screen window met.
    void SetAlphaDownToFullScreen(std::size_t below, float alpha);

    void OnWindowShown(Halvoran::UI::IWindow& window);
    void OnWindowWillHide(Halvoran::UI::IWindow& window);
    void OnWindowHidden(Halvoran::UI::IWindow& window);

    Environment environment_;
    std::vector<VisibleWindow> visibleWindows_;
    Halvoran::ScopedSubscription shown_;
    Halvoran::ScopedSubscription willHide_;
    Halvoran::ScopedSubscription hidden_;
};

}  // namespace Game
