#pragma once

#include <functional>
#include <memory>

#include "backend/IBackendService.h"
#include "framework/facade/ui/IUIService.h"

namespace Game {

class InputBlockingService;
class MenuPagesService;
class UIExtensionService;

// What a game window reaches beyond its object and its hierarchy. The UI service makes windows
// from templates without arguments, so a window that needs it takes it through its constructor
// and its registration gives the type the factory GameWindowFactory<T>, which hands it Core's
// services; code that makes such a window by hand passes its own.
//
// Every entry is asked for when it is used: the UI service preloads windows before the game's
// services start, and each gives none (does nothing) while its service is not installed.
struct GameWindowEnvironment {
    std::function<std::shared_ptr<Halvoran::UI::IUIService>()> uiService;
    // A back request: the focused window handles it, else the states.
    std::function<void()> requestBack;
    std::function<std::shared_ptr<UIExtensionService>()> uiExtensionService;
    std::function<std::shared_ptr<MenuPagesService>()> menuPagesService;
    std::function<std::shared_ptr<InputBlockingService>()> inputBlocking;
    std::function<std::shared_ptr<Halvoran::GameBackend::IBackendService>()> backend;
};

// What an entry gives; none while it is not set.
template <typename T>
std::shared_ptr<T> AskFor(const std::function<std::shared_ptr<T>()>& entry) {
    return entry ? entry() : nullptr;
}

// The environment over Core's services, for the registrations' factories; defined with the game
// window layer's types.
GameWindowEnvironment CoreGameWindowEnvironment();

// The registry factory of a game window constructed from a GameWindowEnvironment.
template <typename T>
auto GameWindowFactory() {
    return [] { return std::make_shared<T>(CoreGameWindowEnvironment()); };
}

}  // namespace Game
