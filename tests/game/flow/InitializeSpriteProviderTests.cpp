#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/flow/InitializeSpriteProviderLoaderCommand.h"
#include "game/flow/ProjectCascadeTestSupport.h"
#include "platform/engine/GameObject.h"

namespace GameTests {
namespace {

using Game::InitializeSpriteProviderLoaderCommand;

using InitializeSpriteProviderTest = GameDataTest;

TEST_F(InitializeSpriteProviderTest, TheStepPutsTheProviderIntoTheWorldAndIsReadyAtOnce) {
    FlowTests::ShipSpriteProviderStandIn(resources.Path());
    InitializeSpriteProviderLoaderCommand step(nullptr);
    EXPECT_FALSE(step.IsReady());
    EXPECT_FLOAT_EQ(step.GetProgress(), 0.0f);
    EXPECT_EQ(step.GetDescription(), "loadingMap");
    step.PerformStep();
    EXPECT_TRUE(step.IsReady());
    EXPECT_FLOAT_EQ(step.GetProgress(), 1.0f);
    EXPECT_TRUE(Engine::GameObject::Find(FlowTests::SpriteProviderStandInName));
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);
}

TEST_F(InitializeSpriteProviderTest, AMissingProviderIsAnErrorButDoesNotHoldTheLoading) {
    // Nothing is shipped here, so the load fails. The step must still report ready, or the loading
    // sequence would wait on it without end.
    InitializeSpriteProviderLoaderCommand step(nullptr);
    step.PerformStep();
    EXPECT_TRUE(step.IsReady());
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "InitializeSpriteProviderLoaderCommand: the sprite provider can't be loaded: "),
              1);
}

}  // namespace
}  // namespace GameTests
