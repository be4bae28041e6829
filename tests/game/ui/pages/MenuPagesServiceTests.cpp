/*
 * Tests the service that keeps track of the current menu page: changing it by key, following pages
 * shown by other means, moving to a neighbour on a swipe, hiding windows in bulk and answering the
 * back key. The fixture starts on the main page and collects the keys the service announces, so a
 * test can tell an announced change from a silent one. The number of played matches is a static
 * value that decides which pages are unlocked, so it has to be set before a swipe is tried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "support/CaseNames.h"
#include "game/ui/pages/PagesTestSupport.h"

namespace PagesTests {
namespace {

using Strings = std::vector<std::string>;

// Inventory stands directly before the main page and events directly after it, as the swipe tests
// expect; clubs is the end of the row.
const Strings RowOfPages{"ShopWindow", "InventoryWindow", "MainWindow", "EventsWindow", "ClubsWindow"};

class MenuPagesTest : public PagesTest {
protected:
    // A test that needs more windows adds them before calling this, since Start runs here.
    void StartOnMainPage() {
        Pages(RowOfPages);
        Start();
        changes.clear();
        subscription = Menu()->OnPageChanged().Subscribe([this](const std::string& key) { changes.push_back(key); });
        SetPage("MainWindow");
        ASSERT_TRUE(Visible("MainWindow"));
        // Drops the announcement of the main page itself, so the tests see only the changes they
        // cause.
        changes.clear();
    }

    Strings changes;
    // Its callback writes into changes. Being declared after that list, it is destroyed before it.
    Halvoran::ScopedSubscription subscription;
};

// ---- switching pages ----

TEST_F(MenuPagesTest, SetPageHidesTheCurrentPageShowsTheNewOneAndTellsItsKey) {
    StartOnMainPage();
    SetPage("EventsWindow");
    EXPECT_TRUE(Visible("EventsWindow"));
    EXPECT_TRUE(Get("MainWindow")->IsHidden());
    EXPECT_EQ(Menu()->CurrentWindowKey(), "EventsWindow");
    EXPECT_EQ(changes, Strings{"EventsWindow"}) << "the page's own report of its show adds nothing";
}

TEST_F(MenuPagesTest, SetPageWithTheCurrentOrAnEmptyKeyChangesNothing) {
    StartOnMainPage();
    for (const char* key : {"MainWindow", ""}) {
        SCOPED_TRACE(key);
        SetPage(key);
        EXPECT_TRUE(Visible("MainWindow"));
        EXPECT_EQ(Menu()->CurrentWindowKey(), "MainWindow");
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(MenuPagesTest, SetPageToAKeyWithoutAWindowLogsAnErrorAndKeepsTheCurrentPage) {
    StartOnMainPage();
    // Other tests add a window with this key, but here none was added, so there is nothing to
    // show.
    SetPage("ArenaSelectWindow");
    EXPECT_TRUE(Visible("MainWindow"));
    EXPECT_EQ(Menu()->CurrentWindowKey(), "MainWindow");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "[MenuPagesService] SetPage: there is no window 'ArenaSelectWindow' to show; the page stays "
                         "'MainWindow'."),
              1);
}

TEST_F(MenuPagesTest, APageShownByAnotherRoadBecomesCurrentAndHidesThePreviousOne) {
    StartOnMainPage();
    // Show goes past SetPage, so the service has to learn of the new page from its being shown.
    Show("ClubsWindow");
    EXPECT_EQ(Menu()->CurrentWindowKey(), "ClubsWindow");
    EXPECT_TRUE(Get("MainWindow")->IsHidden());
    EXPECT_TRUE(changes.empty()) << "only SetPage announces a change";

    // The key survives the page's unloading; the next change hides nothing that is gone.
    Core::UI()->UnloadAndUnregisterWindow("ClubsWindow");
    Settle();
    EXPECT_EQ(Menu()->CurrentWindowKey(), "ClubsWindow");
    SetPage("MainWindow");
    EXPECT_TRUE(Visible("MainWindow"));
}

// ---- unlocking and swiping ----

TEST_F(MenuPagesTest, PagesWithAThresholdOpenAtTheirNumberOfMatches) {
    Start();
    struct Case {
        const char* key;
        std::int32_t lockedAt;  // -1: never locked
    };
    const Case cases[] = {{"InventoryWindow", 2}, {"ShopWindow", 2},  {"EventsWindow", 9},
                          {"ClubsWindow", 9},     {"MainWindow", -1}, {"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CountedMenuPagesService::playedMatches = 0;
        // With no matches played, a page without a threshold is open already, and the empty key
        // counts as such a page.
        EXPECT_EQ(Menu()->IsPageUnlocked(c.key), c.lockedAt < 0);
        if (c.lockedAt < 0) continue;
        // At the number itself the page is still locked, and one more match opens it: inventory
        // stays shut at 2 and opens at 3, events stays shut at 9 and opens at 10.
        CountedMenuPagesService::playedMatches = c.lockedAt;
        EXPECT_FALSE(Menu()->IsPageUnlocked(c.key));
        CountedMenuPagesService::playedMatches = c.lockedAt + 1;
        EXPECT_TRUE(Menu()->IsPageUnlocked(c.key));
    }
}

struct SwipeCase {
    std::string name;
    float dx;  // the finger's travel, to the right positive
    float dy;
    std::string page;
};

class MenuSwipeTest : public MenuPagesTest, public ::testing::WithParamInterface<SwipeCase> {};

// On a 1080 pixel wide screen 15% are 162 pixels. From the main page the inventory is left
// (the finger moves right), the events page right (the finger moves left).
TEST_P(MenuSwipeTest, AHorizontalSwipeOverTheThresholdMovesToTheNeighbour) {
    const auto& c = GetParam();
    // Ten matches are one more than the 9 that still lock events and clubs, so no lock can stop a
    // swipe here.
    CountedMenuPagesService::playedMatches = 10;
    StartOnMainPage();
    // The distances in the cases fit this width: on a 1440 pixel wide screen 15% would be 216, and
    // a travel of 170 would fall short.
    ASSERT_EQ(Engine::Screen::Width(), 1080);
    Swipe({540, 1000}, {540 + c.dx, 1000 + c.dy});
    EXPECT_EQ(Menu()->CurrentWindowKey(), c.page);
    EXPECT_TRUE(Visible(c.page));
}

// 160 stays under the 162 pixels and 170 passes them. A vertical drift of 30 does no harm, but a
// travel that is at least as much vertical as horizontal changes no page, even at 300 pixels to
// the side.
INSTANTIATE_TEST_SUITE_P(Swipes, MenuSwipeTest,
                         ::testing::Values(SwipeCase{"RightOverTheThreshold", 170, 0, "InventoryWindow"},
                                           SwipeCase{"LeftOverTheThreshold", -170, 30, "EventsWindow"},
                                           SwipeCase{"AtMostTheThreshold", 160, 0, "MainWindow"},
                                           SwipeCase{"MoreVerticalThanHorizontal", -300, 400, "MainWindow"},
                                           SwipeCase{"EquallyVerticalAndHorizontal", 300, -300, "MainWindow"}),
                         TestSupport::NameField{});

TEST_F(MenuPagesTest, ALockedNeighbourOpensOnlyAfterEnoughMatches) {
    // Inventory is still locked at 2 matches. The swipe of 500 pixels is far over the threshold,
    // so only the lock holds it back.
    CountedMenuPagesService::playedMatches = 2;
    StartOnMainPage();
    Swipe({300, 1000}, {800, 1000});
    EXPECT_EQ(Menu()->CurrentWindowKey(), "MainWindow");
    EXPECT_TRUE(Visible("MainWindow"));

    CountedMenuPagesService::playedMatches = 3;
    Swipe({300, 1000}, {800, 1000});
    EXPECT_EQ(Menu()->CurrentWindowKey(), "InventoryWindow");
}

TEST_F(MenuPagesTest, AtTheEndOfTheRowASwipeOutwardsDoesNothing) {
    CountedMenuPagesService::playedMatches = 10;
    StartOnMainPage();
    SetPage("ClubsWindow");
    // The finger moves left, which asks for the page to the right, and clubs has none there.
    Swipe({800, 1000}, {300, 1000});
    EXPECT_EQ(Menu()->CurrentWindowKey(), "ClubsWindow");
    EXPECT_TRUE(Visible("ClubsWindow"));
}

TEST_F(MenuPagesTest, NoSwipeWhileAWindowHasTheFocusOrInputIsBlocked) {
    CountedMenuPagesService::playedMatches = 10;
    Window("Dialog", Modal);
    StartOnMainPage();
    Show("Dialog");
    // Makes sure that a window really has the focus; otherwise the swipe below would not test that
    // condition.
    ASSERT_TRUE(Core::UI()->GetCurrentFocusedWindow());
    Swipe({800, 1000}, {300, 1000});
    EXPECT_EQ(Menu()->CurrentWindowKey(), "MainWindow");
    Hide("Dialog");

    auto dispatcher = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Frames(1);
    const auto blocking = Core::GetService<Game::InputBlockingService>();
    blocking->BlockInput();
    ASSERT_TRUE(blocking->IsInputBlocked());
    Swipe({800, 1000}, {300, 1000});
    EXPECT_EQ(Menu()->CurrentWindowKey(), "MainWindow");

    blocking->UnblockInput();
    // The same swipe as the two before, now with the dialog hidden and input unblocked: that it
    // works shows the gesture itself was valid.
    Swipe({800, 1000}, {300, 1000});
    EXPECT_EQ(Menu()->CurrentWindowKey(), "EventsWindow");
}

// ---- bulk hides ----

TEST_F(MenuPagesTest, HideAllWindowsLeavesOnlyHudsAndPagesAndBringsNothingBack) {
    Window("FirstStandard", Standard);
    Window("SecondStandard", Standard);
    Window("Dialog", Modal);
    Window("TopHud", Hud);
    StartOnMainPage();
    Show("TopHud");
    Show("FirstStandard");
    Show("SecondStandard");
    Show("Dialog");
    ASSERT_TRUE(Get("FirstStandard")->IsHidden()) << "the history hid the standard window below";

    // The first standard window is hidden only because of the one shown after it, so hiding that
    // one must not make it reappear.
    Menu()->HideAllWindows();
    Settle();
    for (const char* key : {"FirstStandard", "SecondStandard", "Dialog"}) EXPECT_FALSE(Visible(key)) << key;
    EXPECT_TRUE(Visible("TopHud"));
    EXPECT_TRUE(Visible("MainWindow"));
    EXPECT_EQ(Core::UI()->GetCurrentFocusedWindow(), nullptr);
    for (const auto& window : Core::UI()->GetWindowsHistory())
        EXPECT_NE(window->Key(), "FirstStandard") << "a hidden window leaves the history";
}

TEST_F(MenuPagesTest, HideAllHudsKeepsTheTopBarAndTheLoadingScreenUnlessAskedToHideThemToo) {
    for (const char* key : {"MenuTopHud", "LoadingWindow", "OtherHud"}) Window(key, Hud);
    StartOnMainPage();
    for (const bool withTopHud : {false, true}) {
        SCOPED_TRACE(withTopHud);
        // Shown anew in both passes, because the first pass has already hidden some of them.
        for (const char* key : {"MenuTopHud", "LoadingWindow", "OtherHud", "MainWindow"}) Show(key);
        Menu()->HideAllHuds(withTopHud);
        Settle();
        EXPECT_FALSE(Visible("OtherHud"));
        EXPECT_FALSE(Visible("MainWindow")) << "a page is a HUD";
        EXPECT_EQ(Visible("MenuTopHud"), !withTopHud);
        EXPECT_EQ(Visible("LoadingWindow"), !withTopHud);
    }
}

// ---- back key ----

struct BackCase {
    std::string name;
    std::string current;
    // Whether the service used up the back request, which does not mean that the page changed.
    bool handled;
    std::string pageAfter;
};

class MenuBackTest : public MenuPagesTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MenuBackTest, BackMovesToTheRelatedPage) {
    const auto& c = GetParam();
    Pages({"ArenaSelectWindow", "SkillshotWindow", "SpecialEventWindow", "LuckyWheelWindow"});
    StartOnMainPage();
    SetPage(c.current);
    // The move to the starting page may have been announced as well and must not count towards the
    // size checked below.
    changes.clear();
    EXPECT_EQ(Menu()->TryHandleBackRequest(), c.handled);
    Settle();
    EXPECT_EQ(Menu()->CurrentWindowKey(), c.pageAfter);
    EXPECT_TRUE(Visible(c.pageAfter));
    EXPECT_EQ(changes.size(), c.pageAfter == c.current ? 0U : 1U);
}

// Lucky wheel takes the request and stays where it is, so it expects true without an announcement;
// the main page leaves the request to others and expects false.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuBackTest,
    ::testing::Values(BackCase{"ArenaSelectGoesToTheMainPage", "ArenaSelectWindow", true, "MainWindow"},
                      BackCase{"SkillshotGoesToTheEvents", "SkillshotWindow", true, "EventsWindow"},
                      BackCase{"SpecialEventGoesToTheEvents", "SpecialEventWindow", true, "EventsWindow"},
                      BackCase{"LuckyWheelHoldsTheKey", "LuckyWheelWindow", true, "LuckyWheelWindow"},
                      BackCase{"AnyOtherPageLeavesIt", "MainWindow", false, "MainWindow"}),
    TestSupport::NameField{});

}  // namespace
}  // namespace PagesTests
