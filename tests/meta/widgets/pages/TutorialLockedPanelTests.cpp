/*
 * Loads the shipped panel that stands in front of a locked page and checks that each setter
 * reaches its widget: the unlock text, the title, the icon and the visibility of the root object.
 * Texts are compared by localization key and parameters, so the result does not depend on a
 * language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utility/ReflectionUtility.h"
#include "meta/widgets/WidgetEngine.h"
#include "meta/widgets/pages/PageWidgetsTypes.h"
#include "meta/widgets/pages/TutorialLockedPanelView.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"

namespace TutorialLockedPanelTests {
namespace {

using Game::TutorialLockedPanelView;

class TutorialLockedPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        WidgetTests::StartWidgetEngine();
        Game::RegisterPageWidgetsTypes(Halvoran::Utility::ReflectionUtility::Registry());
        const auto loaded = Engine::Templates::Load("UI/Pages/TutorialLockedPanel");
        ASSERT_TRUE(loaded) << loaded.error;
        root = Engine::Templates::Instantiate(*loaded.value, nullptr);
        panel = root->GetComponent<TutorialLockedPanelView>();
        // The tests use these parts without further checks, so a template with a missing reference
        // stops here.
        ASSERT_TRUE(panel && panel->panelTitleText && panel->completeTutorialPanelText && panel->icon);
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<TutorialLockedPanelView> panel;
};

TEST_F(TutorialLockedPanelTest, SaysHowManyMatchesAreStillNeeded) {
    panel->SetPanelUnlockNumber(3);
    // A reference into the label, so the later check on it sees the key that SetPanelUnlock
    // writes.
    auto& text = panel->completeTutorialPanelText->Text();
    EXPECT_EQ(text.localizedEntry->localizedStringKey, "playToUnlockPanel");
    EXPECT_EQ(text.Parameters(), (std::vector<std::string>{"3"}));

    // Here the number becomes part of the key: "unlockAtArena" and 2 give "unlockAtArena2".
    // SetPanelUnlockNumber above keeps its key fixed and passes the 3 as a parameter.
    panel->SetPanelUnlock("unlockAtArena", 2);
    EXPECT_EQ(text.localizedEntry->localizedStringKey, "unlockAtArena2");
    panel->SetPanelTitleLabel("shop");
    EXPECT_EQ(panel->panelTitleText->Text().localizedEntry->localizedStringKey, "shop");
    panel->SetIcon({"shop_icon", {64.0F, 64.0F}});
    EXPECT_EQ(panel->icon->Sprite().name, "shop_icon");
    panel->SetActive(false);
    EXPECT_FALSE(root->ActiveSelf());
    panel->SetActive(true);
    EXPECT_TRUE(root->ActiveSelf());
}

}  // namespace
}  // namespace TutorialLockedPanelTests
