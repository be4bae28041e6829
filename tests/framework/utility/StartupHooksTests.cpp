#include <gtest/gtest.h>

#include <thread>

#include "framework/utility/Application.h"
#include "framework/utility/StartupHooks.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace {

TEST(StartupHooks, EngineStartCachesThePathsAndRecordsTheMainThread) {
    TestSupport::TempFolder root;
    Engine::PlayerLoop::Reset();
    Engine::Runtime::SetRootFolder(root.Path());
    Halvoran::Application::SetPersistentDataPath("stale");
    std::thread([] { Halvoran::Utility::ThreadUtility::SetMainThreadId(); }).join();
    ASSERT_FALSE(Halvoran::Utility::ThreadUtility::IsMainThread());

    Halvoran::Utility::RegisterStartupHooks();
    Engine::PlayerLoop::Start();

    EXPECT_EQ(Halvoran::Application::PersistentDataPath(), Engine::Runtime::PersistentDataPath());
    EXPECT_EQ(Halvoran::Application::StreamingAssetsPath(), Engine::Runtime::StreamingAssetsPath());
    EXPECT_TRUE(Halvoran::Utility::ThreadUtility::IsMainThread());
    Engine::PlayerLoop::Reset();
}

}  // namespace
