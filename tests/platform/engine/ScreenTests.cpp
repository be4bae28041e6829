/*
 * Checks the screen size and safe area: their defaults, the changes that are refused, and the
 * return to the defaults when the player loop is reset.
 */
#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Screen.h"

namespace {

using Engine::Rect;
using Engine::Screen;

class ScreenTests : public EngineTests::EngineTest {};

TEST_F(ScreenTests, StartsAsAPortraitPhoneWithANotchAtTheTop) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2340);
    // The area starts at y = 0 and is 2340 - 2244 = 96 pixels short at the other end. With the
    // notch at the top, y therefore counts upwards from the bottom.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0.0f, 0.0f, 1080.0f, 2244.0f}));
}

TEST_F(ScreenTests, ANewResolutionHasNoCutOutsUntilASafeAreaIsSet) {
    // The old safe area is 2244 high and would not fit a screen of 1080, so it cannot be carried
    // over.
    Screen::SetResolution(2340, 1080);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0.0f, 0.0f, 2340.0f, 1080.0f}));

    // Leaves 96 pixels free on both sides, as 96 + 2148 + 96 = 2340.
    Screen::SetSafeArea({96.0f, 0.0f, 2148.0f, 1080.0f});
    EXPECT_EQ(Screen::SafeArea(), (Rect{96.0f, 0.0f, 2148.0f, 1080.0f}));
}

TEST_F(ScreenTests, RefusesImpossibleSizesAndSafeAreasOutsideTheScreen) {
    EXPECT_THROW(Screen::SetResolution(0, 100), Halvoran::ArgumentOutOfRangeException);
    // One pixel wider than the screen is already too much.
    EXPECT_THROW(Screen::SetSafeArea({0.0f, 0.0f, 1081.0f, 100.0f}), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(Screen::SetSafeArea({-1.0f, 0.0f, 10.0f, 10.0f}), Halvoran::ArgumentOutOfRangeException);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::SafeArea().height, 2244.0f);
}

TEST_F(ScreenTests, ResetBringsBackTheDefaultScreen) {
    Screen::SetResolution(640, 480);
    Engine::PlayerLoop::Reset();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2340);
    EXPECT_EQ(Screen::SafeArea().height, 2244.0f);
}

}  // namespace
