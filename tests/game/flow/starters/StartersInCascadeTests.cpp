#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/services/SaveDataService.h"
#include "game/flow/ProjectCascadeTestSupport.h"
#include "game/framework/loader/LoaderQueue.h"

namespace StartersTests {
namespace {

using FlowTests::TestProjectCascade;

// The shipped project cascade over a real data service and no backend.
class StartersInCascadeTest : public GameTests::GameDataTest {
protected:
    static void SetUpTestSuite() {
        GameDataTest::SetUpTestSuite();
        FlowTests::RegisterFlowTypes();
    }

    void SetUp() override {
        GameDataTest::SetUp();
        Configure({}, /*cloudLoadsAutomatically=*/false);
        StartData();
        FlowTests::ShipCascadeTemplate(previousResources, resources.Path());
        gate = std::make_shared<Services::SaveDataService>(
            Services::SaveDataService::Environment{.dataService = data, .serverDateTime = nullptr, .config = config});
        gate->Initialize();
        Game::ProjectServices services;
        services.dataService = data;
        services.saveDataService = gate;
        cascade.emplace(Game::ProjectSystemCascadeData::Environment{}, services);
    }

    void TearDown() override {
        cascade.reset();
        FlowTests::DestroyProjectCascades();
        if (gate && gate->IsInitialized()) gate->Deinitialize();
        GameDataTest::TearDown();
    }

    std::shared_ptr<Services::SaveDataService> gate;
    std::optional<TestProjectCascade> cascade;
};

// The starters come before the scene transitions: a start asked for in a pass is on its way into
// the match by the end of that pass.
TEST_F(StartersInCascadeTest, AStartIsServedByTheTransitionsInTheSamePass) {
    RunFrames(1);
    auto& container = TestProjectCascade::Container();
    const auto loaderQueue = container.GetReference<Dalvo::LoaderQueue>();
    ASSERT_TRUE(loaderQueue);
    auto local = std::make_shared<Game::LocalCoopStartEvent>();
    local->arenaId = "Arena1";
    TestProjectCascade::Bus().Fire(local);
    RunFrames(1);
    EXPECT_TRUE(local->IsDestroyed);
    const auto record = container.GetReference<Game::GameplayPlayersStartData>();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->localCoOp);
    EXPECT_TRUE(loaderQueue->IsStarted());
}

}  // namespace
}  // namespace StartersTests
