/*
 * Runs routines that wait for scene loads and unloads, and polls a hand-driven operation directly.
 * The wait objects turn an engine operation into something a routine can co_await: polling
 * KeepWaiting both tells whether to go on waiting and passes changed progress to the subscribers.
 * The scene tests record frame numbers, so they depend on the player loop being reset before they
 * start.
 */
#include "framework/framehost/AsyncOperationWait.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/framehost/WaitForSceneLoad.h"
#include "framework/framehost/WaitForSceneUnload.h"
#include "framework/routines/Routine.h"
#include "framework/routines/RoutineRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

namespace {

using Engine::LoadSceneMode;
using Engine::SceneManager;
using Halvoran::AsyncOperationWait;
using Halvoran::Routine;
using Strings = std::vector<std::string>;

// An operation whose progress the test sets by hand.
class ManualOperation : public Engine::AsyncOperation {
public:
    using AsyncOperation::Finish;
    using AsyncOperation::SetProgress;
};

class SceneWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        SceneManager::ClearSceneRegistry();
        Engine::PlayerLoop::Start();
        // The one scene name that can be loaded here; "Nowhere" in the failing case is
        // deliberately not registered.
        SceneManager::RegisterScene("Lane", [](Engine::Scene&) { Engine::GameObject::Create("Pins"); });
        runner = std::make_unique<Halvoran::RoutineRunner>();
    }
    void TearDown() override {
        // Taken down in the reverse of the set-up order: the runner, made last, goes while the
        // engine it runs on is still there.
        runner.reset();
        SceneManager::ClearSceneRegistry();
        Engine::PlayerLoop::Reset();
    }

    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Engine::Time::FrameCount())); }

    // Loads the lane, then unloads it, passing the progress of each on as the state service does.
    Routine LoadThenUnload() {
        // The wait is a local of the coroutine, so it lives in the coroutine's frame and outlasts
        // the suspension. The handler is added before co_await, so that no progress is reported
        // before someone listens.
        Halvoran::WaitForSceneLoad load("Lane", LoadSceneMode::Additive);
        load.ProgressChangedTo().Add([this](float progress) { loadProgress.push_back(progress); });
        co_await load;
        Note("loaded");
        // The lookup gives null for a scene that is not loaded, so it may be dereferenced only
        // after the load has ended.
        Halvoran::WaitForSceneUnload unload(*SceneManager::GetSceneByName("Lane"));
        unload.ProgressChangedTo().Add([this](float progress) { unloadProgress.push_back(progress); });
        co_await unload;
        Note("unloaded");
    }

    Routine WaitForUnknownScene() {
        co_await Halvoran::WaitForSceneLoad("Nowhere", LoadSceneMode::Additive);
        Note("resumed");
    }

    std::unique_ptr<Halvoran::RoutineRunner> runner;
    std::vector<float> loadProgress;
    std::vector<float> unloadProgress;
    Strings notes;
    TestSupport::LogCapture log;
};

TEST_F(SceneWaitTest, ARoutineWaitsForTheSceneOperationsAndSeesTheirProgress) {
    runner->Start(LoadThenUnload());
    Engine::PlayerLoop::RunFrames(8);
    // Three values from one load: two while it runs and 1.0 when it has ended. The unload reports
    // just its end.
    EXPECT_EQ(loadProgress, (std::vector<float>{0.45f, 0.9f, 1.0f}));
    EXPECT_EQ(unloadProgress, std::vector<float>{1.0f});
    // The wait is polled before the frame's scene step, so the routine resumes one frame after
    // the operation ended.
    EXPECT_EQ(notes, (Strings{"loaded@4", "unloaded@6"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Lane"), nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

// The routine gets past co_await within Start, hence frame 0 although no frame has run. Three
// different errors are expected: the engine's about the scene, and two about the operation that is
// absent.
TEST_F(SceneWaitTest, AWaitWithoutAnOperationLogsAndDoesNotWait) {
    runner->Start(WaitForUnknownScene());
    EXPECT_EQ(notes, Strings{"resumed@0"});
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Scene 'Nowhere' couldn't be loaded"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "AsyncOperation that is assigned in the constructor is null. This is not supported."),
              1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "has to be given in the constructor"), 1);
}

// The tolerance follows the size of the values. From 0, the smallest denormal is ignored but 1e-30
// is reported, which a fixed tolerance would swallow; near 0.5, a step of 1e-7, about two float
// steps, is ignored while 0.5001 is reported. The repeated 0.5001 adds nothing.
TEST(AsyncOperationWaitTest, ProgressIsReportedOnlyWhenItMovedBeyondFloatRounding) {
    auto operation = std::make_shared<ManualOperation>();
    AsyncOperationWait wait(operation);
    std::vector<float> reported;
    wait.ProgressChangedTo().Add([&](float progress) { reported.push_back(progress); });

    const float tiny = std::numeric_limits<float>::denorm_min();
    const float steps[] = {tiny, 1e-30f, 0.5f, 0.5f + 1e-7f, 0.5001f, 0.5001f};
    for (float progress : steps) {
        operation->SetProgress(progress);
        // This call is also what triggers the report; SetProgress alone reaches no subscriber of
        // the wait.
        EXPECT_TRUE(wait.KeepWaiting());
    }
    EXPECT_EQ(reported, (std::vector<float>{1e-30f, 0.5f, 0.5001f}));
    EXPECT_FLOAT_EQ(wait.Progress(), 0.5001f);

    // The poll that answers false still reports the final 1.0, so a listener sees completion.
    operation->Finish();
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_EQ(reported.back(), 1.0f);
}

}  // namespace
