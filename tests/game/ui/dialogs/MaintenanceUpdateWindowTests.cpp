/*
 * Checks the screen that either asks the player to update or announces maintenance. One window
 * serves both messages: Shown builds it, picks the message by a flag and lets it settle. The tests
 * then compare texts and buttons, or click the active button and read the outcome from the
 * runtime's list of opened pages and the player loop's quit request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/engine/PointerEvents.h"
#include "game/ui/dialogs/MaintenanceUpdateWindow.h"
#include "support/CaseNames.h"
#include "game/ui/dialogs/SystemScreensTestSupport.h"

namespace SystemScreensTests {
namespace {

using Game::MaintenanceUpdateWindow;
using Halvoran::Localization::LocalizedUiText;

class MaintenanceUpdateWindowTest : public SystemScreenTest {
protected:
    void SetUp() override {
        SystemScreenTest::SetUp();
        // The list of opened pages lives in the runtime and not in the fixture, so entries from
        // earlier tests would spoil the exact comparisons below.
        Engine::Runtime::ResetOpenedURLs();
    }

    std::shared_ptr<MaintenanceUpdateWindow> Shown(bool update) {
        Start();
        // A fragment and not a whole JSON value: two component objects parted by a comma, so each
        // button object carries an image and a button.
        const std::string button = R"({"type": "Engine.UI.Image"}, {"type": "Engine.UI.Button"})";
        const std::string children = Child("Title", Label("authoredTitle")) + ", " +
                                     Child("Description", Label("authoredDescription")) + ", " +
                                     Child("Update", button) + ", " + Child("Maintenance", button);
        auto window = Place<MaintenanceUpdateWindow>(
            UIServiceTests::WindowTemplate("MaintenanceUpdateWindow", "Game.MaintenanceUpdateWindow",
                                           "MaintenanceUpdateWindow", "", children),
            [](MaintenanceUpdateWindow& placed, Engine::GameObject& root) {
                placed.view.titleText = At<LocalizedUiText>(root, "Title");
                placed.view.descriptionText = At<LocalizedUiText>(root, "Description");
                placed.view.updateButton = ObjectAt(root, "Update");
                placed.view.maintenanceButton = ObjectAt(root, "Maintenance");
            });
        // Null is passed on so that the test's own assertion stops it.
        if (!window) return nullptr;
        if (update) window->ShowUpdate();
        else window->ShowMaintenance();
        Settle();
        return window;
    }

    // Reads the entry without a null test, so it suits only labels that have a text assigned.
    static std::string Key(const Engine::Ref<LocalizedUiText>& label) {
        return label->localizedText.localizedEntry->LocaleKey();
    }
    // Goes through the pointer handler, as a tap would, with the event data left at its defaults.
    static void Click(const Engine::Ref<Engine::GameObject>& object) {
        Engine::UI::PointerEventData data;
        object->GetComponent<Engine::UI::Button>()->OnPointerClick(data);
    }
};

// The flag both picks the message to show and tells which of the two buttons must be active.
struct ScreenCase {
    std::string name;
    bool update;
    std::string title;
    std::string description;
};

class MaintenanceUpdateScreenCases : public MaintenanceUpdateWindowTest,
                                     public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(MaintenanceUpdateScreenCases, EachMessageShowsItsTextsAndItsOneButton) {
    const auto window = Shown(GetParam().update);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->view.updateButton->ActiveSelf(), GetParam().update);
    // The negated flag makes the two checks demand exactly one active button: with update true the
    // first is on and this one off, with false the reverse.
    EXPECT_EQ(window->view.maintenanceButton->ActiveSelf(), !GetParam().update);
    // The template starts with other keys, authoredTitle and authoredDescription, so a match
    // proves that the window set its texts itself.
    EXPECT_EQ(Key(window->view.titleText), GetParam().title);
    EXPECT_EQ(Key(window->view.descriptionText), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MaintenanceUpdateScreenCases,
    ::testing::Values(ScreenCase{"Update", true, "updateLabel", "differentGameVersions"},
                      ScreenCase{"Maintenance", false, "weWillBeBackSoon", "sorryForTheInconvenience"}),
    TestSupport::NameField{});

TEST_F(MaintenanceUpdateWindowTest, TheUpdateButtonOpensTheGamesStorePage) {
    const auto window = Shown(true);
    ASSERT_TRUE(window);
    Click(window->view.updateButton);
    // The whole list is compared, so a second opened page would fail just as a wrong one would.
    EXPECT_EQ(Engine::Runtime::OpenedURLs(),
              (std::vector<std::string>{"market://details?id=" + Engine::Runtime::Identifier()}));
    // Going to the store must leave the game running.
    EXPECT_FALSE(Engine::PlayerLoop::IsQuitRequested());
}

TEST_F(MaintenanceUpdateWindowTest, TheMaintenanceButtonQuitsTheGame) {
    const auto window = Shown(false);
    ASSERT_TRUE(window);
    Click(window->view.maintenanceButton);
    // Quitting is only recorded as a request here, so the test process carries on and can check
    // it.
    EXPECT_TRUE(Engine::PlayerLoop::IsQuitRequested());
    EXPECT_TRUE(Engine::Runtime::OpenedURLs().empty());
}

}  // namespace
}  // namespace SystemScreensTests
