#include "game/flow/MainState.h"

#include <array>
#include <utility>

#include "framework/Core.h"
#include "framework/facade/ui/IActivityWindow.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IPredefinedWindows.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/routines/WaitObjects.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/framework/injection/DIContainer.h"
#include "platform/engine/Network.h"
#include "ui/game/UIExtensions.h"
#include "ui/utils/DefinedStrings.h"

namespace Game {

namespace {

using Halvoran::UI::IWindow;

// The windows of the game's window layer are reached by their keys, which are their class names.
constexpr std::string_view WaitForInternetWindowKey = "WaitForInternetWindow";
constexpr std::string_view GameplayWindowKey = "GameplayWindow";
constexpr std::string_view GameplaySettingsWindowKey = "GameplaySettingsWindow";
constexpr std::string_view ExitAppWindowKey = "ExitAppWindow";
constexpr std::string_view OpenChestWindowKey = "OpenChestWindow";
constexpr std::string_view SpecialOfferWindowKey = "SpecialOfferWindow";
constexpr std::string_view OpponentDrawWindowKey = "OpponentDrawWindow";
constexpr std::string_view CustomMessageDialogWindowKey = "CustomMessageDialogWindow";

// Windows that must finish their own business before the back key may do anything.
constexpr std::array<std::string_view, 4> BackIgnoringWindowKeys{"WaitingWindow", "NewUnlockWindow",
                                                                 WaitForInternetWindowKey, "MaintenanceUpdateWindow"};

bool IgnoresBackRequests(const IWindow& window) {
    for (const auto key : BackIgnoringWindowKeys)
        if (window.Key() == key) return true;
    return false;
}

// A window the waiting-for-internet window never covers: the loading screen, the opponent
// draw, a message dialog or the activity window.
bool StaysInFrontOfTheInternetWindow(const IWindow& window) {
    return dynamic_cast<const Halvoran::UI::ILoadingWindow*>(&window) ||
           dynamic_cast<const Halvoran::UI::IActivityWindow*>(&window) ||
           dynamic_cast<const Halvoran::UI::PredefinedWindows::IMessageDialogWindow*>(&window) ||
           window.Key() == OpponentDrawWindowKey || window.Key() == CustomMessageDialogWindowKey;
}

// Shows the waiting-for-internet window unless it already shows or the window in front (the
// focused one, else the newest of the history) must stay there; the next check tries again.
void TryShowInternetWindow(Halvoran::UI::IUIService& ui, IWindow& window) {
    if (window.IsShowing() || window.IsVisible()) return;
    std::shared_ptr<IWindow> front = ui.GetCurrentFocusedWindow();
    if (!front) front = std::dynamic_pointer_cast<IWindow>(ui.GetTopHistoryWindow());
    if (front && StaysInFrontOfTheInternetWindow(*front)) return;
    window.Show();
}

}  // namespace

void MainState::OnEntered(std::shared_ptr<Halvoran::States::State> previousState) {
    StartableState::OnEntered(std::move(previousState));
    if (auto* container = Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance())
        projectSessionData_ = container->GetReference<ProjectSessionData>();
    StartInternetCheck();
}

void MainState::OnExited(std::shared_ptr<Halvoran::States::State> nextState) {
    StopInternetCheck();
    StartableState::OnExited(std::move(nextState));
}

Halvoran::Routine MainState::ProcessUnload(std::shared_ptr<Halvoran::States::State> loadedState) {
    // Made in a statement of its own and then awaited: g++ 12 can destroy the temporaries of an
    // argument list inside a co_await expression twice.
    Halvoran::Routine baseUnload = State::ProcessUnload(std::move(loadedState));
    co_await baseUnload;
}

// ---- internet monitor ----

void MainState::StartInternetCheck() {
    if (internetChecker_.IsRunning()) return;
    std::string enabled(Halvoran::UI::Utils::DefinedStrings::trueValue);
    if (const auto plugins = Core::Plugins())
        if (const auto config = plugins->Config()) enabled = config->GetParameter(BlockMenuOnNoInternetParameter, enabled);
    if (enabled == Halvoran::UI::Utils::DefinedStrings::falseValue) return;
    const auto host = Core::FrameHost();
    if (!host) return;
    std::weak_ptr<MainState> self = std::static_pointer_cast<MainState>(weak_from_this().lock());
    internetChecker_ = host->StartRoutine(InternetCheck(std::move(self)));
}

void MainState::StopInternetCheck() {
    if (internetChecker_)
        if (const auto host = Core::FrameHost()) host->StopRoutine(internetChecker_);
    internetChecker_ = {};
}

Halvoran::Routine MainState::InternetCheck(std::weak_ptr<MainState> state) {
    while (true) {
        if (auto self = state.lock())
            self->SetConnectedToInternet(::Engine::Network::InternetReachability() !=
                                         ::Engine::NetworkReachability::NotReachable);
        else
            co_return;
        // A wait object counts from its first poll on, so every pause needs a new one.
        Halvoran::WaitForSecondsRealtime pause(1.0);
        co_await pause;
    }
}

void MainState::SetConnectedToInternet(bool connected) {
    connected_ = connected;
    const auto ui = Core::UI();
    if (!ui) return;
    const auto window = GetOrLoadWindow(WaitForInternetWindowKey);
    if (!window) return;
    if (!connected_)
        TryShowInternetWindow(*ui, *window);
    else if (window->IsShowing() || window->IsVisible())
        window->Hide();
}

std::shared_ptr<IWindow> MainState::GetOrLoadWindow(std::string_view key) {
    const auto ui = Core::UI();
    if (!ui) return nullptr;
    if (auto window = ui->GetWindow(key)) return window;
    if (missingWindows_.contains(key)) return nullptr;
    // The window service logs why the load failed.
    auto window = ui->LoadAndRegisterWindow(std::string(UIExtensions::TemplatePath) + std::string(key), key);
    if (!window) missingWindows_.emplace(key);
    return window;
}

// ---- back key ----

bool MainState::InMatch() const { return projectSessionData_ && projectSessionData_->IsGameState; }

void MainState::ProcessBackRequest() {
    if (IsLoadingWindowFocused()) return;
    if (const auto ui = Core::UI())
        if (const auto focused = ui->GetCurrentFocusedWindow(); focused && IgnoresBackRequests(*focused)) return;
    if (InMatch())
        ProcessMatchBackRequest();
    else
        ProcessMenuBackRequest();
}

void MainState::ProcessMatchBackRequest() {
    if (const auto tutorial = Core::GetService<Services::TutorialProgressionService>();
        tutorial && tutorial->IsGameTutorialInProgress())
        return;
    const auto ui = Core::UI();
    if (!ui) return;
    if (const auto gameplay = GetOrLoadWindow(GameplayWindowKey))
        if (const auto handler = std::dynamic_pointer_cast<Halvoran::UI::IBackRequestHandler>(gameplay))
            handler->ProcessBackRequest();
    if (const auto settings = GetOrLoadWindow(GameplaySettingsWindowKey)) {
        if (ui->GetCurrentFocusedWindow() == settings)
            settings->Hide();
        else
            settings->Show();
    }
}

void MainState::ProcessMenuBackRequest() {
    const auto ui = Core::UI();
    if (!ui) {
        State::ProcessBackRequest();
        return;
    }
    if (const auto focused = ui->GetCurrentFocusedWindow()) {
        // The chest opening and the special offer answer the back key with their own actions
        // (opening the chest, the offer's close button), which come with those windows; until
        // then the key leaves them alone rather than hiding them half-way.
        if (focused->Key() == OpenChestWindowKey || focused->Key() == SpecialOfferWindowKey) return;
        State::ProcessBackRequest();
        return;
    }
    if (ui->GetTopHistoryWindow()) {
        State::ProcessBackRequest();
        return;
    }
    if (const auto exitWindow = GetOrLoadWindow(ExitAppWindowKey)) exitWindow->Show();
}

}  // namespace Game
