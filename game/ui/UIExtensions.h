#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/reflection/TypeOf.h"
#include "framework/routines/Routine.h"
#include "platform/engine/Template.h"

namespace Game {

// A fire-and-forget window load: the template request and the handler that makes the window
// when it is done.
struct LoadWindowRequest {
    std::shared_ptr<::Engine::TemplateRequest> request;
    Halvoran::EventToken completion;

    explicit operator bool() const { return static_cast<bool>(request); }
};

// Finding the game's windows by class or key and loading their templates on demand. A game
// window's template lies at TemplatePath followed by its class name, which is also its key.
// Each operation works on the UI service it is given; a routine's or a background load's
// window, made when its template arrives, is registered with Core's.
class UIExtensions {
public:
    static constexpr const char* TemplatePath = "Windows/";
    // Seconds a window load may take before the waiting spinner becomes visible.
    static constexpr float WaitingWindowDelay = 0.2F;

    // Receives the window a routine loaded; none when it could not be made.
    using LoadedWindowCallback = std::function<void(const std::shared_ptr<Halvoran::UI::IWindow>&)>;

    // The registered T, else the one loaded from its template; none (with an error in the
    // engine's log) when neither is there. A template whose window is not a T is an
    // InvalidCastException for the framework's error policy, and none.
    template <typename T>
    static std::shared_ptr<T> GetOrLoadWindow(Halvoran::UI::IUIService& uiService) {
        if (auto window = uiService.GetWindow<T>()) return window;
        const std::string name = ShortName<T>();
        auto loaded = uiService.LoadAndRegisterWindow(TemplatePath + name);
        if (!loaded) {
            LogNotLoaded(name);
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(loaded);
        if (!typed) ReportNotA(loaded->Key(), name);
        return typed;
    }

    // The window registered under the key, else the one loaded from the template of that name;
    // none (with an error in the engine's log) when neither is there.
    static std::shared_ptr<Halvoran::UI::IWindow> GetOrLoadWindow(Halvoran::UI::IUIService& uiService,
                                                                  std::string_view windowKey);

    // Starts loading T's template in the background; when it arrives the window is made and
    // registered (CreateAndRegisterWindow).
    template <typename T>
    static LoadWindowRequest LoadWindow(Halvoran::UI::IUIService& uiService) {
        return LoadWindowByName(uiService, ShortName<T>());
    }
    // A frame-stepped routine for Core::FrameHost()->StartRoutine that loads the template of
    // that name in the background, makes and registers its window and hands it to the callback.
    // Input is blocked while it loads: the waiting window shows at once and its spinner appears
    // after WaitingWindowDelay, unless the game's loading screen is visible, which needs no
    // spinner over it. A name without template is an error in the engine's log; the callback
    // then gets none.
    static Halvoran::Routine LoadWindow(Halvoran::UI::IUIService& uiService, std::string windowName,
                                        LoadedWindowCallback callback = {});
    // The same routine for T's template, nested: the returned routine ends with it.
    template <typename T>
    static Halvoran::Routine LoadWindow(Halvoran::UI::IUIService& uiService, LoadedWindowCallback callback) {
        (void)uiService;
        return LoadWindowNested(ShortName<T>(), std::move(callback));
    }

    // While the request is still loading, its window will not be made after all.
    static void ClearLoadWindowRequest(Halvoran::UI::IUIService& uiService, const LoadWindowRequest& request);

    static void UnloadWindow(Halvoran::UI::IUIService& uiService, const std::shared_ptr<Halvoran::UI::IWindow>& window);

    // Makes the template's window and registers it. A window the UI service refuses (its key is
    // empty or taken) is destroyed again, with an error in the engine's log, and none returned.
    static std::shared_ptr<Halvoran::UI::IWindow> CreateAndRegisterWindow(const ::Engine::ObjectTemplate& windowTemplate);

    // The class name without its namespace: "Game.ShopWindow" gives "ShopWindow".
    template <typename T>
    static std::string ShortName() {
        return ShortName(Halvoran::Reflection::TypeOf<T>().FullName());
    }
    static std::string ShortName(std::string_view fullName);

private:
    static Halvoran::Routine LoadWindowRoutine(std::string windowName, LoadedWindowCallback callback);
    static Halvoran::Routine LoadWindowNested(std::string windowName, LoadedWindowCallback callback);
    static LoadWindowRequest LoadWindowByName(Halvoran::UI::IUIService& uiService, const std::string& name);
    static void LogNotLoaded(const std::string& name);
    static void ReportNotA(const std::string& key, const std::string& name);
};

}  // namespace Game
