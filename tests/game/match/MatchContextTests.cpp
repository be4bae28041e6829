/*
 * Checks what a match may share with the project and what it must give back. The fixture is the
 * project, a container with an event bus; a test opens a match on it, registers records, handlers,
 * systems or objects, ends the match and looks at what is left on the project's side. Ending comes
 * either from Dispose or from the match leaving its scope. A separate test at the end works out
 * the release speed from the pull's power.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/context/MatchContext.h"
#include "game/match/systems/GameSystemCascadeData.h"
#include "game/match/systems/GameThrowEndedReactSystem.h"
#include "game/match/systems/GameThrowStartedReactSystem.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace MatchContextTests {
namespace {

using Game::GameplayStateData;
using Game::GameplayStates;
using Game::MatchContext;

// The project as a match finds it: a container whose global context holds the project bus.
class MatchContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        bus.Initialize();
        // The bus is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. With the default one the container would try to delete an object that was not
        // made with new.
        container.Register(std::shared_ptr<Dalvo::ProjectEventBus>(&bus, [](Dalvo::ProjectEventBus*) {}));
    }
    void TearDown() override {
        bus.Deinitialize();
        Engine::PlayerLoop::Reset();
    }

    // Declared before the container, the bus is destroyed after it, so the container's pointer to
    // it never outlives it.
    Dalvo::ProjectEventBus bus;
    Dalvo::ProjectDIContainer container;
};

// A state is registered on both sides and release data only with the project. The match therefore
// finds its own state first and falls back to the project for the release data.
TEST_F(MatchContextTest, AMatchLooksInItsOwnContextFirstAndThenInTheProjects) {
    auto projectState = std::make_shared<GameplayStateData>();
    auto projectRelease = std::make_shared<Game::GameplayReleaseData>();
    container.Register(projectState);
    container.Register(projectRelease);
    MatchContext match(container);
    auto matchState = std::make_shared<GameplayStateData>();
    match.Register(matchState);

    EXPECT_EQ(match.Get<GameplayStateData>(), matchState);
    EXPECT_EQ(match.Get<Game::GameplayReleaseData>(), projectRelease);
    EXPECT_EQ(container.GetReference<GameplayStateData>(), projectState) << "the project's context keeps its own";
    // Its members take the bus the match talks on from the match's context.
    EXPECT_EQ(match.Get<Dalvo::IEventBus>().get(), static_cast<Dalvo::IEventBus*>(&bus));
    EXPECT_EQ(match.Bus(), &bus);
    // The project's context names the match's while it runs.
    const auto holder = container.GetReference<Game::GameplayContextsHolder>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GameContext.Key(), match.Context().Key());
}

// Both sides register a state again, so after Dispose a lookup shows whether the match's record
// gave way to the project's. The weak pointer shows whether something still holds the match's own.
TEST_F(MatchContextTest, EndingTheMatchLetsGoOfItsRecordsObjectsAndItsNameInTheProject) {
    auto projectState = std::make_shared<GameplayStateData>();
    container.Register(projectState);
    std::weak_ptr<GameplayStateData> record;
    auto object = Engine::GameObject::Create("MatchObject");
    std::vector<std::string> journal;
    {
        MatchContext match(container);
        auto state = std::make_shared<GameplayStateData>();
        record = state;
        match.Register(state);
        match.Own(object);
        // The callback notes whether the owned object still stood when it ran. Journal and object
        // are declared outside the match's scope, so the references it captures stay valid for as
        // long as the match does.
        match.AtEnd([&] { journal.push_back(object->IsDestroyed() ? "after the objects" : "before the objects"); });
        match.Dispose();
        EXPECT_TRUE(match.IsDisposed());
        EXPECT_EQ(match.Get<GameplayStateData>(), projectState) << "only the project's record is left";
        EXPECT_EQ(match.Bus(), nullptr);
        // Nothing registers into an ended match.
        match.Register(std::make_shared<Game::GameplayReleaseData>());
        EXPECT_FALSE(match.Get<Game::GameplayReleaseData>());
    }
    // The local shared pointer went with the scope, so the record can only have expired if neither
    // the match nor the container kept a copy.
    EXPECT_TRUE(record.expired());
    EXPECT_FALSE(container.GetReference<Game::GameplayContextsHolder>());
    EXPECT_EQ(container.GetReference<GameplayStateData>(), projectState);
    EXPECT_EQ(journal, (std::vector<std::string>{"before the objects"})) << "the end work runs once";
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(object) << "the match's objects are destroyed with the frame";
}

// The test keeps its own pointer to the state, so it can still read the state once the match has
// ended.
TEST_F(MatchContextTest, HandlersAndSystemsOnTheMatchsBusNoLongerRunOnceTheMatchHasEnded) {
    auto state = std::make_shared<GameplayStateData>();
    int heard = 0;
    std::weak_ptr<Dalvo::IBaseSystem> system;
    {
        MatchContext match(container);
        match.Register(state);
        match.Listen<Game::GameThrowStartedEvent>("Test.Heard", [&heard](const auto&) { ++heard; });
        // Only a weak pointer is kept here, so the match's system list is the owner and the system
        // must die with it.
        system = match.Systems().Emplace<Game::GameThrowStartedReactSystem>(match.Bus(), &container, match.Context());
        match.InitializeSystems();

        bus.Fire<Game::GameThrowStartedEvent>();
        match.RunSystems();
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(state->gameplayStates, GameplayStates::BALL_THROWING);

        match.Dispose();
        // The state is put back by hand so that a system still listening would give itself away by
        // setting BALL_THROWING again.
        state->gameplayStates = GameplayStates::BALL_CHOOSING;
        bus.Fire<Game::GameThrowStartedEvent>();
        match.RunSystems();
    }
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(state->gameplayStates, GameplayStates::BALL_CHOOSING);
    EXPECT_TRUE(system.expired());
    EXPECT_EQ(bus.ListenerCount<Game::GameThrowStartedEvent>(), 0u);
}

// Ten matches in turn, each with the match loop's systems run, a handler, its records and a body
// of its own in the scene: what the tenth leaves behind is what the first did, so nothing made
// per match outlives it (objects, physics bodies, subscriptions on the project bus).
TEST_F(MatchContextTest, TenMatchesInTurnLeaveBehindWhatTheFirstDid) {
    // The defaulted comparison covers the four counts, so a new count joins the check by being
    // added here.
    struct Left {
        std::size_t objects = 0;
        std::size_t bodies = 0;
        std::size_t colliders = 0;
        std::size_t listeners = 0;
        bool operator==(const Left&) const = default;
    };
    std::vector<Left> left;
    for (int played = 0; played < 10; ++played) {
        {
            // Dispose is not called in this test: leaving the inner block ends the match, which
            // covers the destructor's way out.
            MatchContext match(container);
            match.Register(std::make_shared<GameplayStateData>());
            match.Register(std::make_shared<Game::GameplayReleaseData>());
            match.Listen<Game::GameUpdateBallStateEvent>("Test.States", [](const auto&) {});
            auto ball = Engine::GameObject::Create("Ball");
            ball->AddComponent<Engine::SphereCollider>();
            ball->AddComponent<Engine::Rigidbody>();
            match.Own(ball);
            match.Systems().Add(Game::GameSystemCascadeData(match.Bus(), &container, match.Context()));
            match.InitializeSystems();
            for (int pass = 0; pass < 3; ++pass) {
                bus.Fire<Game::GameThrowStartedEvent>();
                match.RunSystems();
                Engine::PlayerLoop::RunFrame();
            }
            // Exactly one body means this match's ball alone; a body left by an earlier match
            // would make it two.
            ASSERT_EQ(Engine::PhysicsWorld::Instance().BodyCount(), 1u);
        }
        // The owned objects go at the end of the frame.
        Engine::PlayerLoop::RunFrame();
        left.push_back({Engine::World::Instance().ObjectCount(), Engine::PhysicsWorld::Instance().BodyCount(),
                        Engine::PhysicsWorld::Instance().ColliderCount(), bus.ListenerCount()});
    }
    // The first match is the baseline for objects and listeners, since the project may hold some
    // of its own. Bodies and colliders must be 0, so a leak that began in the first match cannot
    // pass as the baseline.
    EXPECT_EQ(left.back().objects, left.front().objects);
    EXPECT_EQ(left.back().bodies, 0u);
    EXPECT_EQ(left.back().colliders, 0u);
    EXPECT_EQ(left.back().listeners, left.front().listeners);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [&](const Left& after) { return after == left.front(); }));
}

// Without a bus the match does not write its name into the project's context either, so there is
// no holder to find.
TEST_F(MatchContextTest, AProjectWithoutABusGivesAMatchThatHoldsNothing) {
    Dalvo::ProjectDIContainer bare;
    MatchContext match(bare);
    EXPECT_FALSE(match.HasBus());
    EXPECT_EQ(match.Bus(), nullptr);
    EXPECT_FALSE(bare.GetReference<Game::GameplayContextsHolder>());
}

// The speed is the least plus the clamped power times the span: 4 + 0.5 * (10 - 4) = 7 at half
// power. A power of 1.4 counts as 1 and gives 10, and -0.2 counts as 0 and gives 4.
TEST(GameThrowEndedTest, TheReleaseSpeedRunsOverTheClampedPowerFromTheLeastToTheGreatestMultiplier) {
    struct Case {
        const char* name;
        float power;
        float speed;
    };
    const glm::vec2 range{4.0F, 10.0F};
    const Case cases[] = {
        {"no power", 0.0F, 4.0F},   {"half power", 0.5F, 7.0F},   {"full power", 1.0F, 10.0F},
        {"over-pulled", 1.4F, 10.0F}, {"below nothing", -0.2F, 4.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Game::GameThrowEndedReactSystem::ReleaseSpeed(c.power, range), c.speed);
    }
}

}  // namespace
}  // namespace MatchContextTests
