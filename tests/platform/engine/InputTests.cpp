/*
 * Feeds pointer, key and touch reports into the static Input state, runs frames, and compares what
 * a behaviour's Update could read in each of them. A report becomes visible in the next frame run
 * after it, so the tests report first, run a frame and then look. The reader behaviours turn a
 * frame into one line of text, which lets a whole sequence of frames be checked with a single
 * vector comparison.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Input.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;

// What Update saw of the input, one line per frame.
class InputReader : public Engine::Behaviour {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        const glm::vec2 at = Input::MousePosition();
        // The words come in a fixed order, down, up, held, escape, whatever order the reports came
        // in; the expected strings depend on it.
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
        // Drops the line of the set-up frame, so that frames[0] belongs to the first frame a test
        // runs itself.
        reader->frames.clear();
    }

    Engine::Ref<InputReader> reader;
};

// The press at 10,20 gives "down" and "escape" in the first frame and leaves just "held" in the
// second. In the frame of the release "up" shows without "held", and the frame after it keeps the
// last position, 50,60, with no button words.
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

// With press and release in the same frame the button still reads as held there, unlike the frame
// of an ordinary release. Code that polls GetMouseButton therefore does not miss a quick tap.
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
    // The key report is still waiting when Reset comes, as no frame has run since; the next frame
    // must not deliver it.
    Engine::PlayerLoop::Reset();
    Engine::PlayerLoop::SetFrameTime(0.02);
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

// What Update saw of the fingers, one line per frame: "<finger> <phase> <x>,<y> d<dx>,<dy>" for
// each touch in order, "*" marking a finger that went down since the frame before.
class TouchReader : public Engine::Behaviour {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        // Indexed by the numeric value of TouchPhase, so the words must stand in the order of its
        // enumerators.
        static const char* const phases[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::string line;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const Engine::Touch& touch = Input::GetTouch(i);
            if (!line.empty()) line += " | ";
            // The star comes from pressedThisFrame and not from the phase, because a finger that
            // goes down and up within one frame is already "ended" but was still pressed in it.
            line += std::to_string(touch.fingerId) + (touch.pressedThisFrame ? "* " : " ") +
                    phases[static_cast<int>(touch.phase)] + " " + std::to_string(int(touch.position.x)) + "," +
                    std::to_string(int(touch.position.y)) + " d" + std::to_string(int(touch.deltaPosition.x)) +
                    "," + std::to_string(int(touch.deltaPosition.y));
        }
        frames.push_back(line);
    }
};

class TouchInputTests : public EngineTests::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        reader = Engine::GameObject::Create("Reader")->AddComponent<TouchReader>();
        Engine::PlayerLoop::RunFrame();
        reader->frames.clear();
    }

    Engine::Ref<TouchReader> reader;
};

// Moves between two frames add up to one: from 100,200 by way of 110,190 to 130,180 gives a delta
// of 30,-20. A finger without a report turns stationary with a zero delta. A lifted or cancelled
// finger is listed for one last frame and then gone; the lift carries its own movement (130 to 140
// is d10,0), while a cancel keeps the last position.
TEST_F(TouchInputTests, TwoFingersGoThroughTheirPhasesFrameByFrame) {
    Input::BeginTouch(0, {100.0f, 200.0f});
    Engine::PlayerLoop::RunFrame();
    Input::MoveTouch(0, {110.0f, 190.0f});
    Input::MoveTouch(0, {130.0f, 180.0f});
    Input::BeginTouch(1, {500.0f, 600.0f});
    Engine::PlayerLoop::RunFrame();
    Engine::PlayerLoop::RunFrame();
    Input::EndTouch(0, {140.0f, 180.0f});
    Input::MoveTouch(1, {500.0f, 650.0f});
    Engine::PlayerLoop::RunFrame();
    Input::CancelTouch(1);
    Engine::PlayerLoop::RunFrames(2);

    EXPECT_EQ(reader->frames, (std::vector<std::string>{
                                  "0* began 100,200 d0,0",
                                  "0 moved 130,180 d30,-20 | 1* began 500,600 d0,0",
                                  "0 stationary 130,180 d0,0 | 1 stationary 500,600 d0,0",
                                  "0 ended 140,180 d10,0 | 1 moved 500,650 d0,50",
                                  "1 canceled 500,650 d0,0",
                                  "",
                              }));
}

// Finger 3 stays ahead of finger 1 because it went down first, so an index into the touches is not
// a finger id and the ids need not be ascending.
TEST_F(TouchInputTests, TouchesComeInTheOrderTheirFingersWentDown) {
    Input::BeginTouch(3, {30.0f, 30.0f});
    Engine::PlayerLoop::RunFrame();
    Input::BeginTouch(1, {10.0f, 10.0f});
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(reader->frames.back(), "3 stationary 30,30 d0,0 | 1* began 10,10 d0,0");
}

// One finger cannot be listed twice in a frame, so the new press waits until the lift has been
// shown. The second frame ends the first touch at 20,10; the third shows the whole tap, 300 to
// 310, as a pressed and ended touch with d10,0; the fourth is empty.
TEST_F(TouchInputTests, AFingerLiftedAndPutDownBetweenFramesEndsFirstAndBeginsInTheNextFrame) {
    Input::BeginTouch(0, {10.0f, 10.0f});
    Engine::PlayerLoop::RunFrame();
    Input::EndTouch(0, {20.0f, 10.0f});
    Input::BeginTouch(0, {300.0f, 300.0f});
    Input::EndTouch(0, {310.0f, 300.0f});
    Engine::PlayerLoop::RunFrames(3);

    EXPECT_EQ(reader->frames, (std::vector<std::string>{"0* began 10,10 d0,0", "0 ended 20,10 d10,0",
                                                         "0* ended 310,300 d10,0", ""}))
        << "the second press is a quick tap of its own frame";
}

// Move, end and cancel for a finger that is up create no touch, hence the empty first line. The
// repeated BeginTouch does not restart the touch: the phase stays "began" and the step from 70 to
// 80 becomes its delta.
TEST_F(TouchInputTests, ReportsForAFingerThatIsNotDownOnlyMoveIt) {
    Input::MoveTouch(2, {50.0f, 50.0f});
    Input::EndTouch(2, {60.0f, 60.0f});
    Input::CancelTouch(2);
    Engine::PlayerLoop::RunFrame();
    Input::BeginTouch(2, {70.0f, 70.0f});
    Input::BeginTouch(2, {80.0f, 70.0f});  // already down: a move
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(reader->frames, (std::vector<std::string>{"", "2* began 80,70 d10,0"}));
}

// PressPointer also produces a touch, listed under PrimaryFingerId. Finger 1 then lifts and even
// reports a move afterwards, and neither may release the button or shift the mouse position from
// 10,20.
TEST_F(TouchInputTests, ThePointerIsThePrimaryFingerAlone) {
    Input::PressPointer({10.0f, 20.0f});
    Input::BeginTouch(1, {500.0f, 500.0f});
    Engine::PlayerLoop::RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::PrimaryFingerId);
    Input::EndTouch(1, {520.0f, 500.0f});
    Input::MoveTouch(1, {600.0f, 600.0f});
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "another finger's lift is not the pointer's";
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10.0f, 20.0f));
}

TEST_F(TouchInputTests, ANegativeFingerOrAMissingTouchIsRefused) {
    EXPECT_THROW(Input::BeginTouch(-1, {0.0f, 0.0f}), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(Input::CancelTouch(-2), Halvoran::ArgumentOutOfRangeException);
    // With one touch present, index 1 is the first one past the end.
    Input::BeginTouch(0, {0.0f, 0.0f});
    Engine::PlayerLoop::RunFrame();
    EXPECT_THROW(Input::GetTouch(1), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(Input::GetTouch(-1), Halvoran::ArgumentOutOfRangeException);
}

}  // namespace
