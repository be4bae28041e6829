#include <gtest/gtest.h>

#include <thread>

#include "framework/utility/Application.h"
#include "framework/utility/StartupHooks.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace {

TEST(StartupHooks, EngineStartCachesThePathsAndRecordsTheMainThread) {
    TestSupport::TempFolder root;
    Engine::PlayerLoop::Reset();
    Engine::Application::SetRootFolder(root.Path());
    Halvoran::Application::SetPersistentDataPath("stale");
    std::thread([] { Halvoran::Utility::ThreadUtility::SetMainThreadId(); }).join();
    ASSERT_FALSE(Halvoran::Utility::ThreadUtility::IsMainThread());

    Halvoran::Utility::RegisterStartupHooks();
    Engine::PlayerLoop::Start();

    EXPECT_EQ(Halvoran::Application::PersistentDataPath(), Engine::Application::PersistentDataPath());
    EXPECT_EQ(Halvoran::Application::StreamingAssetsPath(), Engine::Application::StreamingAssetsPath());
    EXPECT_TRUE(Halvoran::Utility::ThreadUtility::IsMainThread());
    Engine::PlayerLoop::Reset();
}

}  // namespace
