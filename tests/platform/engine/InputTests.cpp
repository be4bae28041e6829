#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/EngineTest.h"
#include "platform/engine/Input.h"

namespace {

using Engine::Input;
using Engine::KeyCode;

// What Update saw of the input, one line per frame.
class InputReader : public Engine::Behaviour {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        const glm::vec2 at = Input::MousePosition();
        frames.push_back(std::string(Input::GetMouseButtonDown(0) ? "down " : "") +
                         (Input::GetMouseButtonUp(0) ? "up " : "") + (Input::GetMouseButton(0) ? "held " : "") +
                         (Input::GetKeyDown(KeyCode::Escape) ? "escape " : "") + std::to_string(int(at.x)) + "," +
                         std::to_string(int(at.y)));
    }
};

class InputTests : public EngineTests::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        reader = Engine::GameObject::Create("Reader")->AddComponent<InputReader>();
        Engine::PlayerLoop::RunFrame();  // Start runs; nothing pressed yet
        reader->frames.clear();
    }

    Engine::Ref<InputReader> reader;
};

TEST_F(InputTests, AReportedPressShowsForExactlyOneFrame) {
    Input::PressPointer({10.0f, 20.0f});
    Input::PressKey(KeyCode::Escape);
    Engine::PlayerLoop::RunFrames(2);
    Input::MovePointer({30.0f, 40.0f});
    Engine::PlayerLoop::RunFrame();
    Input::ReleasePointer({50.0f, 60.0f});
    Engine::PlayerLoop::RunFrames(2);

    EXPECT_EQ(reader->frames, (std::vector<std::string>{"down held escape 10,20", "held 10,20", "held 30,40",
                                                         "up 50,60", "50,60"}));
}

TEST_F(InputTests, ATapBetweenTwoFramesIsSeenAsDownAndUpInOne) {
    Input::PressPointer({5.0f, 5.0f});
    Input::ReleasePointer({5.0f, 5.0f});
    Engine::PlayerLoop::RunFrames(2);

    EXPECT_EQ(reader->frames, (std::vector<std::string>{"down up held 5,5", "5,5"}));
}

TEST_F(InputTests, OnlyThePrimaryPointerAndTheReportedKeyGoDown) {
    Input::PressPointer({1.0f, 1.0f});
    Input::PressKey(KeyCode::Space);
    Engine::PlayerLoop::RunFrame();

    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTests, ResetForgetsInputNotYetSeen) {
    Input::PressKey(KeyCode::Escape);
    Engine::PlayerLoop::Reset();
    Engine::PlayerLoop::SetFrameTime(0.02);
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
