/*
 * Records window events as text lines and, on request, puts them after a snapshot of the UI
 * service. Attach plants a startup hook; from there control reaches Follow at once or through the
 * service's initialization event, and Follow's subscriptions feed Note. Describe reads the service
 * afresh at each call, but takes the event lines from what has gathered since Follow. The hook and
 * the handlers capture this, so the report must stay alive and in place while they can run.
 */
#include "app/UIReport.h"

#include <memory>

#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/Canvas.h"
#include "ui/service/UIService.h"

namespace App {

using Halvoran::Text::FormatWith;

void UIReport::Attach() {
    // After the framework's own hook: the services exist by then. The initial state's first
    // show of its loading window runs inside the framework's start, before this can follow.
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [this] {
        const auto service = std::dynamic_pointer_cast<Halvoran::UI::UIService>(Core::UI());
        if (!service) return;
        // A service that is not ready yet calls Follow later, through its success event; the
        // subscription is kept as a member so that it outlives this hook.
        if (service->IsInitialized())
            Follow();
        else
            subscriptions_.push_back(service->InitializationSucceeded().Subscribe([this] { Follow(); }));
    });
}

void UIReport::Note(const std::string& key, const char* event) {
    windowLines_.push_back(FormatWith("[ui] Window '{0}' -- '{1}'.", key, std::string(event)));
}

void UIReport::Follow() {
    // A second run would subscribe again and double each event line. The flag is set once the UI
    // has been found, so a call that came too early can be repeated.
    if (following_) return;
    const auto ui = Core::UI();
    if (!ui) return;
    following_ = true;
    // Makes one handler per event name. The handler keeps the bare pointer, which stays valid
    // because the names passed below are string literals.
    auto note = [this](const char* event) {
        return [this, event](Halvoran::UI::IWindow& window) { Note(window.Key(), event); };
    };
    subscriptions_.push_back(ui->WindowWillShow().Subscribe(note("Will show")));
    subscriptions_.push_back(ui->WindowShown().Subscribe(note("Shown")));
    subscriptions_.push_back(ui->WindowWillHide().Subscribe(note("Will hide")));
    subscriptions_.push_back(ui->WindowHidden().Subscribe(note("Hidden")));
}

std::vector<std::string> UIReport::Describe() const {
    std::vector<std::string> lines;
    const auto service = std::dynamic_pointer_cast<Halvoran::UI::UIService>(Core::UI());
    // Without a ready service and its root the answer is a single line, and the gathered window
    // events are left out too.
    if (!service || !service->IsInitialized() || !service->RootObject()) {
        lines.emplace_back("UI: no UI service");
        return lines;
    }
    const auto camera = service->Camera();
    lines.push_back(FormatWith("UI: root '{0}' on layer {1}, camera {2}", service->RootObject()->Name(),
                               service->Layer(),
                               camera ? FormatWith("'{0}' (depth {1})", camera->GetGameObject().Name(), camera->Depth())
                                      : std::string("none")));
    std::string canvases;
    for (const auto& canvas : service->RootObject()->GetComponentsInChildren<Engine::UI::Canvas>(true))
        canvases += (canvases.empty() ? "" : ", ") + canvas->GetGameObject().Name();
    lines.push_back("UI canvases: " + (canvases.empty() ? std::string("none") : canvases));
    std::string windows;
    for (const auto& window : service->GetWindows())
        windows += (windows.empty() ? "" : ", ") + window->Key() + (window->IsVisible() ? " (visible)" : "");
    lines.push_back("UI windows: " + (windows.empty() ? std::string("none") : windows));
    // The events follow in the order they came. They are copied, not taken, so a second Describe
    // repeats them.
    lines.insert(lines.end(), windowLines_.begin(), windowLines_.end());
    return lines;
}

}  // namespace App
