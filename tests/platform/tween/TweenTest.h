#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/EngineTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace TweenTests {

// Frames of a quarter second, exact in binary, so sample times land on frames without drift.
class TweenTest : public EngineTests::EngineTest {
public:
    static constexpr double Frame = 0.25;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::PlayerLoop::SetFrameTime(Frame);
    }

    // Runs frames until the clock has moved on by that many seconds.
    static void Advance(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / Frame + 0.5)); }

    static Engine::Ref<Engine::Transform> NewTransform(const std::string& name = "Object") {
        return Engine::Ref<Engine::Transform>::From(&Engine::GameObject::Create(name)->GetTransform());
    }

    // A float that tweens read and write, with its writes counted.
    struct Value {
        float value = 0.0f;
        int writes = 0;

        Engine::Tweening::Tween To(float to, float duration) {
            return Engine::Tweening::To<float>([this] { return value; },
                                               [this](float v) {
                                                   value = v;
                                                   ++writes;
                                               },
                                               to, duration);
        }
    };

    std::vector<std::string> events;
    auto Note(std::string text) {
        return [this, text = std::move(text)] { events.push_back(text); };
    }
};

}  // namespace TweenTests
