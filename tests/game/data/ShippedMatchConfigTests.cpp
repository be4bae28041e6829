/*
 * Checks that the shipped match settings agree with each other: modes, stakes, round rules, arenas
 * and pin layouts refer to one another by name, id or type, and those references must lead to an
 * entry. The fixture loads the records anew for each test, four nodes from one shipped config and
 * the generic layouts from their own asset. The tests then follow the references from stake to
 * arena and round, from arena to layout, and from round to generic layout. Others fix exact
 * values, such as the shape of a standard match and the place of each pin in the default rack. One
 * test reseeds the engine's random generator, which is shared state, so the fixture puts the
 * default seed back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/arenas/GenericPinsLayoutConfig.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/config/SettingsAsset.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace GameTests {
namespace {

using Game::GameModeNames;

// Holds the loaded records as members, so a test can check one against another without loading
// anything itself.
class ShippedMatchConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }
    void SetUp() override {
        // The config has to be loaded first, since the four nodes below are read from it. The
        // generic layouts come from an asset path and do not depend on it.
        config = ShippedConfig();
        modes = Game::ReadConfigNode<Game::GameModesConfig>(config);
        rounds = Game::ReadConfigNode<Game::GameplayRoundRulesConfig>(config);
        arenas = Game::ReadConfigNode<Game::ArenasConfig>(config);
        layouts = Game::ReadConfigNode<Game::PinsLayoutConfig>(config);
        generic = Game::SettingsAsset::Load<Game::GenericPinsLayoutConfig>(Game::GenericPinsLayoutConfig::AssetPath);
    }
    // The random state outlives the fixture, so a seed left by one test would reach whichever test
    // runs next.
    void TearDown() override { Engine::Random::InitState(Engine::Random::DefaultSeed); }

    std::vector<std::string> ArenaIds() const {
        std::vector<std::string> ids;
        for (const auto& arena : arenas->Arenas) ids.push_back(arena.ArenaId);
        return ids;
    }

    // Being a member, the capture exists before SetUp runs, so errors logged while the records
    // load are seen by the tests that check the log.
    TestSupport::LogCapture log;
    std::shared_ptr<Halvoran::Config::Config> config;
    std::shared_ptr<Game::GameModesConfig> modes;
    std::shared_ptr<Game::GameplayRoundRulesConfig> rounds;
    std::shared_ptr<Game::ArenasConfig> arenas;
    std::shared_ptr<Game::PinsLayoutConfig> layouts;
    std::shared_ptr<Game::GenericPinsLayoutConfig> generic;
};

// Follows each reference from a mode down to its round configurations. Six entries, together with
// a successful lookup for each of the six enum values, leave no room for a mode configured twice.
TEST_F(ShippedMatchConfigTest, EveryModeIsConfiguredOnceWithStakesOnKnownArenasAndKnownRounds) {
    ASSERT_EQ(modes->modes.size(), 6u);
    const auto ids = ArenaIds();
    // Walks the enum by its numeric values 0 to 5; a new mode needs both this bound and the size
    // check above to be raised.
    for (int value = 0; value <= 5; ++value) {
        const auto name = static_cast<GameModeNames>(value);
        SCOPED_TRACE(Game::GameModeNamesName(name));
        const auto* mode = modes->GetGameMode(name);
        ASSERT_NE(mode, nullptr);
        ASSERT_FALSE(mode->Stakes.empty());
        for (const auto& stake : mode->Stakes) {
            ASSERT_FALSE(stake.AvailableArenas.empty());
            for (const auto& id : stake.GetAvailableArenaIds())
                EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
            ASSERT_FALSE(stake.RoundRulesDataNameList.empty());
            for (const auto& roundName : stake.RoundRulesDataNameList) {
                const auto* round = rounds->GetRoundRulesData(roundName);
                // A round name leads to its rules, and the rules name a base and a scoring
                // configuration. This step is an ASSERT because the next two checks dereference
                // the rules.
                ASSERT_NE(round, nullptr) << roundName;
                EXPECT_NE(rounds->GetRoundBaseConfigurationData(round->BaseRoundConfigurationName), nullptr) << roundName;
                EXPECT_NE(rounds->GetRoundScoringConfigurationData(round->ScoringRoundConfigurationName), nullptr)
                    << roundName;
            }
        }
    }

    // Stake i of the standard mode is venue i: one stake per arena, in arena order.
    const auto* standard = modes->GetGameMode(GameModeNames::Standard);
    // Equal sizes are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(standard->Stakes.size(), arenas->Arenas.size());
    for (std::size_t i = 0; i < standard->Stakes.size(); ++i)
        EXPECT_EQ(standard->Stakes[i].AvailableArenas.at(0).ArenaId, arenas->Arenas[i].ArenaId);
    EXPECT_EQ(modes->GetGameMode(GameModeNames::Tutorial)->Stakes.at(0).AvailableArenas.size(), 2u);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

// Turns the round list of each stake into short text, so that count, order and turns are compared
// in one go.
TEST_F(ShippedMatchConfigTest, AStandardMatchIsThreeRoundsOfTwoTurnsAndATieBreaker) {
    for (const auto& stake : modes->GetGameMode(GameModeNames::Standard)->Stakes) {
        std::vector<std::string> shape;
        for (const auto& name : stake.RoundRulesDataNameList) {
            const auto* base = rounds->GetRoundBaseConfigurationData(rounds->GetRoundRulesData(name)->BaseRoundConfigurationName);
            // A normal round is represented by its turn count and a tie breaker by its name, so
            // three rounds of two turns and the closing round read 2, 2, 2, StandardTieBreaker.
            shape.push_back(base->IsTieBreaker ? name : std::to_string(base->TurnsCount));
        }
        EXPECT_EQ(shape, (std::vector<std::string>{"2", "2", "2", "StandardTieBreaker"}));
    }
}

TEST_F(ShippedMatchConfigTest, ArenasAreNamedByTheirScenesAndOnlyTheLastComesFromABundle) {
    ASSERT_EQ(arenas->Arenas.size(), 3u);
    for (std::size_t i = 0; i < arenas->Arenas.size(); ++i) {
        const auto& arena = arenas->Arenas[i];
        SCOPED_TRACE(arena.ArenaId);
        // Arena numbers start at 0 and equal the position in the list, so reordering the arenas
        // means renumbering them.
        EXPECT_EQ(arena.ArenaNo, static_cast<std::int32_t>(i));
        // The first arena's lane is built in; the others keep their scenes under their ids.
        EXPECT_EQ(arena.SceneName, i == 0 ? std::string("Arena_0") : arena.ArenaId);
        // With three arenas, i + 1 equals the size only for i = 2, so the flag must be false for
        // the first two and true for the third.
        EXPECT_EQ(arena.IsArenaFromBundle, i + 1 == arenas->Arenas.size());
        EXPECT_FLOAT_EQ(arena.BorderDistance, 0.5F);
        EXPECT_FLOAT_EQ(arena.BorderDistanceClamp, 0.6F);
        EXPECT_EQ(arena.BallPositionMinMaxX, glm::vec2(-0.4F, 0.4F));
        EXPECT_EQ(arena.SelectedBallPosition, glm::vec3(0.0F, 0.108F, 0.4F));
        ASSERT_EQ(arena.ChooseBallPositions.size(), 3u);
        for (const auto& spot : arena.ChooseBallPositions) EXPECT_FLOAT_EQ(spot.z, 1.0F);
        // The camera positions are only required to differ from the origin; their exact values may
        // be tuned without touching this test.
        EXPECT_NE(arena.CamPosition, glm::vec3(0.0F));
        EXPECT_NE(arena.CamThrowPosition, glm::vec3(0.0F));
        // Every layout an arena can play is a configured fixed layout.
        ASSERT_FALSE(arena.pinsLayouts.empty());
        for (const auto& weighted : arena.pinsLayouts) {
            const bool known = std::any_of(layouts->pins.begin(), layouts->pins.end(),
                                           [&](const Game::PinsLayout& layout) { return layout.type == weighted.type; });
            EXPECT_TRUE(known) << Game::LayoutTypeName(weighted.type);
        }
    }
}

// Rebuilds the triangle by formula and compares it pin by pin, then checks that no layout type is
// listed twice and that each layout has ten pins.
TEST_F(ShippedMatchConfigTest, TheDefaultRackStandsTenPinsInPinNumberOrderWithColumnGroups) {
    ASSERT_FALSE(layouts->pins.empty());
    const auto& rack = layouts->pins.front();
    EXPECT_EQ(rack.type, Game::LayoutType::Default);
    ASSERT_EQ(rack.pins.size(), 10u);
    EXPECT_EQ(rack.pins[0].position, glm::vec3(0.0F, 0.0F, 18.0F));
    // Pin n of row r (from 1): rows 0.264 apart down the lane, pins 0.3048 apart across it.
    std::size_t index = 0;
    // The index runs on across the rows of 1, 2, 3 and 4 pins and so reaches 10 in total. For row
    // 2, k = 1 it is 4, which is pin 5.
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k <= row; ++k, ++index) {
            SCOPED_TRACE(index + 1);
            const auto& pin = rack.pins[index];
            EXPECT_NEAR(pin.position.z, 18.0F + 0.264F * static_cast<float>(row), 1e-4F);
            EXPECT_NEAR(pin.position.x, 0.3048F * (static_cast<float>(k) - static_cast<float>(row) * 0.5F), 1e-4F);
            // The group follows the sideways position, so pins in line down the lane share one.
            // Pin 1 (row 0, k 0) gives 3 - 0 + 0 = 3, and pin 5 (row 2, k 1) gives 3 - 2 + 2 = 3,
            // both at x = 0. The back row gives 0, 2, 4 and 6.
            EXPECT_EQ(pin.groupID, 3 - row + 2 * k);
            EXPECT_FALSE(pin.specialPin);
        }
    }
    std::set<Game::LayoutType> types;
    for (const auto& layout : layouts->pins) {
        // insert reports false in second when the type is already in the set, which is how a
        // duplicate layout is caught.
        EXPECT_TRUE(types.insert(layout.type).second) << Game::LayoutTypeName(layout.type);
        EXPECT_EQ(layout.pins.size(), 10u) << Game::LayoutTypeName(layout.type);
    }
}

TEST_F(ShippedMatchConfigTest, GenericLayoutsNameKnownPresetsAndStayOnTheLane) {
    ASSERT_GE(generic->genericPins.size(), 2u);
    for (const auto& layout : generic->genericPins) {
        SCOPED_TRACE(layout.name);
        // Each layout is generated under eight fixed seeds, which tries several random outcomes
        // while a failure can still be repeated.
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            Engine::Random::InitState(seed);
            // The bounds passed in are the ones checked below: z from 0 to 18 and x from -0.5 to
            // 0.5, ends included.
            const auto pins = generic->GetGenericPinsLayout(layout.name, {0.0F, 18.0F}, {-0.5F, 0.5F}, true);
            EXPECT_FALSE(pins.empty());
            for (const auto& pin : pins) {
                EXPECT_LE(std::abs(pin.position.x), 0.5F);
                EXPECT_GE(pin.position.z, 0.0F);
                EXPECT_LE(pin.position.z, 18.0F);
            }
        }
    }
    // Every generic layout a round asks for by name is in the asset.
    for (const auto& base : rounds->roundBaseConfigurationDatas) {
        // An empty name means the round forces no generic layout, so there is nothing to look up.
        if (base.ForcedGenericLayoutName.empty()) continue;
        const bool known = std::any_of(generic->genericPins.begin(), generic->genericPins.end(),
                                       [&](const Game::GenericPinsLayout& layout) { return layout.name == base.ForcedGenericLayoutName; });
        EXPECT_TRUE(known) << base.ForcedGenericLayoutName;
    }
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

}  // namespace
}  // namespace GameTests
