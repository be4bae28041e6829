#include "game/ui/dialogs/MenuFadeWindow.h"

#include <algorithm>
#include <cstddef>

#include "framework/facade/ui/IUIService.h"
#include "platform/engine/Transform.h"
#include "game/ui/UIExtensionService.h"
#include "ui/windows/ModalWindow.h"

namespace Game {

namespace {

std::size_t IndexBelow(std::size_t index) { return index == 0 ? 0 : index - 1; }

}  // namespace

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
    GetTransform().SetSiblingIndex(IndexBelow(modal->GetTransform().GetSiblingIndex()));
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
    if (semapfore > 0)
        GetTransform().SetSiblingIndex(IndexBelow(GetTransform().GetSiblingIndex()));
    else if (semapfore == 0)
        BaseHudWindow::Hide();
}

}  // namespace Game
