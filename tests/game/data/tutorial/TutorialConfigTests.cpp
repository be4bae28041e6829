/*
 * Checks the lookups and copies made from the tutorial configuration, and how its scenario index
 * follows the configuration. Equipment lookups go by the listed order, so an earlier entry hides a
 * later one that would fit too. Scenarios are built in code for the copy and step tests, while the
 * index tests read JSON, since the index is built when a node is read or patched. Progress records
 * are checked for their start values and stored key names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/data/tutorial/TutorialProgressData.h"
#include "game/data/tutorial/TutorialScenarioData.h"

namespace GameTests {
namespace {

using Game::TutorialConfig;

class TutorialConfigTest : public ::testing::Test {
protected:
    // Runs once before the tests of the suite; reading a node and writing a record both need the
    // types registered.
    static void SetUpTestSuite() { RegisterTypes(); }

    static Game::ItemData Item(const std::string& id) { return {"heavy_ball", id}; }
    // Keeps the order of the items, so comparing ids checks order and count as well.
    static std::vector<std::string> Ids(const std::vector<Game::ItemData>& items) {
        std::vector<std::string> ids;
        for (const auto& item : items) ids.push_back(item.itemId);
        return ids;
    }

    TestSupport::LogCapture log;
};

TEST_F(TutorialConfigTest, ForcedEquipmentTakesTheFirstEntryOfTheArenaThatFitsTheMatch) {
    TutorialConfig config;
    // An entry gives the items, the match, the arena and whether it holds for all matches. With
    // that flag set the match number is not compared: "always1" has match 0 but serves match 5 on
    // arena 1. On arena 1, match 2 still gets "match2", because that entry is listed earlier.
    config.ForcedAiEqConfig = {
        {{Item("match2")}, 2, 1, false},
        {{Item("always1")}, 0, 1, true},
        {{Item("match2OnArena2")}, 2, 2, false},
        // Never reached on arena 1: the entry for all its matches comes first.
        {{Item("late")}, 5, 1, false},
    };
    struct Case {
        const char* name;
        int arena, match;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"match entry before the all-matches entry", 1, 2, {"match2"}},
        {"all-matches entry for another match", 1, 5, {"always1"}},
        {"other arena, its match", 2, 2, {"match2OnArena2"}},
        {"other arena, another match", 2, 3, {}},
        {"arena without entries", 7, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(config.TryGetForcedAiEq(c.arena, c.match)), c.expected);
    }
}

TEST_F(TutorialConfigTest, BannedEquipmentIsTheFirstEntryOfTheArenaOrEmpty) {
    TutorialConfig config;
    // Arena 0 has two entries; the lists are not merged, so "c" is not returned.
    config.BannedAiEq = {{{"a", "b"}, 0}, {{"c"}, 0}, {{"d"}, 3}};
    EXPECT_EQ(config.TryGetBannedAiEq(0), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(config.TryGetBannedAiEq(3), (std::vector<std::string>{"d"}));
    EXPECT_TRUE(config.TryGetBannedAiEq(1).empty());
    EXPECT_TRUE(TutorialConfig().TryGetBannedAiEq(0).empty());
}

Game::GameTutorialScenarioData GameScenario(const std::vector<bool>& enabled) {
    Game::GameTutorialScenarioData scenario;
    scenario.scenarioId = "Pitcher";
    // The scenario itself is off, which lets the copy test tell a copied flag from one set by the
    // copy.
    scenario.isEnabled = false;
    scenario.WhoPlaysBatter = Game::PlayerType::Opponent;
    scenario.HasManualGameStart = true;
    scenario.NextTutorialId = "Accuracy";
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        Game::GameTutorialStepData step;
        step.ID = "step" + std::to_string(i);
        step.IsEnabled = enabled[i];
        step.MessageLocaleKey = "key" + std::to_string(i);
        scenario.Steps.push_back(step);
    }
    return scenario;
}

TEST_F(TutorialConfigTest, ACopyKeepsTheScenarioAndLeavesOutDisabledStepsWhenAsked) {
    // Step ids stay as they were when a step is dropped: {true, false, true} leaves step0 and
    // step2, not step0 and step1. The last step is step2 in both cases, so its key is "key2"
    // either way.
    const auto original = GameScenario({true, false, true});
    struct Case {
        const char* name;
        bool excludeDisabled;
        std::vector<std::string> steps;
    };
    for (const Case& c : {Case{"without disabled steps", true, {"step0", "step2"}},
                          Case{"with every step", false, {"step0", "step1", "step2"}}}) {
        SCOPED_TRACE(c.name);
        const Game::GameTutorialScenarioData copy(original, c.excludeDisabled);
        std::vector<std::string> ids;
        for (const auto& step : copy.Steps) ids.push_back(step.ID);
        EXPECT_EQ(ids, c.steps);
        EXPECT_EQ(copy.Steps.back().MessageLocaleKey, "key2");
        EXPECT_EQ(copy.ScenarioId(), "Pitcher");
        EXPECT_EQ(copy.WhoPlaysBatter, Game::PlayerType::Opponent);
        EXPECT_TRUE(copy.HasManualGameStart);
        EXPECT_EQ(copy.NextTutorialId, "Accuracy");
        // The copy is what runs, so it is enabled whatever the configured scenario says.
        EXPECT_TRUE(copy.IsEnabled());
    }

    Game::MenuTutorialScenarioData menu;
    menu.scenarioId = "Menu";
    menu.NextTutorialId = "none";
    // The two new steps start enabled, so switching off the first leaves one in the copy.
    menu.Steps.resize(2);
    menu.Steps[0].IsEnabled = false;
    const Game::MenuTutorialScenarioData menuCopy(menu, true);
    EXPECT_EQ(menuCopy.Steps.size(), 1u);
    EXPECT_EQ(menuCopy.NextTutorialId, "none");
    EXPECT_FALSE(menuCopy.IsGameScenario());
}

TEST_F(TutorialConfigTest, StepIdIsTheIndexOfTheFirstStepWithTheId) {
    auto scenario = GameScenario({true, true, true});
    // Two steps now share "step0", at 0 and 2; the lower index wins. -1 stands for no match, which
    // includes an empty id and one written in another case.
    scenario.Steps[2].ID = "step0";
    struct Case {
        const char* id;
        int expected;
    };
    for (const Case c : {Case{"step0", 0}, Case{"step1", 1}, Case{"missing", -1}, Case{"", -1}, Case{"STEP1", -1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(scenario.GetStepId(c.id), c.expected);
    }
}

TEST_F(TutorialConfigTest, AFreshProgressRecordHasNotStarted) {
    const Game::TutorialScenarioProgressData record;
    EXPECT_EQ(record.ScenarioId, "");
    EXPECT_FALSE(record.IsCompleted);
    // -1 lies before the first index, so the next step of a new record is step 0.
    EXPECT_EQ(record.LastScenarioStepId, -1);
    EXPECT_TRUE(Game::TutorialProgressData().scenariosProgress.empty());
}

TEST_F(TutorialConfigTest, TheProgressRecordIsStoredUnderItsFormerKeys) {
    Game::TutorialProgressData progress;
    auto record = std::make_shared<Game::TutorialScenarioProgressData>();
    record->ScenarioId = "Pitcher";
    record->LastScenarioStepId = 4;
    progress.scenariosProgress.push_back(record);
    const auto text = Halvoran::Serialization::Json::Json::SerializeToString(progress);
    // The quotes are part of the search, so a key must match as a whole. IsCompleted is still
    // false here and must be written all the same. A renamed key would leave stored progress
    // unread.
    for (const char* key : {"\"scenariosProgress\"", "\"ScenarioId\"", "\"IsCompleted\"", "\"LastScenarioStepId\""})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST_F(TutorialConfigTest, TheScenarioIndexIsRebuiltAfterReadingAndPatching) {
    // The JSON puts the menu before accuracy, but the index has its own fixed order.
    const auto config = ConfigFromJson(
        R"({"TutorialConfig": {"pitcherScenario": {"scenarioId": "Pitcher", "Steps": [{"ID": "a"}]},
            "menuBaseScenario": {"scenarioId": "Menu"}, "accuracyScenario": {"scenarioId": "Accuracy"}}})");
    const auto node = Game::ReadConfigNode<TutorialConfig>(config);
    ASSERT_EQ(node->tutorialScenarios.Count(), 3u);
    // Pitcher, accuracy, menu: the order in which game scenarios are played.
    EXPECT_EQ(node->tutorialScenarios.KeyAt(0), "Pitcher");
    EXPECT_EQ(node->tutorialScenarios.KeyAt(1), "Accuracy");
    EXPECT_EQ(node->tutorialScenarios.KeyAt(2), "Menu");
    EXPECT_EQ(node->tutorialScenarios.ValueAt(0), node->pitcherScenario);

    // The patch changes the node already held, so its index must be built again: otherwise
    // "Accuracy" would still be found and "Precision" would not.
    config->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"TutorialConfig": {"accuracyScenario": {"scenarioId": "Precision"}}})"));
    ASSERT_EQ(node->tutorialScenarios.Count(), 3u);
    EXPECT_EQ(node->tutorialScenarios.KeyAt(1), "Precision");
    EXPECT_EQ(node->tutorialScenarios.Find("Accuracy"), nullptr);
}

TEST_F(TutorialConfigTest, AScenarioIdUsedTwiceKeepsTheFirstAndIsLogged) {
    const auto config = ConfigFromJson(
        R"({"TutorialConfig": {"pitcherScenario": {"scenarioId": "Same"}, "accuracyScenario": {"scenarioId": "Same"}}})");
    const auto node = Game::ReadConfigNode<TutorialConfig>(config);
    // The absent menu scenario adds no entry, so one entry remains.
    ASSERT_EQ(node->tutorialScenarios.Count(), 1u);
    EXPECT_EQ(node->tutorialScenarios.ValueAt(0), node->pitcherScenario);
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "TutorialConfig: the scenario id 'Same' is used twice; the later scenario is left out."),
              1);
}

}  // namespace
}  // namespace GameTests
