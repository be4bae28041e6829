/*
 * Checks how game modes, stakes and round rules are read from JSON nodes, looked up by name and
 * served by the provider service. The reading step turns key and value lists into dictionaries,
 * and a later patch of the tree has to rebuild them on the same live object. Look-ups return a
 * pointer to the first matching entry, or null. The provider resolves a round to its base
 * configuration by name in order to count ordinary and tie-breaker rounds, and after
 * deinitialization it gives up the modes but still answers for the round rules.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"

namespace GameTests {
namespace {

using Game::GameModeNames;

class GameModesConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }
    TestSupport::LogCapture log;
};

// Flattens a dictionary to "key=value" texts in its own order, so a single comparison covers keys,
// values and order.
std::vector<std::string> Keys(const Halvoran::OrderedMap<std::string, std::string>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key + "=" + value);
    return keys;
}

TEST_F(GameModesConfigTest, ReadingTheNodeBuildsTheDictionariesAndKeepsTheFirstOfARepeatedStakeKey) {
    // The repeated GameModeName 1 carries a different wait time, 9 against 1, which tells the two
    // entries apart. The entry with 5 has nothing but its name, so what is read from it later can
    // only be defaults.
    const auto config = ConfigFromJson(R"({"GameModesConfig": {"GameVersion": "1.2", "modes": [
        {"GameModeName": 1, "BallAnimationWaitTime": 9, "customData": [{"Key": "x", "Value": "1"}, {"Key": "y", "Value": "2"}],
         "Stakes": [{"stakeDatas": [{"Key": "a", "Value": "1"}, {"Key": "a", "Value": "2"}, {"Key": "b", "Value": "3"}],
                     "AvailableArenas": [{"ArenaId": "one"}, {"ArenaId": "two", "Required": true}, {"ArenaId": "three"}]}]},
        {"GameModeName": 1, "BallAnimationWaitTime": 1},
        {"GameModeName": 5}]}})");
    const auto modes = Game::ReadConfigNode<Game::GameModesConfig>(config);
    EXPECT_EQ(modes->GameVersion, "1.2");

    const auto* standard = modes->GetGameMode(GameModeNames::Standard);
    ASSERT_NE(standard, nullptr);
    // Two entries of one name: the first is the mode.
    EXPECT_FLOAT_EQ(standard->BallAnimationWaitTime, 9.0F);
    EXPECT_EQ(Keys(standard->GameModesDatas), (std::vector<std::string>{"x=1", "y=2"}));
    const auto& stake = standard->Stakes.at(0);
    // Of a=1, a=2 and b=3 the second entry is dropped, and b is still added, so a repeated key
    // does not end the reading of the list.
    EXPECT_EQ(Keys(stake.StakeDatas), (std::vector<std::string>{"a=1", "b=3"}));
    // The whole list of errors is compared, so the repeated stake key is reported exactly once and
    // the repeated mode name not at all.
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              std::vector<std::string>{"[GameModeStake] Already contains key a"});
    EXPECT_EQ(stake.GetAvailableArenaIds(), (std::vector<std::string>{"one", "two", "three"}));
    // Arena "two" alone sets Required. The other two leave the key out and count as optional,
    // though they remain available.
    EXPECT_EQ(stake.GetRequiredArenas(), std::vector<std::string>{"two"});

    // Keys the node leaves out keep the record's defaults.
    const auto* tutorial = modes->GetGameMode(GameModeNames::Tutorial);
    // The node stores modes as numbers, and 5 is found here as Tutorial. Renumbering the
    // enumerators would change the meaning of existing configuration.
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FLOAT_EQ(tutorial->ThrowWaitTime, 20.0F);
    EXPECT_FLOAT_EQ(tutorial->BallCrossedFinishLineWaitTime, 6.0F);
    EXPECT_TRUE(tutorial->Enabled);
    EXPECT_EQ(modes->GetGameMode(GameModeNames::Skillshot), nullptr);
}

TEST_F(GameModesConfigTest, AStakeWhoseArenasAreAllOptionalRequiresNone) {
    Game::GameModeStake stake;
    // The stake is filled by hand and never read from a node, so both methods must work from
    // AvailableArenas directly and not from something prepared while reading.
    stake.AvailableArenas = {{"one", false}, {"two", false}};
    EXPECT_TRUE(stake.GetRequiredArenas().empty());
    EXPECT_EQ(stake.GetAvailableArenaIds(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(GameModesConfigTest, APatchOfTheCustomDataReachesTheDictionariesOfTheLiveNode) {
    const auto config = ConfigFromJson(R"({"GameModesConfig": {"modes": [
        {"GameModeName": 0, "customData": [{"Key": "x", "Value": "1"}],
         "Stakes": [{"stakeDatas": [{"Key": "a", "Value": "1"}]}]}]}})");
    const auto modes = Game::ReadConfigNode<Game::GameModesConfig>(config);
    // The node was read before this patch, and the same object must show the change. Because a
    // repeated key keeps its first value, merely adding to the old dictionary would leave x=1;
    // getting x=5 requires it to be rebuilt. The patch leaves out GameModeName, yet the entry is
    // still found as Practice afterwards.
    config->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(R"({"GameModesConfig": {"modes": [
        {"customData": [{"Key": "x", "Value": "5"}, {"Key": "z", "Value": "6"}],
         "Stakes": [{"stakeDatas": [{"Key": "a", "Value": "7"}]}]}]}})"));

    const auto* practice = modes->GetGameMode(GameModeNames::Practice);
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(Keys(practice->GameModesDatas), (std::vector<std::string>{"x=5", "z=6"}));
    EXPECT_EQ(Keys(practice->Stakes.at(0).StakeDatas), std::vector<std::string>{"a=7"});
}

// Two entries are deliberate traps: a second "Round" that points to another base, and "Lost",
// whose base "Nowhere" appears in no configuration list. Both tie-breaker and ordinary rounds
// share the scoring entry "Score".
const char* RoundRulesNodes = R"({
    "GameModesConfig": {"GameVersion": "2.0", "modes": [{"GameModeName": 1}]},
    "RoundRulesConfig": {
        "roundRulesList": [
            {"Name": "Round", "BaseRoundConfigurationName": "Base", "ScoringRoundConfigurationName": "Score"},
            {"Name": "Tie", "BaseRoundConfigurationName": "TieBase", "ScoringRoundConfigurationName": "Score"},
            {"Name": "Round", "BaseRoundConfigurationName": "Other"},
            {"Name": "Lost", "BaseRoundConfigurationName": "Nowhere"}],
        "roundBaseConfigurationDatas": [
            {"Name": "Base", "TurnsCount": 2},
            {"Name": "TieBase", "IsTieBreaker": true, "TurnsCount": 1, "ForcedGenericLayoutName": "Slalom"}],
        "roundScoringConfigurationDatas": [{"Name": "Score", "PointsForRemainingTime": 1}]}})";

TEST_F(GameModesConfigTest, RoundLookUpsTakeTheFirstEntryOfTheExactName) {
    const auto rules = Game::ReadConfigNode<Game::GameplayRoundRulesConfig>(ConfigFromJson(RoundRulesNodes));
    const auto* round = rules->GetRoundRulesData("Round");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->BaseRoundConfigurationName, "Base");
    // These names miss by case, by a trailing space, or because they belong to another list, so
    // neither trimming nor case folding may be added to the look-up.
    for (const char* missing : {"round", "Round ", "", "Base"}) EXPECT_EQ(rules->GetRoundRulesData(missing), nullptr) << missing;

    const auto* tie = rules->GetRoundBaseConfigurationData("TieBase");
    ASSERT_NE(tie, nullptr);
    EXPECT_TRUE(tie->IsTieBreaker);
    EXPECT_EQ(tie->ForcedGenericLayoutName, "Slalom");
    // Keys left out keep the record's defaults.
    EXPECT_FLOAT_EQ(tie->ThrowWaitTime, 30.0F);
    EXPECT_TRUE(tie->AdditionalThrowsInLastRound);
    EXPECT_FALSE(tie->RandomGenericLayout);
    const auto* score = rules->GetRoundScoringConfigurationData("Score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->PointsForOnePin, 1);
    EXPECT_EQ(score->PointsForSpecialPin, 10);
    // Only this value comes from the node. The 1 and 10 points checked above are defaults of the
    // record.
    EXPECT_EQ(score->PointsForRemainingTime, 1);
    // "Base" exists among the base configurations, so finding nothing here shows that the lists
    // are searched separately.
    EXPECT_EQ(rules->GetRoundScoringConfigurationData("Base"), nullptr);
}

TEST_F(GameModesConfigTest, ProviderCountsBaseAndTieBreakerRoundsAndKeepsTheRoundRulesWhenDeinitialized) {
    Game::GameModesConfigProviderService provider({.config = ConfigFromJson(RoundRulesNodes)});
    provider.Initialize();
    EXPECT_EQ(provider.GameVersion(), "2.0");
    ASSERT_NE(provider.GetGameMode(GameModeNames::Standard), nullptr);

    const auto& config = *provider.GameRoundRulesConfig();
    // The rounds are taken by index, passing over the repeated "Round" at index 2. They are
    // copies, so the cases below can combine them freely without touching the provider's list.
    const auto round = config.roundRulesList[0];
    const auto tie = config.roundRulesList[1];
    const auto lost = config.roundRulesList[3];
    struct Case {
        const char* name;
        std::vector<Game::RoundRulesData> rounds;
        std::size_t base;
        std::size_t tieBreakers;
    };
    for (const auto& c : std::vector<Case>{{"three rounds and a tie-breaker", {round, round, round, tie}, 3, 1},
                                           {"none", {}, 0, 0},
                                           // Rounds whose base rules are missing are neither.
                                           {"unknown base rules", {lost, round, lost}, 1, 0}}) {
        SCOPED_TRACE(c.name);
        // The two counts need not add up to the number of rounds. For lost, round, lost only
        // "Round" reaches a base configuration, which gives 1 base round and 0 tie-breakers out of
        // three.
        EXPECT_EQ(provider.GetGameModeBaseRoundCount(c.rounds), c.base);
        EXPECT_EQ(provider.GetGameModeTieBreakerRoundCount(c.rounds), c.tieBreakers);
    }

    // From here a mode look-up must answer null instead of failing, and the version goes back to
    // its empty state.
    provider.Deinitialize();
    EXPECT_EQ(provider.GetGameMode(GameModeNames::Standard), nullptr);
    EXPECT_EQ(provider.GameVersion(), "");
    ASSERT_NE(provider.GetRoundRulesData("Tie"), nullptr);
    EXPECT_EQ(provider.GetRoundBaseConfigurationData("Base")->TurnsCount, 2);
    EXPECT_NE(provider.GetRoundScoringConfigurationData("Score"), nullptr);
}

}  // namespace
}  // namespace GameTests
