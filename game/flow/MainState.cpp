#include "game/flow/MainState.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include "framework/facade/ui/IBackRequestHandler.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/routines/WaitObjects.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/ai/IInternetConnectionSource.h"
#include "platform/engine/Network.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/ExitAppWindow.h"
#include "game/ui/dialogs/LoadingWindow.h"
#include "game/ui/dialogs/MaintenanceUpdateWindow.h"
#include "game/ui/dialogs/WaitForInternetWindow.h"
#include "game/ui/dialogs/WaitingWindow.h"
#include "game/ui/pages/MenuPagesService.h"
#include "ui/utils/DefinedStrings.h"

namespace Game {

namespace {

using Halvoran::UI::IWindow;

// The windows of the game's window layer are reached by their keys, which are their class names.
constexpr std::string_view GameplayWindowKey = "GameplayWindow";
constexpr std::string_view GameplaySettingsWindowKey = "GameplaySettingsWindow";
constexpr std::string_view OpenChestWindowKey = "OpenChestWindow";
constexpr std::string_view SpecialOfferWindowKey = "SpecialOfferWindow";
// Known by its key until its class exists.
constexpr std::string_view NewUnlockWindowKey = "NewUnlockWindow";

// Windows that must finish their own business before the back key may do anything: the game's
// loading screen itself (not a window derived from it), and the spinner, the unlock
// presentation, the no-connection screen and the maintenance and update screen with whatever
// derives from them.
bool IgnoresBackRequests(const IWindow& window) {
    return typeid(window) == typeid(LoadingWindow) || dynamic_cast<const WaitingWindow*>(&window) ||
           window.Key() == NewUnlockWindowKey || dynamic_cast<const WaitForInternetWindow*>(&window) ||
           dynamic_cast<const MaintenanceUpdateWindow*>(&window);
}

// The state's flag as the match reads it. A state that is gone watches nothing, and the match
// then counts as connected, as it does without a source.
class MainStateConnectionSource final : public IInternetConnectionSource {
public:
    explicit MainStateConnectionSource(std::weak_ptr<const MainState> state) : state_(std::move(state)) {}
    bool IsConnectedToInternet() const override {
        const auto state = state_.lock();
        return !state || state->ConnectedToInternet();
    }

private:
    std::weak_ptr<const MainState> state_;
};

}  // namespace

MainState::MainState(Environment environment) : StartableState(environment.state), environment_(std::move(environment)) {}

void MainState::OnEntered(std::shared_ptr<Halvoran::States::State> previousState) {
    StartableState::OnEntered(std::move(previousState));
    if (environment_.projectSessionData) projectSessionData_ = environment_.projectSessionData();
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
    if (const auto plugins = environment_.plugins ? environment_.plugins() : nullptr)
        if (const auto config = plugins->Config()) enabled = config->GetParameter(BlockMenuOnNoInternetParameter, enabled);
    if (enabled == Halvoran::UI::Utils::DefinedStrings::falseValue) return;
    const auto host = environment_.frameHost ? environment_.frameHost() : nullptr;
    if (!host) return;
    internetChecker_ = host->StartRoutine(InternetCheck(lifetime_.Token()));
    // The flag means something only while the monitor writes it: without one it would stay
    // false and hold every match still.
    if (internetChecker_) OfferConnectionSource();
}

void MainState::StopInternetCheck() {
    if (internetChecker_)
        if (const auto host = environment_.frameHost ? environment_.frameHost() : nullptr)
            host->StopRoutine(internetChecker_);
    internetChecker_ = {};
    WithdrawConnectionSource();
}

void MainState::OfferConnectionSource() {
    auto* container = environment_.projectContainer ? environment_.projectContainer() : nullptr;
    if (!container || connectionSource_) return;
    connectionSource_ = std::make_shared<MainStateConnectionSource>(lifetime_.Handle<const MainState>(this));
    container->Register(connectionSource_);
}

void MainState::WithdrawConnectionSource() {
    if (!connectionSource_) return;
    if (auto* container = environment_.projectContainer ? environment_.projectContainer() : nullptr)
        container->UnregisterIfRegistered<IInternetConnectionSource>(connectionSource_.get());
    connectionSource_.reset();
}

Halvoran::Routine MainState::InternetCheck(Halvoran::LifetimeToken state) {
    // The routine runs on the frame host, which outlives the state.
    while (state.IsAlive()) {
        SetConnectedToInternet(::Engine::Network::InternetReachability() != ::Engine::NetworkReachability::NotReachable);
        // A wait object counts from its first poll on, so every pause needs a new one.
        Halvoran::WaitForSecondsRealtime pause(1.0);
        co_await pause;
    }
}

void MainState::SetConnectedToInternet(bool connected) {
    connected_ = connected;
    const auto window = GetOrLoadWindow<WaitForInternetWindow>();
    if (!window) return;
    if (!connected_)
        window->TryShow();
    else if (window->IsShowing() || window->IsVisible())
        window->Hide();
}

template <typename T>
std::shared_ptr<T> MainState::GetOrLoadWindow() {
    const auto ui = UI();
    if (!ui) return nullptr;
    if (auto window = ui->GetWindow<T>()) return window;
    const std::string name = UIExtensions::ShortName<T>();
    if (missingWindows_.contains(name)) return nullptr;
    // The window layer logs why the load failed.
    auto window = UIExtensions::GetOrLoadWindow<T>(*ui);
    if (!window) missingWindows_.emplace(name);
    return window;
}

std::shared_ptr<IWindow> MainState::GetOrLoadWindow(std::string_view key) {
    const auto ui = UI();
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
    if (const auto ui = UI())
        if (const auto focused = ui->GetCurrentFocusedWindow(); focused && IgnoresBackRequests(*focused)) return;
    if (InMatch())
        ProcessMatchBackRequest();
    else
        ProcessMenuBackRequest();
}

void MainState::ProcessMatchBackRequest() {
    if (const auto tutorial = environment_.tutorialProgression ? environment_.tutorialProgression() : nullptr;
        tutorial && tutorial->IsGameTutorialInProgress())
        return;
    const auto ui = UI();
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
    const auto ui = UI();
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
    if (ui->GetTopHistoryWindow() || TryHandleBackRequestForHudWindows()) {
        State::ProcessBackRequest();
        return;
    }
    if (const auto exitWindow = GetOrLoadWindow<ExitAppWindow>()) exitWindow->Show();
}

bool MainState::TryHandleBackRequestForHudWindows() const {
    const auto pages = environment_.menuPages ? environment_.menuPages() : nullptr;
    return pages && pages->TryHandleBackRequest();
}

}  // namespace Game
