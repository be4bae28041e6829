#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "framework/facade/ui/IUIService.h"
#include "game/services/InputBlockingService.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "game/ui/BaseHudWindow.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/UIExtensionService.h"
#include "game/ui/pages/MenuPagesService.h"

namespace Game {

// A page of the main menu: a HUD window that becomes the current page when it starts to show
// and moves to its neighbour in the configured row of pages when the player swipes across it.
// A concrete page calls this Initialize first, then its view's, and takes the environment its
// registration's factory hands it (using MenuPageBase::MenuPageBase).
template <typename TView>
class MenuPageWindow : public BaseHudWindow<TView> {
public:
    using MenuPageBase = MenuPageWindow;

    explicit MenuPageWindow(GameWindowEnvironment environment) : environment_(std::move(environment)) {}

    // The page right of (left of) this one, when there is one and it is unlocked.
    void SwipeRight() { SwipeTo(uiExtensionService ? uiExtensionService->GetRightMenuPage(this->Key()) : std::string()); }
    void SwipeLeft() { SwipeTo(uiExtensionService ? uiExtensionService->GetLeftMenuPage(this->Key()) : std::string()); }

protected:
    void Initialize() override {
        BaseHudWindow<TView>::Initialize();
        uiExtensionService = AskFor(environment_.uiExtensionService);
        menuPagesService = AskFor(environment_.menuPagesService);
    }

    void OnWillShow() override {
        BaseHudWindow<TView>::OnWillShow();
        if (menuPagesService) menuPagesService->UpdatePage(this->Key());
        // The visibility service may have left the page transparent under a full-screen window.
        if (const auto group = this->CanvasGroup()) group->SetAlpha(1.0f);
    }

    void Update() override {
        BaseHudWindow<TView>::Update();
        if (!this->IsEnabled() || !AcceptsSwipes()) return;
        if (::Engine::Input::GetMouseButtonDown(0)) mouseDownPosition = glm::vec3(::Engine::Input::MousePosition(), 0.0f);
        if (!::Engine::Input::GetMouseButtonUp(0)) return;
        const glm::vec2 up = ::Engine::Input::MousePosition();
        const float dx = mouseDownPosition.x - up.x;
        const float dy = mouseDownPosition.y - up.y;
        if (std::abs(dx) <= std::abs(dy)) return;
        const auto width = static_cast<float>(::Engine::Screen::Width());
        const float threshold = uiExtensionService ? uiExtensionService->GetScreenChangeSwipeThreshold() : 0.15f;
        if (std::abs(mouseDownPosition.x / width - up.x / width) <= threshold) return;
        // The finger moved left: the page to the right comes in.
        if (dx >= 0)
            SwipeRight();
        else
            SwipeLeft();
    }

    std::shared_ptr<UIExtensionService> uiExtensionService;
    std::shared_ptr<MenuPagesService> menuPagesService;
    // Where the last press began, in screen pixels.
    glm::vec3 mouseDownPosition{0.0f};

private:
    GameWindowEnvironment environment_;

    // Swipes belong to the page only while no standard, modal or free window has the focus and
    // input is not blocked.
    bool AcceptsSwipes() const {
        if (const auto ui = AskFor(environment_.uiService); ui && ui->GetCurrentFocusedWindow()) return false;
        const auto blocking = AskFor(environment_.inputBlocking);
        return !(blocking && blocking->IsInputBlocked());
    }

    void SwipeTo(const std::string& page) {
        if (page.empty() || !menuPagesService || !menuPagesService->IsPageUnlocked(page)) return;
        menuPagesService->SetPage(page);
    }
};

}  // namespace Game
