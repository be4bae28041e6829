/*
 * Reads shipped config nodes and settings assets into their record types and checks that nothing
 * in the text is lost on the way. The check is a round trip: a record is written back to a
 * property tree and compared with the raw shipped tree, so a key the record does not write back
 * shows up by its path. Node and Asset build loaders that run later, inside the test loop, where
 * the log has just been cleared for that case. Further tests pin down the content itself: tutorial
 * scenarios, their step ids and translations, and the configs held by two provider services
 * between Initialize and Deinitialize.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"
#include "game/GameTestSupport.h"
#include "game/data/camera/CameraConfig.h"
#include "game/data/camera/GameIntroAnimationConfig.h"
#include "game/data/camera/GameplayCameraParametersConfig.h"
#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/config/SettingsAsset.h"
#include "game/data/config/WindowsLoaderConfigProviderService.h"
#include "game/data/gameplay/GameplayGradientsConfig.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/gameplay/ThrowFeedbackConfigs.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "platform/engine/Resources.h"

namespace GameTests {
namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;

// The keys of the shipped text that the record does not map: a misspelt key would otherwise
// leave its field at the default without a word.
void CollectUnmapped(const PropertyTree& shipped, const PropertyTree& mapped, const std::string& path,
                     std::vector<std::string>& unmapped) {
    // A leaf counts as mapped when the record writes the same key back as a leaf or as a subtree.
    // Only the key is compared, so a value that changes in the round trip is not reported here.
    for (const auto& [key, leaf] : shipped.Properties()) {
        // This key is passed over among the leaves of each level, so it may be absent from the
        // written record without being reported.
        if (key == "core_InstanceType") continue;
        if (!mapped.Properties().ContainsKey(key) && !mapped.PropertyTrees().ContainsKey(key))
            unmapped.push_back(path + key);
    }
    // Subtrees found on both sides are walked level by level, and the path grows with them: an
    // unmapped key "b" inside "a" is reported as "a/b". An empty shipped subtree is accepted where
    // the record writes a plain leaf under that key. Any other unmatched subtree is reported once,
    // by its own key, without going into its children.
    for (const auto& [key, tree] : shipped.PropertyTrees()) {
        if (const auto* level = mapped.PropertyTrees().Find(key))
            CollectUnmapped(*tree, **level, path + key + "/", unmapped);
        else if (!(mapped.Properties().ContainsKey(key) && tree->Properties().Count() + tree->PropertyTrees().Count() == 0))
            unmapped.push_back(path + key);
    }
}

// Gets the mapped side by serializing the record again, so a field that is read but not written
// back would be listed as unmapped.
template <typename T>
std::vector<std::string> Unmapped(const std::shared_ptr<PropertyTree>& shipped, const T& record) {
    std::vector<std::string> unmapped;
    // A null shipped tree gives an empty list, the same result as a full match. That is why Node
    // checks for the missing member itself.
    if (shipped) CollectUnmapped(*shipped, *Json::SerializeToPropertyTree(record), "", unmapped);
    return unmapped;
}

// Supplies the deferred loaders for the table of shipped content. GoogleTest makes a new fixture
// object for each test, but the cases of one table share that object and its log.
class ShippedContentTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the registration is in place before any
    // record is read.
    static void SetUpTestSuite() { RegisterTypes(); }

    // Reads the node from the shipped tree; the unmapped keys of its member.
    template <typename T>
    static std::function<std::vector<std::string>()> Node() {
        // Returns a function instead of a result, so the read happens when the test calls it,
        // under that case's trace and after the log was cleared. Reading here directly would load
        // the nodes while the case table is being built.
        return [] {
            const auto config = ShippedConfig();
            const auto member = config->GetPropertyTree(T::ConfigKey);
            // An EXPECT and not an ASSERT, because ASSERT macros return without a value and this
            // lambda has to return a vector.
            EXPECT_NE(member, nullptr) << T::ConfigKey << " is not in the shipped tree";
            return Unmapped(member, *Game::ReadConfigNode<T>(config));
        };
    }
    // Loads the asset; the unmapped keys of its text.
    template <typename T>
    static std::function<std::vector<std::string>()> Asset(std::string path) {
        // The path is captured by value because the lambda outlives the parameter; a reference
        // would dangle by the time the test calls it. The asset is read twice, once as a typed
        // record and once as the raw tree it is compared with.
        return [path] {
            const auto record = Game::SettingsAsset::Load<T>(path);
            return Unmapped(Game::SettingsAsset::ReadTree(path), *record);
        };
    }

    TestSupport::LogCapture log;
};

// Each case must pass three checks: no unmapped key, no error in the log, and no message about
// defaulted values. A new shipped node or asset is covered by adding a line to the table.
TEST_F(ShippedContentTest, EveryShippedNodeAndAssetLoadsWholeAndWithoutAnError) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> load;
    };
    const Case cases[] = {
        {"TutorialConfig", Node<Game::TutorialConfig>()},
        {"CameraConfig", Node<Game::CameraConfig>()},
        {"CameraShakeConfig", Node<Game::CameraShakeConfig>()},
        {"windowsLoaderConfig", Node<Game::WindowsLoaderConfig>()},
        {"gameplayTrajectory", Node<Game::GameplayTrajectoryConfig>()},
        {"forceMeterParametersConfig", Node<Game::ForceMeterParametersConfig>()},
        {"ScoreAnnouncerConfig", Node<Game::ScoreAnnouncerConfig>()},
        {"Settings/Gameplay Camera Parameters Config",
         Asset<Game::GameplayCameraParametersConfig>("Settings/Gameplay Camera Parameters Config")},
        {"Settings/Skillshot Camera Parameters Config",
         Asset<Game::GameplayCameraParametersConfig>("Settings/Skillshot Camera Parameters Config")},
        {"Settings/Gameplay Gradients Config", Asset<Game::GameplayGradientsConfig>("Settings/Gameplay Gradients Config")},
        {"Settings/GameIntroAnimationConfig", Asset<Game::GameIntroAnimationConfig>("Settings/GameIntroAnimationConfig")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before load(), otherwise messages of an earlier case would be counted
        // against this one.
        log.Clear();
        // Comparing with an empty vector, instead of asking for empty(), makes a failure print the
        // paths of the unmapped keys.
        EXPECT_EQ(c.load(), std::vector<std::string>{});
        EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(log.Count("Defaulting values"), 0);
    }
}

TEST_F(ShippedContentTest, TheShippedTutorialHasItsThreeScenarios) {
    const auto tutorial = Game::ReadConfigNode<Game::TutorialConfig>(ShippedConfig());
    // The exact count together with the three lookups below leaves no room for an extra or a
    // renamed scenario.
    ASSERT_EQ(tutorial->tutorialScenarios.Count(), 3u);
    EXPECT_NE(tutorial->tutorialScenarios.Find("Pitcher"), nullptr);
    EXPECT_NE(tutorial->tutorialScenarios.Find("Accuracy"), nullptr);
    EXPECT_NE(tutorial->tutorialScenarios.Find("Menu"), nullptr);
    // The two game scenarios get the same checks; the menu scenario is checked on its own below,
    // and only for having steps.
    for (const auto& scenario : {tutorial->pitcherScenario, tutorial->accuracyScenario}) {
        EXPECT_TRUE(scenario->IsGameScenario());
        EXPECT_FALSE(scenario->Steps.empty());
    }
    EXPECT_FALSE(tutorial->menuBaseScenario->Steps.empty());
    // The forced tutorial throws are three-point paths, like every aiming path.
    for (const auto* path : {&tutorial->HeavyPos, &tutorial->FastPos, &tutorial->AccuracyPos})
        EXPECT_EQ(path->size(), 3u);
}

// The match acts on these step ids; a step it does not act on needs a continue button, or it
// never ends. Both game scenarios end the tutorial, each in its own match, and every step's
// messages are translated in every language.
TEST_F(ShippedContentTest, TheShippedGameTutorialsNameTheStepsTheMatchPlays) {
    const auto tutorial = Game::ReadConfigNode<Game::TutorialConfig>(ShippedConfig());
    // What one scenario must contain. The checkpoints and continued lists name steps that also
    // stand in ids, in the order the scenario plays them.
    struct Expected {
        std::shared_ptr<Game::GameTutorialScenarioData> scenario;
        std::vector<std::string> ids;
        std::vector<std::string> checkpoints;
        std::vector<std::string> continued;
    };
    const Expected scenarios[] = {
        {tutorial->pitcherScenario,
         {"PitcherWelcome", "PitcherChooseHeavy", "WaitingForBallRoll", "PitcherPosition", "PitcherPull",
          "PitcherChooseFast", "PitcherRotation", "PitcherArc", "PitcherSplit", "PitcherWaitForPoints",
          "PitcherCompleted"},
         {"PitcherChooseHeavy", "PitcherChooseFast", "PitcherWaitForPoints"},
         {"PitcherWelcome", "PitcherSplit"}},
        // The demonstration's step starts the possession when the intro ends and is ended by the
        // demonstration itself, so it has no continue button.
        {tutorial->accuracyScenario,
         {"PitcherSplit", "PitcherChooseAccuracy", "PitcherRotationAccuracy", "PitcherPullAccuracy", "PitcherCompleted"},
         {},
         {}},
    };
    const auto languages = ShippedConfig()->GetPropertyTree("localization")->GetPropertyTree("languageTranslationsCollection");
    ASSERT_NE(languages, nullptr);
    // Besides fixing the number of languages, this keeps the translation loop below from passing
    // on an empty collection.
    ASSERT_EQ(languages->PropertyTrees().Count(), 4u);
    for (const auto& e : scenarios) {
        ASSERT_TRUE(e.scenario);
        SCOPED_TRACE(e.scenario->scenarioId);
        EXPECT_TRUE(e.scenario->IsEnabled());
        EXPECT_EQ(e.scenario->NextTutorialId, "");
        std::vector<std::string> ids, checkpoints, continued;
        for (const auto& step : e.scenario->Steps) {
            ids.push_back(step.ID);
            if (step.IsCheckpoint) checkpoints.push_back(step.ID);
            if (step.ContinueButton) continued.push_back(step.ID);
            EXPECT_TRUE(step.IsEnabled) << step.ID;
            // The second message is optional, so an empty key is skipped here. The first message
            // is required, which the check after this loop enforces.
            for (const auto& key : {step.MessageLocaleKey, step.SecondMessageLocaleKey}) {
                if (key.empty()) continue;
                for (const auto& [language, table] : languages->PropertyTrees())
                    EXPECT_TRUE(table->Properties().ContainsKey(key)) << key << " in " << language;
            }
            EXPECT_FALSE(step.MessageLocaleKey.empty()) << step.ID;
        }
        // Whole vectors are compared, so a step that is added, dropped or moved fails, and so does
        // a checkpoint or continue button on the wrong step.
        EXPECT_EQ(ids, e.ids);
        EXPECT_EQ(checkpoints, e.checkpoints);
        EXPECT_EQ(continued, e.continued);
    }
    // Kept as shipped.
    EXPECT_EQ(tutorial->TutorialPointsToAchieve, 30);
    EXPECT_EQ(tutorial->ForceTutorialGaugeTimerAfterAttempts, 3);
    EXPECT_FLOAT_EQ(tutorial->TutorialStopTimeThreshold, 0.75F);
    EXPECT_FLOAT_EQ(tutorial->MinimumTutorialPowerFactor, 0.99F);
}

// Follows the config of both providers through their life: it can be read after Initialize and is
// null again after Deinitialize.
TEST_F(ShippedContentTest, TheProvidersHoldTheirShippedNodesWhileInitialized) {
    const auto config = ShippedConfig();
    Game::CameraShakeConfigProviderService shakes({config});
    Game::WindowsLoaderConfigProviderService windows({config});
    EXPECT_EQ(shakes.Config(), nullptr);

    shakes.Initialize();
    windows.Initialize();
    // Stops the test on null, since the loop below dereferences the config.
    ASSERT_NE(shakes.Config(), nullptr);
    // Both shakes must be found for each of the three ball types; the hit shake is looked up with
    // 0.5 as its second argument.
    for (const auto type : {Game::BowlingBallType::HEAVY, Game::BowlingBallType::ACCURACY, Game::BowlingBallType::FAST}) {
        EXPECT_TRUE(shakes.Config()->GetBallRollingShakeData(type).has_value());
        EXPECT_TRUE(shakes.Config()->GetBallHitShakeData(type, 0.5F).has_value());
    }
    ASSERT_NE(windows.Config(), nullptr);
    std::vector<std::string> transitions;
    // Names are gathered in shipped order, so the comparison below also fails when records are
    // swapped or repeated.
    for (const auto& record : windows.Config()->WindowsLoaderData) transitions.push_back(record.TransitionName);
    EXPECT_EQ(transitions, (std::vector<std::string>{"initialLoading", "gameplayStartLoading", "gameplayEndLoading"}));

    shakes.Deinitialize();
    windows.Deinitialize();
    EXPECT_EQ(shakes.Config(), nullptr);
    EXPECT_EQ(windows.Config(), nullptr);
}

}  // namespace
}  // namespace GameTests
