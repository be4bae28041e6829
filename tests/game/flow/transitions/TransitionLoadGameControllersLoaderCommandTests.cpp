#include "game/flow/transitions/TransitionLoadGameControllersLoaderCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/flow/ShippedProjectTest.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/simulation/characters/GameCharacterController.h"
#include "game/simulation/factories/FactoryTestSupport.h"
#include "game/simulation/pins/UfoCollectorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "ui/utils/RelativeFollower2D.h"

namespace FlowTests {
namespace {

using Game::LayoutType;
using Game::TransitionLoadGameControllersLoaderCommand;

// A match about to be loaded: the project's container and bus, the first arena as the loaded
// background, the shipped gameplay configuration and equipment, and two players without
// inventories (they play starter sets), as the start recipe leaves them before this step.
class MatchObjectsTest : public ShippedProjectTest {
protected:
    void SetUp() override {
        ShippedProjectTest::SetUp();
        // Subscribed before a step exists, so no spawn event fired during loading is missed.
        spawns = bus->Subscribe<Game::PropsBallsSpawnEvent>(
            {this, "test"}, [this](const std::shared_ptr<Game::PropsBallsSpawnEvent>& e) { spawned.push_back(e); });
        arena = std::make_shared<Game::LoadedArenaDataHolder>();
        arena->Data = Game::ReadConfigNode<Game::ArenasConfig>(config)->Arenas.at(0);
        start = std::make_shared<Game::GameplayPlayersStartData>();
        contexts = std::make_shared<Game::GameplayContextsHolder>();
        // This context is the key that keeps the match's objects apart from the global ones. The
        // lookups below pass it, and a lookup without it must not find them.
        contexts->GameContext = Dalvo::DIContext(this);
        container->Register(arena);
        container->Register(start);
        container->Register(contexts);
    }
    void TearDown() override {
        // The step was given raw pointers to the container and the bus, so it is destroyed before
        // the base takes those down. The subscription is dropped as well, because its callback
        // writes into this fixture.
        step.reset();
        spawns.Reset();
        ShippedProjectTest::TearDown();
    }

    // Each call replaces the previous step, so a reference returned earlier is no longer valid
    // after the next call.
    TransitionLoadGameControllersLoaderCommand& Step(TransitionLoadGameControllersLoaderCommand::Options options = {}) {
        step = std::make_unique<TransitionLoadGameControllersLoaderCommand>(container.Get(), bus.Get(),
                                                                           std::move(options));
        return *step;
    }
    // Performs the step and runs frames until it is ready, at most a few dozen.
    bool RunToReady(TransitionLoadGameControllersLoaderCommand& loading) {
        loading.PerformStep();
        // A step that waits for good leaves the loop after 40 frames and gives false, which the
        // test of a missing template relies on.
        for (int frame = 0; frame < 40 && !loading.IsReady(); ++frame) Engine::PlayerLoop::RunFrame();
        return loading.IsReady();
    }
    // The match's registered objects (components), in registration order.
    std::vector<std::type_index> Registered() const {
        std::vector<std::type_index> types;
        // The objects are asked for by their common base, and typeid on the dereferenced object
        // gives the actual class, so the order can be compared type by type.
        for (const auto& object : container->GetReferences<Engine::Component>(contexts->GameContext))
            types.emplace_back(typeid(*object));
        return types;
    }
    // Looks in the match context alone, so a null result also covers an object that was registered
    // globally by mistake.
    template <typename T>
    std::shared_ptr<T> InMatch() const {
        return container->GetReference<T>(contexts->GameContext);
    }
    // What the step and the loaders said went wrong (the equipment's inventory, which has no
    // backend here, says more).
    std::vector<std::string> LoadErrors() const {
        std::vector<std::string> errors;
        // Keeps the lines that mention "Loader" or "template" and drops the rest, so the
        // inventory's expected complaints do not fail a test.
        for (const auto& line : log.Messages(Engine::LogType::Error))
            if (line.find("Loader") != std::string::npos || line.find("template") != std::string::npos)
                errors.push_back(line);
        return errors;
    }
    // Replaces the arena's whole list of layouts, so a test's chances are not mixed with the
    // shipped ones.
    void SetLayouts(std::vector<Game::PinsLayoutData> layouts) { arena->Data.pinsLayouts = std::move(layouts); }

    std::shared_ptr<Game::LoadedArenaDataHolder> arena;
    std::shared_ptr<Game::GameplayPlayersStartData> start;
    std::shared_ptr<Game::GameplayContextsHolder> contexts;
    std::unique_ptr<TransitionLoadGameControllersLoaderCommand> step;
    std::vector<std::shared_ptr<Game::PropsBallsSpawnEvent>> spawned;
    Halvoran::ScopedSubscription spawns;
};

TEST_F(MatchObjectsTest, RegistersTheNineObjectsInTheirOrderOnlyOnceTheLastIsBuilt) {
    // Answers a template request when the test says so, which lets the test hold one back and look
    // at the step in between.
    auto source = std::make_shared<FactoryTests::ScriptedTemplateSource>();
    auto& loading = Step({.templates = source, .random = {}});
    loading.PerformStep();
    // Everything but the effects arrives, over as many frames as the factories take.
    const std::string held = configs->GameplayParameters()->EffectsController;
    // The pending requests are read again in each round, because an answered template can lead to
    // further requests in a later frame. The effects path is skipped every time.
    for (int round = 0; round < 10; ++round) {
        for (const auto& path : source->Pending())
            if (path != held) source->Answer(path);
        Engine::PlayerLoop::RunFrame();
    }
    EXPECT_FALSE(loading.IsReady());
    EXPECT_TRUE(Registered().empty()) << "the match context never holds a partial set";
    // Progress and readiness are separate: progress already stands at 1 while the step still waits
    // for the effects, so progress alone must not be taken as the end.
    EXPECT_FLOAT_EQ(loading.GetProgress(), 1.0F) << "the last template load reported its end";

    // Delivering the held template completes the set within the call; no further frame is run
    // before readiness is asserted.
    ASSERT_TRUE(source->Answer(held));
    ASSERT_TRUE(loading.IsReady());
    EXPECT_FLOAT_EQ(loading.GetProgress(), 1.0F);
    // Fetched by its base class, and the expected order then uses its actual type, so the test
    // does not name the concrete class.
    const auto bowlers = InMatch<Game::CharacterControllerBase>();
    ASSERT_NE(bowlers, nullptr);
    const std::vector<std::type_index> order = {
        typeid(*bowlers),                         typeid(Game::BowlingBallsController),
        typeid(Game::PinsController),             typeid(Game::GameBallTrajectoryController),
        typeid(Game::GameBallInfoController),     typeid(Game::SplineFollowController),
        typeid(Game::GameIntroCameraController),  typeid(Game::UfoCollectorController),
        typeid(Game::GameplayEffectsController)};
    // The order is part of the check: a registration moved before or after another fails here even
    // if all objects are present.
    EXPECT_EQ(Registered(), order);
    EXPECT_NE(InMatch<Game::PinCollectorController>(), nullptr) << "the collector is found under its base";
    EXPECT_NE(InMatch<Halvoran::UI::Utils::RelativeFollowers>(), nullptr);
    EXPECT_EQ(container->GetReference<Game::BowlingBallsController>(), nullptr) << "nothing lands in the global context";
    EXPECT_TRUE(LoadErrors().empty()) << ::testing::PrintToString(LoadErrors());
}

TEST_F(MatchObjectsTest, TheLayoutIsDrawnByTheArenasChancesAndTheTopValueTakesTheLastWeightedEntry) {
    struct Case {
        const char* name;
        std::vector<Game::PinsLayoutData> layouts;
        float value;
        LayoutType expected;
    };
    // With chances 1 and 3 the sum is 4. A draw of 0.2499 gives 0.9996, below Side's 1; 0.25 gives
    // exactly 1, which already belongs to BackSide. A draw of 1.0 gives 4, past every range, and
    // falls to the last entry with a chance above 0: BackSide for 1 and 3, Side for 1 and 0. When
    // the chances add up to 0, the layout is Default.
    const Case cases[] = {
        {"all chances 0", {{LayoutType::Side, 0}, {LayoutType::BackSide, 0}}, 0.7F, LayoutType::Default},
        {"1 : 3 below a quarter", {{LayoutType::Side, 1}, {LayoutType::BackSide, 3}}, 0.2499F, LayoutType::Side},
        {"1 : 3 at a quarter", {{LayoutType::Side, 1}, {LayoutType::BackSide, 3}}, 0.25F, LayoutType::BackSide},
        {"x = sum", {{LayoutType::Side, 1}, {LayoutType::BackSide, 3}}, 1.0F, LayoutType::BackSide},
        {"x = sum skips a trailing 0", {{LayoutType::Side, 1}, {LayoutType::BackSide, 0}}, 1.0F, LayoutType::Side},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLayouts(c.layouts);
        // Heart is not expected by any case, so a step that left the layout unchanged would be
        // noticed.
        configs->currentPinLayout = LayoutType::Heart;
        // The layout is settled inside PerformStep, so no frame has to run before it is read.
        Step({.templates = nullptr, .random = [&c] { return c.value; }}).PerformStep();
        EXPECT_EQ(configs->currentPinLayout, c.expected);
    }
}

TEST_F(MatchObjectsTest, TheForcedLayoutIsPlayedAndStoredWhateverTheChances) {
    // Side is the one layout on offer and a draw of 0 would pick it, so the expected result can
    // come just from the forced setting.
    SetLayouts({{LayoutType::Side, 1}});
    configs->forcePinLayout = true;
    configs->forcedPinLayout = LayoutType::BackSideFlipped;
    Step({.templates = nullptr, .random = [] { return 0.0F; }}).PerformStep();
    EXPECT_EQ(configs->currentPinLayout, LayoutType::BackSideFlipped);
    // Switched off again so the forced layout does not affect later use of the same configuration
    // object.
    configs->forcePinLayout = false;
}

TEST_F(MatchObjectsTest, BallsStandOnTheArenasChoosePositionsOrAllOnTheSelectedOneWithAutoPickup) {
    for (const bool autoPickup : {false, true}) {
        SCOPED_TRACE(autoPickup ? "AutoPickup" : "choose positions");
        // Set before the step is created, so the whole load sees the same value.
        configs->GameplayParameters()->AutoPickup = autoPickup;
        auto& loading = Step();
        ASSERT_TRUE(RunToReady(loading));
        const auto& balls = InMatch<Game::BowlingBallsController>()->bowlingBalls;
        ASSERT_EQ(balls.size(), 3u);
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // With automatic pickup all three balls share the selected position; otherwise ball i
            // stands on choose position i, so the arena needs at least three of them.
            const glm::vec3 spot = autoPickup ? arena->Data.SelectedBallPosition : arena->Data.ChooseBallPositions[i];
            const glm::vec3 at = balls[i]->GetTransform().Position();
            // Just x and z are compared, so the height of a ball is left open by this test.
            EXPECT_FLOAT_EQ(at.x, spot.x) << i;
            EXPECT_FLOAT_EQ(at.z, spot.z) << i;
        }
        // Removes the first pass's objects, so the lookup in the second pass cannot return the
        // balls placed under the other setting.
        container->ClearContext(contexts->GameContext);
    }
    configs->GameplayParameters()->AutoPickup = false;
}

TEST_F(MatchObjectsTest, TheStandShowsBothSidesBallsAndASoloMatchHasNoOpponent) {
    for (const bool solo : {false, true}) {
        SCOPED_TRACE(solo ? "solo" : "two players");
        start->IsSolo = solo;
        // Both players get new, empty data in each pass, so what the first load filled in cannot
        // carry over to the second.
        start->playerData = std::make_shared<Game::GameplayPlayerData>();
        start->opponentData = std::make_shared<Game::GameplayPlayerData>();
        // Cleared so that the count below covers the events of this pass alone.
        spawned.clear();
        ASSERT_TRUE(RunToReady(Step()));

        ASSERT_EQ(spawned.size(), 1u);
        // The list for all slots must stay empty: the stand prefers it over the lists of the two
        // sides, which would then not be shown.
        EXPECT_TRUE(spawned[0]->ballsNames.empty());
        ASSERT_EQ(spawned[0]->onlyPlayerBallsNames.size(), 3u);
        EXPECT_EQ(spawned[0]->onlyOpponentBallsNames.size(), solo ? 0u : 3u);
        const auto bowlers = InMatch<Game::CharacterControllerBase>();
        // The character is turned into a bool, so one comparison covers both passes: present with
        // two players, absent in a solo match.
        EXPECT_EQ(static_cast<bool>(bowlers->CharactersProxy()->OpponentCharacter()), !solo);
        for (const auto& ball : InMatch<Game::BowlingBallsController>()->bowlingBalls) {
            EXPECT_FALSE(ball->playerBallId.empty());
            // Each ball keeps one id per side, and the opponent's stays empty when nobody plays
            // against the player.
            EXPECT_EQ(ball->opponentBallId.empty(), solo);
        }
        container->ClearContext(contexts->GameContext);
    }
}

TEST_F(MatchObjectsTest, ACurrentSetMissingFromTheTableOfSetsPlaysAStarterSet) {
    auto inventory = std::make_shared<Halvoran::GameBackend::InventoryUserData>();
    // The equipped name "gone" has no entry in the table, which holds just an empty set called
    // "kept". Neither could supply three balls, so the three expected below must come from a
    // starter set.
    inventory->equippedSet = "gone";
    inventory->equippedSets = std::map<std::string, std::vector<std::string>>{{"kept", {}}};
    start->playerData->inventoryData = inventory;
    start->IsSolo = true;
    ASSERT_TRUE(RunToReady(Step()));
    // Read again from the start data and not from the local `inventory`, because the step may put
    // another inventory object there.
    const auto& played = *start->playerData->inventoryData;
    // Both values are optional, so they are checked before the next line dereferences them.
    ASSERT_TRUE(played.equippedSets && played.equippedSet);
    EXPECT_TRUE(played.equippedSets->contains(*played.equippedSet));
    EXPECT_EQ(spawned.at(0)->onlyPlayerBallsNames.size(), 3u);
}

TEST_F(MatchObjectsTest, AMissingTemplateIsLoggedWithItsPathAndTheStepWaits) {
    // A path that names no template, so exactly one of the match's objects cannot be built.
    configs->GameplayParameters()->BallInfoTemplate = "Game/NoBallInfoHere";
    auto& loading = Step();
    EXPECT_FALSE(RunToReady(loading));
    // The other objects may have loaded, yet none is registered while one is absent, as in the
    // test that holds the effects back.
    EXPECT_TRUE(Registered().empty());
    const auto errors = LoadErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Game/NoBallInfoHere"), std::string::npos) << errors.front();
    // Puts back the default of a freshly constructed configuration, so later loads find a template
    // that exists.
    configs->GameplayParameters()->BallInfoTemplate = Game::GameplayParametersConfig().BallInfoTemplate;
}

// Every template the shipped configuration names for a match makes the controller taken from it.
TEST_F(MatchObjectsTest, EveryConfiguredTemplateOfTheMatchInstantiatesItsController) {
    // Uses the default options, so the templates are loaded the ordinary way and not from a
    // scripted source.
    ASSERT_TRUE(RunToReady(Step()));
    // Nine is the number of types in the expected registration order above; an object added to the
    // match changes both places.
    EXPECT_EQ(Registered().size(), 9u);
    EXPECT_TRUE(LoadErrors().empty()) << ::testing::PrintToString(LoadErrors());
}

}  // namespace
}  // namespace FlowTests
