#include "game/ui/dialogs/MenuFadeWindow.h"

#include <algorithm>
#include <cstddef>

#include "framework/facade/ui/IUIService.h"
#include "platform/engine/Transform.h"
#include "game/ui/UIExtensionService.h"
#include "ui/windows/ModalWindow.h"

namespace Game {


void MenuFadeWindow::Initialize() {
    BaseHudWindow::Initialize();
    view.Initialize();
    uiExtensionService = AskFor(environment_.uiExtensionService);
    const auto ui = AskFor(environment_.uiService);
    if (!ui) return;
    subscriptions_.push_back(ui->WindowWillShow().Subscribe([this](Halvoran::UI::IWindow& w) { OnWindowWillShow(w); }));
    subscriptions_.push_back(ui->WindowWillHide().Subscribe([this](Halvoran::UI::IWindow& w) { OnWindowWillHide(w); }));
    subscriptions_.push_back(ui->WindowHidden().Subscribe([this](Halvoran::UI::IWindow& w) { OnWindowHidden(w); }));
}

void MenuFadeWindow::Deinitialize() {
    BaseHudWindow::Deinitialize();
    view.Deinitialize();
    subscriptions_.clear();
    counted_.clear();
    semapfore = 0;
    uiExtensionService.reset();
}

bool MenuFadeWindow::Qualifies(const Halvoran::UI::IWindow& window) {
    if (!dynamic_cast<const Halvoran::UI::ModalWindow*>(&window)) return false;
    // Preloaded with the UI service, this window may start before the game's services.
    if (!uiExtensionService) uiExtensionService = AskFor(environment_.uiExtensionService);
    return !uiExtensionService || uiExtensionService->IsWindowWithFade(window);
}

void MenuFadeWindow::OnWindowWillShow(Halvoran::UI::IWindow& window) {
    if (!Qualifies(window)) return;
    auto* modal = dynamic_cast<Halvoran::UI::Window*>(&window);
    const bool counted = std::any_of(counted_.begin(), counted_.end(),
                                     [modal](const auto& ref) { return ref.Get() == modal; });
    if (!window.IsVisible() && !counted) {
        counted_.push_back(::Engine::Ref<Halvoran::UI::Window>::From(modal));
        ++semapfore;
    }
    if (semapfore == 1) BaseHudWindow::Show();
    PlaceUnder(*modal);
}

// Taking the fade out of the sibling list moves every later sibling one place forward: the
// window's own index is the place right under it only when the fade comes after it.
void MenuFadeWindow::PlaceUnder(const Halvoran::UI::Window& window) {
    auto& own = GetTransform();
    const auto& other = window.GetTransform();
    const std::size_t target = other.GetSiblingIndex();
    const bool before = own.Parent() == other.Parent() && own.GetSiblingIndex() < target;
    own.SetSiblingIndex(before && target > 0 ? target - 1 : target);
}

void MenuFadeWindow::OnWindowWillHide(Halvoran::UI::IWindow& window) {
    if (!Qualifies(window)) return;
    const auto* modal = dynamic_cast<const Halvoran::UI::Window*>(&window);
    // Only a window counted at its will-show gives its count back: one that began to show
    // before this window listened would push the count below zero and keep the fade off.
    const auto found = std::find_if(counted_.begin(), counted_.end(),
                                    [modal](const auto& ref) { return ref.Get() == modal; });
    if (found == counted_.end()) return;
    counted_.erase(found);
    --semapfore;
}

void MenuFadeWindow::OnWindowHidden(Halvoran::UI::IWindow& window) {
    if (!Qualifies(window)) return;
    // The newest window still counted is the one to draw under; the hidden window has moved in
    // the sibling list by now, so the fade's own place says nothing.
    std::erase_if(counted_, [](const auto& ref) { return !ref; });
    if (semapfore > 0 && !counted_.empty())
        PlaceUnder(*counted_.back());
    else if (semapfore == 0)
        BaseHudWindow::Hide();
}

}  // namespace Game
