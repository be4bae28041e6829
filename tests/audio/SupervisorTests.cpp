/*
 * Exercises the supervisor, which holds requests made of a value, a test and a callback, tries
 * them once per frame and runs the callback when the test holds. The tests make requests through
 * the static Observe, move time on by running player-loop frames and read the outcome from a list
 * of names. They fix when a request completes, in which order callbacks run, and what stopping or
 * deinitializing does to pending requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/supervisor/Supervisor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"

namespace SupervisorTests {
namespace {

using Halvoran::Audio::Supervisor;

class SupervisorTest : public ::testing::Test {
protected:
    // The player loop is static state shared by the tests, so it is reset on both sides. TearDown
    // deinitializes the supervisor first, which drops requests whose callbacks hold this fixture's
    // pointer.
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override {
        Supervisor::Deinitialize();
        Engine::PlayerLoop::Reset();
    }

    // Observes a flag: the request completes once the flag is set, and its callback notes the name.
    void Watch(const std::string& name, const bool& flag) {
        // The request keeps the flag's address, not its value, so a later change is seen. The flag
        // must therefore outlive the request.
        Supervisor::Observe<const bool*>(
            &flag, [](const bool* const& watched) { return *watched; }, [this, name] { calls.push_back(name); });
    }

    std::vector<std::string> calls;
};

TEST_F(SupervisorTest, RequestWithoutTestCompletesInTheNextFrame) {
    // A null test counts as fulfilled, yet the callback waits for the next frame and never runs
    // inside Observe. The two further frames show that it runs once.
    Supervisor::Observe<int>(1, nullptr, [this] { calls.push_back("done"); });
    EXPECT_TRUE(calls.empty());
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Supervisor::Instance()->ObservedCount(), 0u);
}

TEST_F(SupervisorTest, RequestWithoutCallbackIsDroppedOnceItsTestHolds) {
    bool ended = false;
    // A null callback is allowed: the request stays while the flag is false and leaves in the
    // frame that finds it true.
    Supervisor::Observe<const bool*>(&ended, [](const bool* const& watched) { return *watched; }, nullptr);
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_EQ(Supervisor::Instance()->ObservedCount(), 1u);
    ended = true;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Supervisor::Instance()->ObservedCount(), 0u);
}

// Both requests of a frame leave the list before the first callback runs, and the callbacks run
// in the order of the Observe calls.
TEST_F(SupervisorTest, CompletedRequestsLeaveBeforeTheirCallbacksRunInObserveOrder) {
    bool first = false;
    bool second = false;
    std::vector<std::size_t> pendingSeen;
    // The flag named "second" is observed first, so the expected order can only come from the
    // Observe calls and not from the names.
    Supervisor::Observe<const bool*>(
        &second, [](const bool* const& watched) { return *watched; },
        [this, &pendingSeen] {
            calls.push_back("second");
            pendingSeen.push_back(Supervisor::Instance()->ObservedCount());
        });
    Supervisor::Observe<const bool*>(
        &first, [](const bool* const& watched) { return *watched; },
        [this, &pendingSeen] {
            calls.push_back("first");
            pendingSeen.push_back(Supervisor::Instance()->ObservedCount());
        });
    first = second = true;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    // If requests were removed one at a time, the first callback would still see one pending.
    EXPECT_EQ(pendingSeen, (std::vector<std::size_t>{0u, 0u}));
}

TEST_F(SupervisorTest, RequestMadeByACallbackIsTestedFromTheNextFrame) {
    Supervisor::Observe<int>(1, nullptr, [this] {
        calls.push_back("outer");
        // The inner request has no test, so it would complete at once if the running pass picked
        // it up. Waiting a frame keeps a callback that observes again from looping within one
        // frame.
        Supervisor::Observe<int>(2, nullptr, [this] { calls.push_back("inner"); });
    });
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"outer"});
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SupervisorTest, DroppedRequestsNeverCallBack) {
    // The flag already holds, so either request would complete in the next frame if it were still
    // listed.
    const bool done = true;
    Watch("stopped", done);
    Supervisor::StopWatchingAll();
    Engine::PlayerLoop::RunFrame();
    Watch("deinitialized", done);
    Supervisor::Deinitialize();
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SupervisorTest, DeinitializeDestroysTheObjectAndTheNextUseMakesANewOne) {
    auto first = Supervisor::Instance();
    EXPECT_EQ(first->GetGameObject().Name(), "Supervisor");
    Supervisor::Deinitialize();
    Engine::PlayerLoop::RunFrame();
    // The reference turns false once its object is destroyed, so it can be tested but must not be
    // used.
    EXPECT_FALSE(first);
    const bool done = true;
    // Observe is used here without any set-up call after Deinitialize, and its request must still
    // complete.
    Watch("again", done);
    auto second = Supervisor::Instance();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetGameObject().Name(), "Supervisor");
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"again"});
}

}  // namespace
}  // namespace SupervisorTests
