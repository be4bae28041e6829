#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "framework/facade/ui/IWindow.h"
#include "framework/routines/Routine.h"
#include "game/flow/StartableState.h"

namespace Game {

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

    void OnEntered(std::shared_ptr<Halvoran::States::State> previousState) override;
    void OnExited(std::shared_ptr<Halvoran::States::State> nextState) override;
    Halvoran::Routine ProcessUnload(std::shared_ptr<Halvoran::States::State> loadedState) override;
    void ProcessBackRequest() override;

    // The last internet reachability the monitor saw.
    bool ConnectedToInternet() const { return connected_; }

private:
    void StartInternetCheck();
    void StopInternetCheck();
    static Halvoran::Routine InternetCheck(std::weak_ptr<MainState> state);
    void SetConnectedToInternet(bool connected);

    bool InMatch() const;
    void ProcessMatchBackRequest();
    void ProcessMenuBackRequest();
    // Whether the menu pages took the back key to move to a related page.
    static bool TryHandleBackRequestForHudWindows();

    // The window registered under the key, else the one loaded from "Windows/<key>" and
    // registered under it. A key whose window could not be loaded is not tried again, so a
    // missing window is reported once and not at every check of the monitor.
    std::shared_ptr<Halvoran::UI::IWindow> GetOrLoadWindow(std::string_view key);
    // The same for a window of the game's window layer, by its class.
    template <typename T>
    std::shared_ptr<T> GetOrLoadWindow();

    bool connected_ = false;
    Halvoran::Routine internetChecker_;
    std::shared_ptr<ProjectSessionData> projectSessionData_;
    std::set<std::string, std::less<>> missingWindows_;
};

}  // namespace Game
