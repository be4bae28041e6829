#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "base/LifetimeGuard.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/routines/Routine.h"
#include "game/flow/StartableState.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Engine {
class IFrameHostService;
}  // namespace Halvoran::Engine

namespace Halvoran::Plugins {
class IPluginsService;
}  // namespace Halvoran::Plugins

namespace Services {
class TutorialProgressionService;
}

namespace Game {

class IInternetConnectionSource;
class MenuPagesService;
class ProjectSessionData;

// The state of the rest of the run, menu and matches alike; the initial loading switches to it.
// While it is active it watches the device's internet connection, covering the screen with the
// waiting-for-internet window while the connection is lost, and it decides what the back key
// does in the menu and in a match.
class MainState : public StartableState {
public:
    static constexpr const char* StateIdentifier = "main";
    // The remote parameter that turns the connection monitor off with "FALSE" (exactly that).
    static constexpr const char* BlockMenuOnNoInternetParameter = "ENABLE_BLOCK_MENU_ON_NO_INTERNET";

    // What the state uses beyond a startable state's, each asked for when used; the
    // registration takes them from Core and the project cascade (StateEnvironments.h).
    struct Environment {
        StartableState::Environment state;
        // The remote parameters; none: the monitor runs.
        std::function<std::shared_ptr<Halvoran::Plugins::IPluginsService>()> plugins;
        // Runs the monitor; none: no monitor.
        std::function<std::shared_ptr<Halvoran::Engine::IFrameHostService>()> frameHost;
        // None: no tutorial holds the back key in a match.
        std::function<std::shared_ptr<Services::TutorialProgressionService>()> tutorialProgression;
        // None: the back key moves between no pages.
        std::function<std::shared_ptr<MenuPagesService>()> menuPages;
        // Asked for on entering; none: the state is in the menu.
        std::function<std::shared_ptr<ProjectSessionData>()> projectSessionData;
        // Where the match finds the state's internet flag (IInternetConnectionSource, global
        // context) while the monitor runs; none: the flag is offered to no one.
        std::function<Dalvo::IDIContainer*()> projectContainer;
    };

    explicit MainState(Environment environment);

    void OnEntered(std::shared_ptr<Halvoran::States::State> previousState) override;
    void OnExited(std::shared_ptr<Halvoran::States::State> nextState) override;
    Halvoran::Routine ProcessUnload(std::shared_ptr<Halvoran::States::State> loadedState) override;
    void ProcessBackRequest() override;

    // The last internet reachability the monitor saw.
    bool ConnectedToInternet() const { return connected_; }

private:
    void StartInternetCheck();
    void StopInternetCheck();
    Halvoran::Routine InternetCheck(Halvoran::LifetimeToken state);
    void SetConnectedToInternet(bool connected);
    void OfferConnectionSource();
    void WithdrawConnectionSource();

    bool InMatch() const;
    void ProcessMatchBackRequest();
    void ProcessMenuBackRequest();
    // Whether the menu pages took the back key to move to a related page.
    bool TryHandleBackRequestForHudWindows() const;

    // The window registered under the key, else the one loaded from "Windows/<key>" and
    // registered under it. A key whose window could not be loaded is not tried again, so a
    // missing window is reported once and not at every check of the monitor.
    std::shared_ptr<Halvoran::UI::IWindow> GetOrLoadWindow(std::string_view key);
    // The same for a window of the game's window layer, by its class.
    template <typename T>
    std::shared_ptr<T> GetOrLoadWindow();

    Environment environment_;
    bool connected_ = false;
    Halvoran::Routine internetChecker_;
    std::shared_ptr<IInternetConnectionSource> connectionSource_;
    std::shared_ptr<ProjectSessionData> projectSessionData_;
    std::set<std::string, std::less<>> missingWindows_;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
