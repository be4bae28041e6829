/*
 * Covers two small services: one that blocks input by disabling the engine's event dispatchers,
 * and one that reports network pings. The blocking tests create dispatchers as components and
 * compare the current one before, during and after a block. The player loop is engine-wide state,
 * so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "game/services/InputBlockingService.h"
#include "game/services/NetworkingPingService.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"

namespace UtilityServicesTests {
namespace {

using Engine::EventSystem;

class InputBlockingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        service.Initialize();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static Engine::Ref<EventSystem> AddDispatcher(const char* name) {
        auto dispatcher = Engine::GameObject::Create(name)->AddComponent<EventSystem>();
        // One frame runs before the dispatcher is handed out; the tests then expect the newest one
        // to be current.
        Engine::PlayerLoop::RunFrames(1);
        return dispatcher;
    }

    Game::InputBlockingService service;
};

TEST_F(InputBlockingTest, BlockingDisablesTheCurrentDispatcherAndUnblockingMakesItCurrentAgain) {
    const auto dispatcher = AddDispatcher("EventSystem");
    ASSERT_EQ(EventSystem::Current(), dispatcher);

    service.BlockInput();
    EXPECT_TRUE(service.IsInputBlocked());
    EXPECT_FALSE(dispatcher->Enabled());
    EXPECT_FALSE(EventSystem::Current());

    service.UnblockInput();
    EXPECT_FALSE(service.IsInputBlocked());
    EXPECT_TRUE(dispatcher->Enabled());
    EXPECT_EQ(EventSystem::Current(), dispatcher);
}

TEST_F(InputBlockingTest, OneUnblockEndsAnyNumberOfBlocks) {
    const auto dispatcher = AddDispatcher("EventSystem");
    service.BlockInput();
    // Blocks are not counted, so callers that overlap share a single block and the first unblock
    // ends it for all of them.
    service.BlockInput();
    service.UnblockInput();
    EXPECT_FALSE(service.IsInputBlocked());
    EXPECT_EQ(EventSystem::Current(), dispatcher);

    // The block is forgotten: a second unblock touches nothing, not even a dispatcher disabled
    // by someone else.
    dispatcher->SetEnabled(false);
    service.UnblockInput();
    EXPECT_FALSE(dispatcher->Enabled());
}

TEST_F(InputBlockingTest, WithTwoDispatchersBothAreBlockedAndTheCurrentOneComesBackCurrent) {
    const auto earlier = AddDispatcher("Earlier");
    const auto current = AddDispatcher("Current");
    ASSERT_EQ(EventSystem::Current(), current);

    // Switching the current one off alone would hand the input to the earlier one.
    service.BlockInput();
    // No dispatcher is current any more at this second call, and it must not overwrite the
    // remembered one with nothing, or the unblock could not restore it.
    service.BlockInput();
    EXPECT_FALSE(EventSystem::Current());
    EXPECT_FALSE(earlier->Enabled());

    service.UnblockInput();
    EXPECT_TRUE(earlier->Enabled());
    EXPECT_TRUE(current->Enabled());
    EXPECT_EQ(EventSystem::Current(), current);
}

TEST_F(InputBlockingTest, WithoutADispatcherNothingIsBlocked) {
    service.BlockInput();
    // The blocked state depends on a dispatcher having been disabled, not on the call alone.
    EXPECT_FALSE(service.IsInputBlocked());
    service.UnblockInput();
    EXPECT_FALSE(service.IsInputBlocked());
}

TEST(NetworkingPingServiceTest, ReportsTheLargestPingAndNeverMakesTheMatchmakingWait) {
    Game::NetworkingPingService service;
    service.Initialize();
    service.CheckNetworkPing();
    // This is the largest value of a signed 32-bit integer.
    EXPECT_EQ(service.BestRegionPing(), 2147483647);
    // The check is already over when CheckNetworkPing returns, without a frame having run.
    EXPECT_FALSE(service.IsWhileCheckingPing());
    EXPECT_TRUE(service.AvailableRegions().empty());
}

}  // namespace
}  // namespace UtilityServicesTests
