/*
 * Parses a window template from JSON, instantiates it and checks that the three widgets on its
 * root carry the field values given in the text. The fixture registers the widget types before the
 * test, since the template names them by type string, and removes the type hook afterwards.
 */
#include <gtest/gtest.h>

#include "platform/engine/Template.h"
#include "support/LogCapture.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/widgets/animated/AnimatedTestSupport.h"
#include "ui/widgets/animated/InfoBars.h"
#include "ui/widgets/animated/LoopingAnimations.h"
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"

namespace AnimatedWidgetsTests {
namespace {

using Halvoran::UI::Widgets::ColorAnimation;
using Halvoran::UI::Widgets::ConfigurableScreenFade;
using Halvoran::UI::Widgets::GameInfoBar;

class AnimatedTemplatesTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        UiFrameworkSupport::RegisterGlobalTypes();
    }
    void TearDown() override {
        // The hook is set on the template system as a whole, not on one test, so leaving it in
        // place would affect tests that run later.
        Engine::Templates::SetTypeHook(nullptr);
        WidgetTest::TearDown();
    }
};

TEST_F(AnimatedTemplatesTest, WindowTemplatesPlaceTheWidgetsWithTheirFields) {
    // The fade's frame refers to Root/Frame, a child that appears later in the text, so the
    // reference can be filled in only once the children exist.
    auto loaded = Engine::Templates::Parse("Windows/Widgets", R"({"objects": [{"name": "Root",
        "components": [
            {"type": "Halvoran.UI.Widgets.ColorAnimation", "fields": {
                "startColor": {"r": 1, "g": 0, "b": 0, "a": 1}, "animationTime": 0.7, "synchronize": true}},
            {"type": "Halvoran.UI.Widgets.GameInfoBar", "fields": {"displayTime": 1.5, "isFadeAnimation": false}},
            {"type": "Halvoran.UI.Widgets.ConfigurableScreenFade", "fields": {"frame": {"ref": "Root/Frame"},
                "fadeAnimTime": 0.5}}],
        "children": [
            {"name": "Frame", "components": [{"type": "Engine.UI.RectTransform"}]}]}]})");
    // Stops the test with the parse error, because the next line dereferences the value.
    ASSERT_TRUE(loaded) << loaded.error;
    auto root = Engine::Templates::Instantiate(*loaded.value);

    auto color = root->GetComponent<ColorAnimation>();
    ASSERT_TRUE(color);
    EXPECT_EQ(color->startColor, (Engine::Color{1.0F, 0.0F, 0.0F, 1.0F}));
    // 0.7 has no exact float form, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(color->animationTime, 0.7F);
    EXPECT_TRUE(color->synchronize);
    auto bar = root->GetComponent<GameInfoBar>();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->displayTime, 1.5F);
    EXPECT_FALSE(bar->isFadeAnimation);
    auto fade = root->GetComponent<ConfigurableScreenFade>();
    ASSERT_TRUE(fade);
    EXPECT_TRUE(fade->frame);
    EXPECT_FLOAT_EQ(fade->fadeAnimTime, 0.5F);
}

}  // namespace
}  // namespace AnimatedWidgetsTests
