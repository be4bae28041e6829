/*
 * Answers the window layer's questions from a configuration node read at initialization. The
 * queries go through Node, which picks the loaded node or the built-in defaults, so they need no
 * check of their own.
 */
#include "game/ui/UIExtensionService.h"

#include <algorithm>

#include "game/data/config/GameConfigNodes.h"

namespace Game {

void UIExtensionService::OnInitialize() { extensionConfig_ = ReadConfigNode<UIExtensionConfig>(environment_.config); }

void UIExtensionService::OnDeinitialize() { extensionConfig_.reset(); }

const UIExtensionConfig& UIExtensionService::Node() const {
    // Static, so the returned reference stays valid after the call.
    static const UIExtensionConfig defaults;
    return extensionConfig_ ? *extensionConfig_ : defaults;
}

bool UIExtensionService::IsWindowWithFade(const Halvoran::UI::IWindow& window) const {
    const auto& ignored = Node().ignoredByFadeWindows;
    return std::find(ignored.begin(), ignored.end(), window.Key()) == ignored.end();
}

std::string UIExtensionService::GetRightMenuPage(std::string_view windowKey) const {
    const auto& pages = Node().menuWindows;
    const auto page = std::find(pages.begin(), pages.end(), windowKey);
    // With pages A, B and C, the key B gives C, while C and an unknown key give an empty string.
    // The first test guards the second, since the end iterator must not be advanced.
    if (page == pages.end() || page + 1 == pages.end()) return {};
    return *(page + 1);
}

std::string UIExtensionService::GetLeftMenuPage(std::string_view windowKey) const {
    const auto& pages = Node().menuWindows;
    const auto page = std::find(pages.begin(), pages.end(), windowKey);
    if (page == pages.end() || page == pages.begin()) return {};
    return *(page - 1);
}

float UIExtensionService::GetScreenChangeSwipeThreshold() const { return Node().ScreenChangeSwipeThreshold; }

}  // namespace Game
