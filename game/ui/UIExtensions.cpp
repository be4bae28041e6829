/*
 * Finds windows through the UI service and builds those not yet registered from their templates
 * under TemplatePath. The background paths, a plain request and a frame-stepped routine, both end
 * in CreateAndRegisterWindow, which instantiates the template under an inactive object and
 * registers the result with Core's UI service. The routine also holds the waiting window while its
 * template loads.
 */
#include "game/ui/UIExtensions.h"

#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "base/ExceptionTypes.h"
#include "framework/Core.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "game/ui/dialogs/LoadingWindow.h"
#include "game/ui/dialogs/WaitingWindow.h"
#include "ui/service/UiUtils.h"
#include "ui/windows/Window.h"

namespace Game {

using Halvoran::UI::IUIService;
using Halvoran::UI::IWindow;

std::string UIExtensions::ShortName(std::string_view fullName) {
    // Cuts after the last '.' or '+', so "Game.Outer+Inner" gives "Inner"; a name with neither is
    // returned whole.
    const auto separator = fullName.find_last_of(".+");
    return std::string(separator == std::string_view::npos ? fullName : fullName.substr(separator + 1));
}

void UIExtensions::LogNotLoaded(const std::string& name) {
    Halvoran::Log::Error("[UIExtensions] GetOrLoadWindow: no window '" + name + "' is registered or can be loaded from '" +
                              TemplatePath + name + "'.");
}

void UIExtensions::ReportNotA(const std::string& key, const std::string& name) {
    Halvoran::Exceptions::Throw(Halvoran::InvalidCastException("The window '" + key + "' loaded from '" + TemplatePath + name +
                                         "' is not a " + name + "."));
}

std::shared_ptr<IWindow> UIExtensions::GetOrLoadWindow(IUIService& uiService, std::string_view windowKey) {
    if (auto window = uiService.GetWindow(windowKey)) return window;
    const std::string name(windowKey);
    if (auto loaded = uiService.LoadAndRegisterWindow(TemplatePath + name)) return loaded;
    LogNotLoaded(name);
    return nullptr;
}

LoadWindowRequest UIExtensions::LoadWindowByName(IUIService& uiService, const std::string& name) {
    (void)uiService;
    LoadWindowRequest result;
    result.request = ::Engine::Templates::LoadAsync(TemplatePath + name);
    // The token is kept in the result so that ClearLoadWindowRequest can take this handler off
    // again. The handler captures nothing, so it does not depend on the caller's objects still
    // being there.
    result.completion = result.request->Completed().Add([](::Engine::AsyncOperation& operation) {
        const auto& loaded = static_cast<::Engine::TemplateRequest&>(operation).Result();
        // Nothing to make the window from: say so rather than register nothing silently.
        if (!loaded) {
            Halvoran::Log::Error("[UIExtensions] LoadWindow: " + loaded.error);
            return;
        }
        CreateAndRegisterWindow(*loaded.value);
    });
    return result;
}

Halvoran::Routine UIExtensions::LoadWindow(IUIService& uiService, std::string windowName, LoadedWindowCallback callback) {
    (void)uiService;
    return LoadWindowRoutine(std::move(windowName), std::move(callback));
}

Halvoran::Routine UIExtensions::LoadWindowNested(std::string windowName, LoadedWindowCallback callback) {
    co_await LoadWindowRoutine(std::move(windowName), std::move(callback));
}

namespace {

// One load's hold on the waiting window, given back once: in the frame the load ends (not when
// the routine next looks, a frame later, which would let a load just under the delay show the
// spinner) or when the routine is stopped before that.
class WaitingWindowHold {
public:
    // An empty reference makes a hold that does nothing, as when the loading screen is visible or
    // no waiting window was found.
    explicit WaitingWindowHold(::Engine::Ref<WaitingWindow> window) : window_(std::move(window)) {
        if (window_) window_->Hold(UIExtensions::WaitingWindowDelay);
    }
    ~WaitingWindowHold() { End(); }
    // A copy would release the same hold a second time.
    WaitingWindowHold(const WaitingWindowHold&) = delete;
    WaitingWindowHold& operator=(const WaitingWindowHold&) = delete;

    void End() {
        // The exchange empties window_ before Release is called, so a later End, from the routine
        // or the destructor, finds nothing left to give back.
        if (auto window = std::exchange(window_, {})) window->Release();
    }

private:
    ::Engine::Ref<WaitingWindow> window_;
};

}  // namespace

// The parameters are taken by value because the coroutine's frame must own them across its
// suspensions; a reference could dangle once the caller has returned.
Halvoran::Routine UIExtensions::LoadWindowRoutine(std::string windowName, LoadedWindowCallback callback) {
    ::Engine::Ref<WaitingWindow> waitingWindow;
    if (const auto ui = ::Core::UI()) {
        const auto loadingWindow = ui->GetWindow<LoadingWindow>();
        // A loading window that is not registered counts the same as a hidden one: the waiting
        // window is used.
        if (!loadingWindow || !loadingWindow->IsVisible())
            if (const auto found = GetOrLoadWindow<WaitingWindow>(*ui))
                waitingWindow = ::Engine::Ref<WaitingWindow>::From(found.get());
    }
    // Shared so that the completion handler can watch it weakly. The routine's frame has the only
    // lasting reference, and the handler's lock holds one just for its call.
    const auto hold = std::make_shared<WaitingWindowHold>(waitingWindow);
    const auto request = ::Engine::Templates::LoadAsync(TemplatePath + windowName);
    // Weak: a stopped routine's frame takes the hold with it, and so gives it back.
    request->Completed().Add([weak = std::weak_ptr<WaitingWindowHold>(hold)](::Engine::AsyncOperation&) {
        if (const auto alive = weak.lock()) alive->End();
    });
    while (!request->IsDone()) co_await Halvoran::NextFrame{};
    // After the completion handler has run this does nothing; it ends the hold itself if the
    // handler has not.
    hold->End();

    // The reference points into the request, which the routine's frame keeps alive until the end.
    const auto& loaded = request->Result();
    if (!loaded) {
        // Nothing is registered; the caller still hears back so that it does not wait forever.
        Halvoran::Log::Error("[UIExtensions] LoadWindow: " + loaded.error);
        if (callback) callback(nullptr);
        co_return;
    }
    const auto window = CreateAndRegisterWindow(*loaded.value);
    // The window can be none here too, when CreateAndRegisterWindow could not make or register it,
    // so a callback must check for null even though the template loaded.
    if (callback) callback(window);
}

void UIExtensions::ClearLoadWindowRequest(IUIService& uiService, const LoadWindowRequest& request) {
    (void)uiService;
    // Once the request is done nothing is removed, and a window it has already registered stays
    // registered. An empty request is ignored.
    if (request.request && !request.request->IsDone()) request.request->Completed().Remove(request.completion);
}

void UIExtensions::UnloadWindow(IUIService& uiService, const std::shared_ptr<IWindow>& window) {
    uiService.UnloadAndUnregisterWindow(window);
}

std::shared_ptr<IWindow> UIExtensions::CreateAndRegisterWindow(const ::Engine::ObjectTemplate& windowTemplate) {
    const auto ui = ::Core::UI();
    if (!ui) return nullptr;
    // The copy waits under an inactive object until the UI service has taken it, so that a
    // refused window never wakes.
    auto staging = ::Engine::GameObject::Create("Game UI Loading");
    staging->SetActive(false);
    // The destructor runs on each return below, so an instance that is still under the staging
    // object is destroyed with it. It holds a reference to staging, which is declared first and
    // therefore outlives it.
    struct StagingEnd {
        ::Engine::Ref<::Engine::GameObject>& object;
        ~StagingEnd() { ::Engine::Object::DestroyImmediate(object); }
    } stagingEnd{staging};

    auto instance = ::Engine::Templates::Instantiate(windowTemplate, &staging->GetTransform());
    // Named after its template, as a window placed in a scene is.
    const std::string& path = windowTemplate.Name();
    // "Windows/ShopWindow" gives "ShopWindow". Without a slash, npos + 1 wraps to 0 and the whole
    // name is kept.
    instance->SetName(path.substr(path.find_last_of('/') + 1));
    const auto window = instance->GetComponent<Halvoran::UI::Window>();
    if (!window) {
        Halvoran::Log::Error("[UIExtensions] CreateAndRegisterWindow: the template '" + windowTemplate.Name() +
                                  "' has no window.");
        return nullptr;
    }
    auto shared = Halvoran::UI::UiUtils::Shared(window.Get());
    ui->RegisterWindow(shared);
    // Looking the key up again and comparing pointers tells whether this very window was taken;
    // another window under the same key also counts as a refusal.
    if (ui->GetWindow(window->Key()) != shared) {
        Halvoran::Log::Error("[UIExtensions] CreateAndRegisterWindow: the window '" + window->Key() + "' of '" +
                                  windowTemplate.Name() +
                                  "' was refused (its key is empty or taken); the new instance is destroyed.");
        return nullptr;
    }
    window->SetSourceScene({});
    // Reached only by an accepted window, whose local scale becomes 1 whatever it was before.
    window->GetTransform().SetLocalScale(glm::vec3(1.0f));
    return shared;
}

}  // namespace Game
