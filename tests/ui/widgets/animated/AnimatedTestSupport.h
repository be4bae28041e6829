#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

namespace AnimatedWidgetsTests {

// A fresh engine loop with frames of 1/20 s at normal game speed; widgets are plain objects
// driven by the loop and the tween engine, without the framework.
class WidgetTest : public ::testing::Test {
protected:
    static constexpr double FrameTime = 0.05;

    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        Engine::Time::SetTimeScale(1.0F);
        Engine::Tweening::SetTimeScale(1.0F);
        Engine::Screen::SetResolution(1080, 1920);
    }

    void TearDown() override {
        Engine::Time::SetTimeScale(1.0F);
        Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
        Engine::PlayerLoop::Reset();
        Engine::Screen::SetResolution(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5)); }

    // Frames until real time reaches t (within rounding).
    static void RunUntil(float t) {
        while (Engine::Time::RealtimeSinceStartup() < t - 1e-4F) Frames(1);
    }

    // The real time of the first frame at which the condition holds; -1 when it never does
    // before the limit.
    static float FirstTimeWhen(const std::function<bool()>& condition, float limit) {
        while (Engine::Time::RealtimeSinceStartup() < limit) {
            Frames(1);
            if (condition()) return Engine::Time::RealtimeSinceStartup();
        }
        return -1.0F;
    }
};

}  // namespace AnimatedWidgetsTests
