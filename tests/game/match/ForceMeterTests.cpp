/*
 * Checks the HUD's force meter: how a force becomes a bar fill and a speed text, when the meter
 * shows, and which marks its config node rejects. Update events fired on the bus wait until the
 * system's Execute, which passes the last one to the view. The view and the fixture share one
 * config node, so a test changes a field there and the meter follows. The node's own checks need
 * no HUD and run outside the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTestSupport.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/ThrowFeedbackConfigs.h"
#include "game/match/hud/ForceMeterView.h"
#include "game/match/systems/GameUpdateForceMeterReactiveSystem.h"
#include "HudTestSupport.h"

namespace {

using Game::ForceMeterParametersConfig;
using Game::GameForceMeterUpdateEvent;

// The HUD's force meter with the shipped node, and the match system that feeds it from the
// match's bus.
class ForceMeterTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        StartAndChoose();
        // An aliasing pointer: it shares ownership with the window's existing owner but points at
        // the window as a GameplayWindow, so no second owner is created.
        container->Register(std::shared_ptr<Game::GameplayWindow>(window->shared_from_this(), window.Get()), Context());
        meter = window->view.ForceMeterView();
        ASSERT_TRUE(meter);
        node = Game::ReadConfigNode<ForceMeterParametersConfig>(GameTests::ShippedConfig());
        // The pointer is shared and not the values, so later changes to node reach the meter
        // directly.
        meter->forceMeterParameters = node;
        system = std::make_unique<Game::GameUpdateForceMeterReactiveSystem>(&bus.bus, container.Get(), Context());
        system->Initialize();
    }

    void TearDown() override {
        // The system holds a pointer to the bus and feeds the HUD, so it goes before the HUD is
        // torn down.
        system.reset();
        HudTest::TearDown();
    }

    std::string SpeedText() const { return meter->powerMeterText->GetText(); }

    GameTests::TestProjectBus bus;
    std::shared_ptr<ForceMeterParametersConfig> node;
    std::unique_ptr<Game::GameUpdateForceMeterReactiveSystem> system;
    Engine::Ref<Game::ForceMeterView> meter;
};

TEST_F(ForceMeterTest, TheShippedNodeFillsFromATenthToNineTenthsAndBlocksTheRest) {
    EXPECT_FLOAT_EQ(node->minValue, 0.1F);
    EXPECT_FLOAT_EQ(node->maxValue, 0.9F);
    std::vector<std::string> problems;
    node->CollectProblems(problems);
    // The message is evaluated only when the check fails, and then the list has an element for
    // front() to return.
    EXPECT_TRUE(problems.empty()) << problems.front();
    struct Case {
        float force;
        float fill;
    };
    // Beyond 0..1 the fill stops at the nearer mark.
    for (const Case c : {Case{0.0F, 0.1F}, Case{0.5F, 0.5F}, Case{1.0F, 0.9F}, Case{1.4F, 0.9F}, Case{-0.3F, 0.1F}}) {
        meter->SetForce(c.force);
        EXPECT_NEAR(meter->powerMeter->FillAmount(), c.fill, 1e-6F) << "force " << c.force;
        // The blocked part is what the upper mark leaves of the bar, 1 - 0.9 = 0.1, whatever the
        // force.
        EXPECT_NEAR(meter->blockedArea->FillAmount(), 0.1F, 1e-6F);
    }
}

// Both events arrive before one Execute. The first would read 3.0, so 10.0 shows that the second
// won; its force of 1.25 is limited to 0.9 in the fill but enters the speed in full.
TEST_F(ForceMeterTest, TheLastUpdateOfAPassShowsWithTheUnclampedSpeed) {
    bus.bus.Fire(std::make_shared<GameForceMeterUpdateEvent>(0.3F, 10.0F));
    bus.bus.Fire(std::make_shared<GameForceMeterUpdateEvent>(1.25F, 8.0F));
    system->Execute();
    EXPECT_NEAR(meter->powerMeter->FillAmount(), 0.9F, 1e-6F);
    EXPECT_EQ(SpeedText(), "10.0 ") << "kilometres: 1.25 x 8";
    system->Execute();
    EXPECT_EQ(SpeedText(), "10.0 ") << "a pass without updates leaves the meter";

    node->isKilometers = false;
    bus.bus.Fire(std::make_shared<GameForceMeterUpdateEvent>(0.5F, 24.0F));
    system->Execute();
    EXPECT_EQ(SpeedText(), "7.5 ") << "miles: 12 / 1.6";
    EXPECT_NEAR(meter->powerMeter->FillAmount(), 0.5F, 1e-6F);
}

TEST_F(ForceMeterTest, TheMeterShowsOnlyWhenTheNodeLetsItIntoTheMatch) {
    window->SetPowerMeterViewActive(true);
    // Thirty frames leave time for the fade to finish, so the alpha can be compared with its end
    // value.
    Engine::PlayerLoop::RunFrames(30);
    EXPECT_TRUE(meter->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(meter->canvasGroup->Alpha(), 1.0F);
    window->SetPowerMeterViewActive(false);
    Engine::PlayerLoop::RunFrames(30);
    EXPECT_FALSE(meter->GetGameObject().ActiveSelf());

    // The meter is already hidden here, so the request to show it has to be refused, not merely
    // undone later.
    node->isActiveInGame = false;
    window->SetPowerMeterViewActive(true);
    Engine::PlayerLoop::RunFrames(30);
    EXPECT_FALSE(meter->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(meter->canvasGroup->Alpha(), 0.0F);
}

TEST(ForceMeterNodeTest, MarksOutsideTheFillOrOutOfOrderAreProblems) {
    struct Case {
        float minValue;
        float maxValue;
        const char* problem;
    };
    // Each case must give exactly one problem. In the first both marks lie outside 0..1 but only
    // minValue is named; in the third both lie inside, and the wrong order is reported against
    // maxValue.
    const Case cases[] = {{40.0F, 130.0F, "forceMeterParametersConfig: minValue"},
                          {0.1F, 1.3F, "forceMeterParametersConfig: maxValue"},
                          {0.6F, 0.4F, "forceMeterParametersConfig: maxValue"}};
    for (const Case& c : cases) {
        ForceMeterParametersConfig node;
        node.minValue = c.minValue;
        node.maxValue = c.maxValue;
        std::vector<std::string> problems;
        node.CollectProblems(problems);
        ASSERT_EQ(problems.size(), 1U) << c.minValue << " " << c.maxValue;
        // rfind with position 0 can match only at the start, so this tests that the problem begins
        // with the expected text.
        EXPECT_EQ(problems.front().rfind(c.problem, 0), 0U) << problems.front();
    }
}

}  // namespace
