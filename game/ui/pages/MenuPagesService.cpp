#include "game/ui/pages/MenuPagesService.h"

#include <memory>
#include <vector>

#include "framework/facade/ui/IFocusable.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "ui/elements/UICallArgs.h"
#include "ui/elements/UIElement.h"
#include "game/ui/UIExtensions.h"
#include "ui/windows/HudWindow.h"

namespace Game {

namespace {

using Halvoran::UI::IWindow;

// A bulk hide: the history must not bring back the window below, and the hide may cut a show
// short.
void HideForGood(IWindow& window) {
    auto* element = dynamic_cast<Halvoran::UI::UIElement*>(&window);
    if (!element) {
        window.Hide();
        return;
    }
    auto args = std::make_shared<Halvoran::UI::Internal::HideCallArgs>();
    args->TriggerHierarchyEvents = false;
    args->OverrideCall = true;
    element->Hide(args);
}

}  // namespace

void MenuPagesService::OnInitialize() {
    tutorialConfig_ = environment_.tutorialConfig ? environment_.tutorialConfig() : nullptr;
}

void MenuPagesService::OnDeinitialize() {}

std::shared_ptr<Halvoran::UI::IUIService> MenuPagesService::UI() const {
    return environment_.uiService ? environment_.uiService() : nullptr;
}

std::int32_t MenuPagesService::PlayedMatchesInTotal() const {
    return environment_.playedMatchesInTotal ? environment_.playedMatchesInTotal() : 0;
}

const TutorialConfig& MenuPagesService::Thresholds() const {
    static const TutorialConfig defaults;
    return tutorialConfig_ ? *tutorialConfig_ : defaults;
}

bool MenuPagesService::ReplaceCurrentPage(const std::string& windowKey) {
    if (windowKey.empty() || windowKey == currentWindowKey_) return false;
    if (const auto ui = UI())
        if (const auto current = ui->GetWindow(currentWindowKey_)) current->Hide();
    currentWindowKey_ = windowKey;
    return true;
}

void MenuPagesService::SetPage(const std::string& windowKey) {
    if (windowKey.empty() || windowKey == currentWindowKey_) return;
    const auto ui = UI();
    // The new page is found before the current one goes, so that a key without a window
    // leaves the menu as it was instead of an empty screen.
    const auto page = ui ? UIExtensions::GetOrLoadWindow(*ui, windowKey) : nullptr;
    if (!page) {
        Halvoran::Log::Error("[MenuPagesService] SetPage: there is no window '" + windowKey +
                                  "' to show; the page stays '" + currentWindowKey_ + "'.");
        return;
    }
    ReplaceCurrentPage(windowKey);
    page->Show();
    onPageChanged_.Invoke(windowKey);
}

void MenuPagesService::UpdatePage(const std::string& windowKey) { ReplaceCurrentPage(windowKey); }

bool MenuPagesService::IsPageUnlocked(std::string_view windowKey) const {
    const auto& config = Thresholds();
    std::int32_t required = 0;
    if (windowKey == InventoryWindowKey)
        required = config.MatchesRequiredForActiveInventory;
    else if (windowKey == ShopWindowKey)
        required = config.MatchesRequiredForActiveShop;
    else if (windowKey == EventsWindowKey)
        required = config.MatchesRequiredForActiveEvents;
    else if (windowKey == ClubsWindowKey)
        required = config.MatchesRequiredForActiveClubs;
    else
        return true;
    return PlayedMatchesInTotal() >= required;
}

void MenuPagesService::HideAllWindows() {
    const auto ui = UI();
    if (!ui) return;
    for (const auto& window : ui->GetWindowsHistory())
        if (window && !window->IsVisible()) ui->RemoveWindowFromHistory(window);
    for (const auto& window : ui->GetWindows<Halvoran::UI::IFocusable>())
        if (window->IsVisible()) HideForGood(*window);
}

void MenuPagesService::HideAllHuds(bool withTopHud) {
    const auto ui = UI();
    if (!ui) return;
    for (const auto& hud : ui->GetWindows<Halvoran::UI::HudWindow>()) {
        if (!hud->IsVisible()) continue;
        if (!withTopHud && (hud->Key() == MenuTopHudKey || hud->Key() == LoadingWindowKey)) continue;
        HideForGood(*hud);
    }
}

bool MenuPagesService::TryHandleBackRequest() {
    if (currentWindowKey_ == ArenaSelectWindowKey) {
        SetPage(MainWindowKey);
        return true;
    }
    if (currentWindowKey_ == SkillshotWindowKey || currentWindowKey_ == SpecialEventWindowKey) {
        SetPage(EventsWindowKey);
        return true;
    }
    // The wheel's page goes back to the shop only when the wheel is not spinning, which the
    // wheel's window will tell; until it does, the key is held here so that a spin is never
    // left half-way.
    if (currentWindowKey_ == LuckyWheelWindowKey) return true;
    return false;
}

}  // namespace Game
