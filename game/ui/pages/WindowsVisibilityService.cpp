/*
 * Makes windows covered by a full-screen window transparent and brings them back when it starts to
 * hide. Window events drive it: a shown window enters visibleWindows_, a list kept from bottom to
 * top in drawing order, and leaves it when it is about to hide. Alpha is then changed on the
 * entries below it, down to the next full-screen window.
 */
#include "game/ui/pages/WindowsVisibilityService.h"

#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "game/ui/dialogs/MenuFadeWindow.h"
#include "ui/windows/Window.h"

namespace Game {

namespace {

// Layer decides first, offset second: layer 2 offset 0 is over layer 1 offset 50. A tie counts as
// over, so the window shown later goes on top of its equals.
bool IsDrawnOver(const IBaseWindow& upper, const IBaseWindow& lower) {
    return upper.RenderLayer() > lower.RenderLayer() ||
           (upper.RenderLayer() == lower.RenderLayer() && upper.RenderOffset() >= lower.RenderOffset());
}

void SetAlpha(const IBaseWindow& window, float alpha) {
    if (const auto group = window.BaseCanvasGroup()) group->SetAlpha(alpha);
}

}  // namespace

void WindowsVisibilityService::OnInitialize() {
    const auto ui = environment_.uiService ? environment_.uiService() : nullptr;
    if (!ui) return;
    shown_ = ui->WindowShown().Subscribe([this](Halvoran::UI::IWindow& window) { OnWindowShown(window); });
    willHide_ = ui->WindowWillHide().Subscribe([this](Halvoran::UI::IWindow& window) { OnWindowWillHide(window); });
    hidden_ = ui->WindowHidden().Subscribe([this](Halvoran::UI::IWindow& window) { OnWindowHidden(window); });
}

void WindowsVisibilityService::OnDeinitialize() {
    // The handlers capture this, so the subscriptions are dropped along with the list.
    shown_ = {};
    willHide_ = {};
    hidden_ = {};
    visibleWindows_.clear();
}

IBaseWindow* WindowsVisibilityService::AsBaseWindow(Halvoran::UI::IWindow& window) {
    auto* baseWindow = dynamic_cast<IBaseWindow*>(&window);
    if (!baseWindow) Halvoran::Log::Error("Window " + window.Key() + " is not of IBaseWindow type!");
    return baseWindow;
}

std::size_t WindowsVisibilityService::Add(Halvoran::UI::IWindow& window, IBaseWindow& baseWindow) {
    // Dead entries go first, because the search below reads baseWindow, a raw pointer that is
    // usable only while its entry is alive.
    std::erase_if(visibleWindows_, [](const VisibleWindow& entry) { return !entry.IsAlive(); });
    VisibleWindow entry{::Engine::Ref<Halvoran::UI::Window>::From(dynamic_cast<Halvoran::UI::Window*>(&window)),
                        &baseWindow};
    // Searches from the top. With (layer, offset) entries (1,0), (1,10), (2,0), a new (1,10)
    // passes below (2,0), stops at its equal and is inserted at index 2.
    std::size_t index = visibleWindows_.size();
    while (index > 0 && !IsDrawnOver(baseWindow, *visibleWindows_[index - 1].baseWindow)) --index;
    visibleWindows_.insert(visibleWindows_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    return index;
}

// Handles the entries under index below, from the top down, and includes the first full-screen one
// before it stops. A below of 0 touches nothing.
void WindowsVisibilityService::SetAlphaDownToFullScreen(std::size_t below, float alpha) {
    for (std::size_t i = below; i-- > 0;) {
        const auto& entry = visibleWindows_[i];
        if (!entry.IsAlive()) continue;
        SetAlpha(*entry.baseWindow, alpha);
        if (entry.baseWindow->IsFullScreenWindow()) return;
    }
}

void WindowsVisibilityService::OnWindowShown(Halvoran::UI::IWindow& window) {
    IBaseWindow* baseWindow = AsBaseWindow(window);
    if (!baseWindow) return;
    const std::size_t index = Add(window, *baseWindow);
    // The dark backdrop of modal windows is drawn over the windows below it on purpose.
    if (!dynamic_cast<const MenuFadeWindow*>(baseWindow)) {
        // A window can be shown beneath a full-screen one already up, so the entries above it are
        // checked too.
        for (std::size_t i = index + 1; i < visibleWindows_.size(); ++i) {
            const auto& above = visibleWindows_[i];
            if (above.IsAlive() && above.baseWindow->IsFullScreenWindow()) {
                SetAlpha(*baseWindow, 0.0f);
                break;
            }
        }
    }
    if (baseWindow->IsFullScreenWindow()) SetAlphaDownToFullScreen(index, 0.0f);
}

void WindowsVisibilityService::OnWindowWillHide(Halvoran::UI::IWindow& window) {
    IBaseWindow* baseWindow = AsBaseWindow(window);
    if (!baseWindow) return;
    for (std::size_t i = visibleWindows_.size(); i-- > 0;) {
        if (!visibleWindows_[i].IsAlive() || visibleWindows_[i].baseWindow != baseWindow) continue;
        visibleWindows_.erase(visibleWindows_.begin() + static_cast<std::ptrdiff_t>(i));
        // After the erase, i equals the number of entries beneath the removed window, so the walk
        // starts right under it.
        if (baseWindow->IsFullScreenWindow()) SetAlphaDownToFullScreen(i, 1.0f);
        return;
    }
}

// Resets the alpha once the window is hidden, so that one hidden while covered does not stay
// transparent for its next showing.
void WindowsVisibilityService::OnWindowHidden(Halvoran::UI::IWindow& window) {
    if (IBaseWindow* baseWindow = AsBaseWindow(window)) SetAlpha(*baseWindow, 1.0f);
}

}  // namespace Game
