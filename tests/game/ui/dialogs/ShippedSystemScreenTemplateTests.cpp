/*
 * Checks that the shipped window templates still fit the C++ classes behind them: the references
 * resolve and point at objects with the expected names. Load copies a template to where the test
 * reads its resources, starts the services and fetches the window by its type, so a mismatch
 * between class, key and template name shows up there. The tests then compare the names behind the
 * view's references and a few starting states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/LoadingWindow.h"
#include "game/ui/dialogs/MaintenanceUpdateWindow.h"
#include "game/ui/dialogs/SystemScreensTestSupport.h"
#include "game/ui/dialogs/WaitForInternetWindow.h"
#include "game/ui/dialogs/WaitingWindow.h"

namespace SystemScreensTests {
namespace {

using Game::UIExtensions;

// The shipped templates, loaded the way the game loads them: by class from "Windows/".
class ShippedSystemScreenTest : public SystemScreenTest {
protected:
    template <typename W>
    std::shared_ptr<W> Load(const std::string& name) {
        // Must come before the window is fetched. Shipped switches the resource root to read the
        // built-in text and puts it back, so the root is the test's own again when the copy is
        // used.
        WriteResource("Windows/" + name, Shipped("Windows/" + name));
        Start();
        auto window = UIExtensions::GetOrLoadWindow<W>(*Core::UI());
        // A function that returns a value cannot use ASSERT_TRUE, so a failed load is only
        // recorded here and null goes back; each test asserts the window again before using it.
        EXPECT_TRUE(window) << name;
        if (window) {
            EXPECT_EQ(window->Key(), name);
        }
        return window;
    }
    static std::string NameOf(const Engine::Component& component) { return component.GetGameObject().Name(); }
};

TEST_F(ShippedSystemScreenTest, TheLoadingScreenPointsItsViewAtItsWidgetsAndStartsWithTheSliderHidden) {
    const auto window = Load<Game::LoadingWindow>("LoadingWindow");
    ASSERT_TRUE(window);
    const auto& view = window->view;
    ASSERT_TRUE(view.progressSlider && view.progressLabel && view.tipLabel && view.gameInfoLabel && view.playerIdLabel);
    EXPECT_EQ(NameOf(*view.progressSlider), "Progress");
    EXPECT_EQ(NameOf(*view.tipLabel), "Tip");
    EXPECT_EQ(NameOf(*view.gameInfoLabel), "GameInfo");
    EXPECT_EQ(NameOf(*view.playerIdLabel), "PlayerId");
    // For the slider the whole object is inactive, while for the game info label it is the
    // component that is disabled.
    EXPECT_FALSE(view.progressSlider->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view.gameInfoLabel->Enabled());
    window->UpdateView(0.5F, "loadingUI", "1", "2");
    EXPECT_FLOAT_EQ(view.progressSlider->Value(), 0.5F);
}

TEST_F(ShippedSystemScreenTest, TheWaitingWindowPointsAtItsTwoImages) {
    const auto window = Load<Game::WaitingWindow>("WaitingWindow");
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->view.backgroundImage && window->view.spinnerImage);
    EXPECT_EQ(NameOf(*window->view.backgroundImage), "Background");
    EXPECT_EQ(NameOf(*window->view.spinnerImage), "Spinner");
}

TEST_F(ShippedSystemScreenTest, TheNoConnectionScreenPointsAtItsIcon) {
    const auto window = Load<Game::WaitForInternetWindow>("WaitForInternetWindow");
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->iconImage);
    EXPECT_EQ(NameOf(*window->iconImage), "Icon");
}

TEST_F(ShippedSystemScreenTest, TheMaintenanceScreenPointsAtItsTextsAndButtons) {
    const auto window = Load<Game::MaintenanceUpdateWindow>("MaintenanceUpdateWindow");
    ASSERT_TRUE(window);
    const auto& view = window->view;
    ASSERT_TRUE(view.updateButton && view.maintenanceButton && view.titleText && view.descriptionText);
    EXPECT_EQ(view.updateButton->Name(), "UpdateButton");
    EXPECT_EQ(view.maintenanceButton->Name(), "MaintenanceButton");
    EXPECT_EQ(NameOf(*view.titleText), "Title");
    EXPECT_EQ(NameOf(*view.descriptionText), "Description");
}

}  // namespace
}  // namespace SystemScreensTests
