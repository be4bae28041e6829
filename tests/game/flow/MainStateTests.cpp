/*
 * Tests the main state's two duties: watching the internet connection and answering the back key.
 * The state is entered and left by hand over a real UI service, while the tests set network
 * reachability, remote parameters and the session's IsGameState flag and then run frames. The
 * monitor shows or hides WaitForInternetWindow and keeps a connected flag, which other code reads
 * through the project container. A back request takes a match route or a menu route depending on
 * the session, unless the focused window is one that must finish first. Window templates have to
 * be written before something loads them, and remote parameters set before the state is entered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/facade/ui/IBackRequestHandler.h"
#include "framework/testplugins/TestPluginsParameters.h"
#include "framework/testplugins/TestPluginsTypes.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/flow/MainState.h"
#include "game/flow/StateEnvironments.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/ai/IInternetConnectionSource.h"
#include "framework/initialization/ServiceAttributes.h"
#include "platform/engine/Network.h"
#include "support/CaseNames.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/UiGameTypes.h"
#include "game/ui/dialogs/LoadingWindow.h"
#include "game/ui/dialogs/WaitingWindow.h"
#include "game/ui/pages/MenuPagesService.h"
#include "ui/service/UIServiceTestSupport.h"
#include "ui/windows/StandardWindow.h"

namespace MainStateTests {
namespace {

using Engine::Network;
using Engine::NetworkReachability;
using Halvoran::TestPlugins::TestPluginsParameters;
using Halvoran::UI::IWindow;

constexpr const char* Modal = "Halvoran.UI.ModalWindow";
constexpr const char* Standard = "Halvoran.UI.StandardWindow";
constexpr const char* Hud = "Halvoran.UI.HudWindow";
constexpr const char* InternetWindow = "Game.WaitForInternetWindow";
constexpr const char* ExitWindow = "Game.ExitAppWindow";

// The match window as the back key sees it: it counts the requests it was handed.
class BackCountingWindow : public Halvoran::UI::StandardWindow, public Halvoran::UI::IBackRequestHandler {
public:
    // Static, because the UI service creates the window itself and the test holds no pointer to
    // it. SetUp resets it, as the value would otherwise carry over between tests.
    static inline int backRequests = 0;
    void ProcessBackRequest() override { ++backRequests; }
};

// A spinner and a loading screen of a screen's own.
class DerivedWaitingWindow : public Game::WaitingWindow {};
class DerivedLoadingWindow : public Game::LoadingWindow {
public:
    using LoadingWindow::LoadingWindow;
};

// The menu pages without the player's data: they only switch pages here.
class PagesOnlyMenuPagesService : public Game::MenuPagesService {
public:
    // The UI service is passed as a function that asks Core when called, so constructing the pages
    // service does not need the UI service to exist yet.
    PagesOnlyMenuPagesService()
        : MenuPagesService(
              {.playedMatchesInTotal = nullptr, .tutorialConfig = nullptr, .uiService = [] { return Core::UI(); }}) {}
};

// The real UI service over the test's own window templates, the stand-in plug-ins with the
// remote parameters the test sets, and the project container holding the session data. The
// state is entered and left by hand, as the state service would; frames of 1/16 s.
class MainStateTest : public UIServiceTests::UIServiceTest {
protected:
    static constexpr int FramesPerSecond = 16;

    void AddServices() override {
        Halvoran::TestPlugins::RegisterTestPluginsTypes(registry_);
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Game::RegisterUiGameTypes(global);
        // The mark for IUIService makes Core initialize this service after the UI service, which
        // its uiService function looks up.
        global.Class<PagesOnlyMenuPagesService>("Tests.Flow.PagesOnlyMenuPagesService", InitializationTests::TestAssembly)
            .Base<Game::MenuPagesService>()
            .Mark<Halvoran::Initialization::RequiredServicesAttribute>()
            .Mark<Halvoran::Initialization::InitializeAfterServicesAttribute>(
                Halvoran::Initialization::ServiceTypes<Halvoran::UI::IUIService>());
        registry_.Add<PagesOnlyMenuPagesService>();
    }
    std::string ServicesConfig() const override {
        return R"("pluginsServiceType": "Halvoran.TestPlugins.TestPluginsService",)";
    }

    void SetUp() override {
        UIServiceTest::SetUp();
        // The registry is shared by the whole process, so these window types are declared once and
        // stay for later tests.
        static const bool declared = [] {
            Halvoran::Utility::ReflectionUtility::Registry()
                .Class<BackCountingWindow>("Tests.Flow.BackCountingWindow", InitializationTests::TestAssembly)
                .Base<Halvoran::UI::StandardWindow>()
                .Implements<Halvoran::UI::IBackRequestHandler>();
            auto& global = Halvoran::Utility::ReflectionUtility::Registry();
            global.Class<DerivedWaitingWindow>("Tests.Flow.DerivedWaitingWindow", InitializationTests::TestAssembly)
                .Base<Game::WaitingWindow>();
            global.Class<DerivedLoadingWindow>("Tests.Flow.DerivedLoadingWindow", InitializationTests::TestAssembly)
                .Base<Game::LoadingWindow>()
                .Factory(Game::GameWindowFactory<DerivedLoadingWindow>());
            return true;
        }();
        (void)declared;
        BackCountingWindow::backRequests = 0;
        // The parameters are static state. A "FALSE" left by an earlier test would keep the
        // monitor off in the next one, so they are cleared at both ends.
        TestPluginsParameters::Clear();
        container.Initialize();
        // The container gets the same session object the test keeps, so changing
        // session->IsGameState later takes effect in the running state.
        container.Register(session);
        // Given as a function because the services start only when the test calls Start, after
        // SetUp has finished.
        state->SetUIService([] { return Core::UI(); });
    }

    void TearDown() override {
        // The state is left while the container and the UI service still exist, since leaving
        // takes its connection source out of the container. The flag avoids a second OnExited when
        // the test has already left.
        if (entered) state->OnExited(nullptr);
        state.reset();
        container.Deinitialize();
        TestPluginsParameters::Clear();
        UIServiceTest::TearDown();
    }

    // Only writes the template under the key's name; the window appears once the test or the state
    // loads it. It may also be called after Start, as long as that precedes the load.
    void Window(const std::string& key, const char* type = Modal) {
        WriteResource("Windows/" + key, UIServiceTests::WindowTemplate(key, type, key));
    }

    void Enter() {
        state->OnEntered(nullptr);
        entered = true;
    }
    void Exit() {
        state->OnExited(nullptr);
        entered = false;
    }

    // Settles after the request so that the checks see windows at rest and not halfway through
    // showing or hiding.
    void Back() {
        state->ProcessBackRequest();
        Settle();
    }

    std::shared_ptr<IWindow> Get(const std::string& key) { return service->GetWindow(key); }
    // A window still on its way in counts too, so a check directly after Enter works without
    // settling. A window that was never loaded gives false.
    bool Shows(const std::string& key) {
        const auto window = Get(key);
        return window && (window->IsShowing() || window->IsVisible());
    }
    // Returns an empty string when nothing has the focus, so a comparison with a key fails plainly
    // instead of dereferencing null.
    std::string FocusedKey() {
        const auto focused = service->GetCurrentFocusedWindow();
        return focused ? focused->Key() : std::string();
    }

    Dalvo::ProjectDIContainer container;
    std::shared_ptr<Game::ProjectSessionData> session = std::make_shared<Game::ProjectSessionData>();
    std::shared_ptr<Game::MainState> state = std::make_shared<Game::MainState>(Game::MainStateEnvironment());
    bool entered = false;
};

TEST_F(MainStateTest, LostConnectionShowsTheWaitingWindowAtOnceAndItsReturnHidesItWithinASecond) {
    Window("WaitForInternetWindow", InternetWindow);
    Start();
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Enter();
    EXPECT_FALSE(state->ConnectedToInternet());
    EXPECT_TRUE(Shows("WaitForInternetWindow")) << "the first check runs on entering";
    Settle();

    Network::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // 17 frames of 1/16 s make 1.0625 s, just past the second within which the monitor must notice
    // the change.
    Frames(FramesPerSecond + 1);
    EXPECT_TRUE(state->ConnectedToInternet());
    Settle();
    EXPECT_TRUE(Get("WaitForInternetWindow")->IsHidden());
}

TEST_F(MainStateTest, OnlyOneMonitorRunsAndLeavingTheStateStopsIt) {
    Window("WaitForInternetWindow", InternetWindow);
    Start();
    Enter();
    Enter();  // while the monitor runs
    // One Exit follows two Enters. Had the second Enter started its own monitor, this Exit could
    // leave one behind to show the window in the 3 s below.
    Exit();
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Frames(3 * FramesPerSecond);
    EXPECT_FALSE(Shows("WaitForInternetWindow")) << "a second monitor would still be checking";

    // Entering again after leaving starts the monitor anew, and again only one.
    Enter();
    EXPECT_TRUE(Shows("WaitForInternetWindow"));
    Settle();
    Exit();
    // Hidden by hand after leaving, so that a monitor still running would have to show it again,
    // and the next 48 frames would give it away.
    Get("WaitForInternetWindow")->Hide();
    Settle();
    Frames(3 * FramesPerSecond);
    EXPECT_FALSE(Shows("WaitForInternetWindow"));
}

TEST_F(MainStateTest, TheLoadingScreenKeepsTheWaitingWindowBackUntilItHasGone) {
    Window("WaitForInternetWindow", InternetWindow);
    Window("LoadingWindow", "Game.LoadingWindow");
    Start();
    // Loaded explicitly because the test itself shows this window, whereas WaitForInternetWindow
    // is left for the monitor to load.
    ASSERT_TRUE(service->LoadAndRegisterWindow("Windows/LoadingWindow"));
    Get("LoadingWindow")->Show();
    Settle();
    ASSERT_EQ(FocusedKey(), "LoadingWindow");

    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Enter();
    // Two seconds give the monitor time for further checks after the one on entering, so the
    // window is held back repeatedly and not just at the start.
    Frames(2 * FramesPerSecond);
    EXPECT_FALSE(Shows("WaitForInternetWindow"));

    Get("LoadingWindow")->Hide();
    Settle();
    // Once the loading screen is gone, one more second is enough: a later check shows the window
    // without the state being entered again.
    Frames(FramesPerSecond);
    EXPECT_TRUE(Shows("WaitForInternetWindow"));
}

struct ParameterCase {
    std::string name;
    std::optional<std::string> value;
    // Whether the waiting window is expected to appear while the network is unreachable.
    bool monitors;
};

class MainStateParameterTest : public MainStateTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(MainStateParameterTest, OnlyTheExactFalseTurnsTheMonitorOff) {
    const auto& c = GetParam();
    // An unset value leaves the parameter absent, as SetUp cleared it. The comparison is
    // case-sensitive, so "false" keeps the monitor on just as an absent parameter does.
    if (c.value) TestPluginsParameters::SetRemoteParameter("ENABLE_BLOCK_MENU_ON_NO_INTERNET", *c.value);
    Window("WaitForInternetWindow", InternetWindow);
    Start();
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Enter();
    Frames(2 * FramesPerSecond);
    EXPECT_EQ(Shows("WaitForInternetWindow"), c.monitors);
}

INSTANTIATE_TEST_SUITE_P(Values, MainStateParameterTest,
                         ::testing::Values(ParameterCase{"UpperCaseFalse", "FALSE", false},
                                           ParameterCase{"LowerCaseFalse", "false", true},
                                           ParameterCase{"True", "TRUE", true},
                                           ParameterCase{"Unset", std::nullopt, true}),
                         TestSupport::NameField{});

TEST_F(MainStateTest, AMissingWaitingWindowIsReportedOnceAndTheMonitorGoesOn) {
    // No template is written for WaitForInternetWindow, so the monitor's attempt to load it fails.
    Start();
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Enter();
    Frames(4 * FramesPerSecond);
    // 64 frames are 4 s, time for several checks, yet the message must appear once. The connected
    // flag has to keep following the network even with no window to show.
    EXPECT_EQ(log_.Count("[UIExtensions] GetOrLoadWindow: no window 'WaitForInternetWindow'"), 1);
    EXPECT_FALSE(state->ConnectedToInternet());
    Network::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(FramesPerSecond + 1);
    EXPECT_TRUE(state->ConnectedToInternet());
}

// The match reads the state's flag from the project container, from the first check on, for as
// long as the state is entered and its monitor runs.
TEST_F(MainStateTest, TheProjectContainerAnswersTheStatesInternetFlagWhileTheMonitorRuns) {
    Window("WaitForInternetWindow", InternetWindow);
    Start();
    EXPECT_FALSE(container.GetReference<Game::IInternetConnectionSource>()) << "before entering";
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Enter();
    Enter();  // the one source stays, without a refused second registration
    const auto source = container.GetReference<Game::IInternetConnectionSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->IsConnectedToInternet());
    Network::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(FramesPerSecond + 1);
    ASSERT_TRUE(state->ConnectedToInternet());
    // The pointer was fetched before the change and now gives the new value, so the source reads
    // the state's flag live and a holder need not look it up again.
    EXPECT_TRUE(source->IsConnectedToInternet());
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Frames(FramesPerSecond + 1);
    EXPECT_FALSE(source->IsConnectedToInternet());
    EXPECT_EQ(log_.Count("[DIContainer] dependencies conflict"), 0) << "a second registration is refused";

    Exit();
    EXPECT_FALSE(container.GetReference<Game::IInternetConnectionSource>()) << "after leaving";
    Enter();
    EXPECT_TRUE(container.GetReference<Game::IInternetConnectionSource>()) << "entered again";
}

// Without the monitor the flag is never written: no source, so the match counts as connected
// rather than waiting for ever.
TEST_F(MainStateTest, WithTheMonitorOffTheStateOffersNoInternetFlag) {
    TestPluginsParameters::SetRemoteParameter("ENABLE_BLOCK_MENU_ON_NO_INTERNET", "FALSE");
    Start();
    Enter();
    EXPECT_FALSE(container.GetReference<Game::IInternetConnectionSource>());
}

TEST_F(MainStateTest, BackInAMatchGoesToTheMatchWindowAndTogglesTheSettings) {
    Window("GameplayWindow", "Tests.Flow.BackCountingWindow");
    Window("GameplaySettingsWindow");
    Start();
    Enter();
    // Sends the back key down the match route. The test loads neither window itself; the state
    // fetches both by key when the first request comes.
    session->IsGameState = true;

    Back();
    EXPECT_EQ(FocusedKey(), "GameplaySettingsWindow");
    // The settings window has the focus now, yet the request still passes through the match window
    // first and then closes the settings. The three requests give shown, hidden, shown, with the
    // counter going 1, 2, 3.
    Back();
    EXPECT_TRUE(Get("GameplaySettingsWindow")->IsHidden());
    Back();
    EXPECT_TRUE(Get("GameplaySettingsWindow")->IsVisible());
    EXPECT_EQ(BackCountingWindow::backRequests, 3) << "the match window is asked first every time";
}

TEST_F(MainStateTest, BackInTheMenuWithNothingToGoBackToOffersToLeave) {
    Window("ExitAppWindow", ExitWindow);
    Window("MainWindow", Hud);
    Start();
    Enter();
    // MainWindow has no page to go back to, so the request falls through to the exit window, which
    // opens while the page stays visible.
    Core::GetService<Game::MenuPagesService>()->SetPage("MainWindow");
    Settle();
    Back();
    EXPECT_TRUE(Get("ExitAppWindow")->IsVisible());
    EXPECT_TRUE(Get("MainWindow")->IsVisible());
}

TEST_F(MainStateTest, BackOnAPageWithARelatedPageMovesThereInsteadOfOfferingToLeave) {
    Window("ExitAppWindow", ExitWindow);
    Window("MainWindow", Hud);
    Window("ArenaSelectWindow", Hud);
    Start();
    Enter();
    const auto pages = Core::GetService<Game::MenuPagesService>();
    pages->SetPage("ArenaSelectWindow");
    Settle();
    Back();
    EXPECT_EQ(pages->CurrentWindowKey(), "MainWindow");
    EXPECT_TRUE(Get("MainWindow")->IsVisible());
    EXPECT_TRUE(Get("ArenaSelectWindow")->IsHidden());
    // A null result is stricter than a hidden window: the exit window was never even loaded.
    EXPECT_EQ(Get("ExitAppWindow"), nullptr);

    // Now on MainWindow, which has no related page, so the same key offers to leave.
    Back();
    EXPECT_TRUE(Get("ExitAppWindow")->IsVisible());
}

TEST_F(MainStateTest, BackInTheMenuHidesTheFocusedWindow) {
    Window("ExitAppWindow", ExitWindow);
    Window("ShopWindow", Standard);
    Window("Dialog");
    Start();
    Enter();
    // The order matters: Dialog is shown last and takes the focus from ShopWindow, so it is the
    // one the back key hides.
    for (const char* key : {"ShopWindow", "Dialog"}) {
        ASSERT_TRUE(service->LoadAndRegisterWindow(std::string("Windows/") + key));
        Get(key)->Show();
        Settle();
    }
    Back();
    EXPECT_TRUE(Get("Dialog")->IsHidden());
    EXPECT_EQ(Get("ExitAppWindow"), nullptr) << "nothing offers to leave while a window is open";
}

// The loading screen counts by its exact class, the others with whatever derives from them; the
// unlock presentation by its key.
TEST_F(MainStateTest, BackIsIgnoredWhileAWindowThatMustFinishHasTheFocus) {
    // Without the monitor, which would hide the waiting-for-internet window of this test.
    TestPluginsParameters::SetRemoteParameter("ENABLE_BLOCK_MENU_ON_NO_INTERNET", "FALSE");
    struct Case {
        const char* key;
        const char* type;
        bool ignored;
    };
    // NewUnlockWindow is an ordinary modal window, so only its key can set it apart. OwnSpinner is
    // recognized through its base class, while OwnLoading, derived in the same way, is hidden like
    // an ordinary window.
    const Case cases[] = {
        {"LoadingWindow", "Game.LoadingWindow", true},
        {"WaitingWindow", "Game.WaitingWindow", true},
        {"OwnSpinner", "Tests.Flow.DerivedWaitingWindow", true},
        {"NewUnlockWindow", Modal, true},
        {"WaitForInternetWindow", InternetWindow, true},
        {"MaintenanceUpdateWindow", "Game.MaintenanceUpdateWindow", true},
        {"OwnLoading", "Tests.Flow.DerivedLoadingWindow", false},
        {"FrameworkLoading", "Halvoran.UI.PredefinedWindows.LoadingWindow", false},
    };
    // Both templates exist so that a request which wrongly got through could really open one of
    // these windows. Without them the two checks at the end would prove little.
    Window("GameplaySettingsWindow");
    Window("ExitAppWindow", ExitWindow);
    Start();
    Enter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Window(c.key, c.type);
        const auto window = service->LoadAndRegisterWindow(std::string("Windows/") + c.key);
        ASSERT_TRUE(window);
        window->Show();
        Settle();
        // The rule depends on the focused window, so a case means nothing unless this window has
        // the focus.
        ASSERT_EQ(FocusedKey(), c.key);
        if (c.ignored) {
            // Match and menu handle the key on separate routes, and the request must be dropped
            // before either one.
            for (const bool inMatch : {false, true}) {
                session->IsGameState = inMatch;
                Back();
                EXPECT_TRUE(window->IsVisible());
            }
            // Back to the menu route, which the cases that are not ignored rely on. The window is
            // then closed by hand, since the back key did not do it and the next window needs the
            // focus.
            session->IsGameState = false;
            window->Hide();
        } else {
            Back();
            EXPECT_TRUE(window->IsHidden()) << "the menu's back key hides the focused window";
        }
        Settle();
    }
    EXPECT_FALSE(Shows("GameplaySettingsWindow"));
    EXPECT_FALSE(Shows("ExitAppWindow"));
}

}  // namespace
}  // namespace MainStateTests
