#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "framework/facade/ui/IWindow.h"
#include "platform/engine/Ref.h"
#include "game/ui/BaseHudWindow.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/dialogs/MenuFadeWindowView.h"

namespace Halvoran::UI {
class Window;
}  // namespace Halvoran::UI

namespace Game {

class UIExtensionService;

// The shared dark backdrop behind modal windows: shown while at least one modal window that
// wants it (not listed in the "uiExtension" node's ignoredByFadeWindows) is showing or shown,
// and kept directly under the newest of them. Nobody opens it: once registered it follows the
// UI service's window events.
class MenuFadeWindow : public BaseHudWindow<MenuFadeWindowView> {
public:
    explicit MenuFadeWindow(GameWindowEnvironment environment) : environment_(std::move(environment)) {}

    // Modal windows with fade that are showing or shown, as this window saw them begin to show.
    std::int32_t Semapfore() const { return semapfore; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    bool Qualifies(const Halvoran::UI::IWindow& window);
    void OnWindowWillShow(Halvoran::UI::IWindow& window);
    void OnWindowWillHide(Halvoran::UI::IWindow& window);
    void OnWindowHidden(Halvoran::UI::IWindow& window);
    // Moves the fade within its parent to the sibling place right before the window's.
    void PlaceUnder(const Halvoran::UI::Window& window);

    GameWindowEnvironment environment_;
    std::shared_ptr<UIExtensionService> uiExtensionService;
    std::int32_t semapfore = 0;
    // The windows counted in semapfore: a will-hide of any other window leaves the count alone.
    std::vector<::Engine::Ref<Halvoran::UI::Window>> counted_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace Game
