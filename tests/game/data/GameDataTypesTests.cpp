/*
 * Exercises the game's data layer from four sides: configuration nodes read from the shipped or
 * hand-written trees, tutorial records, the analytics user card and the registration of the data
 * services. Node tests go through ReadConfigNode and check both stored values and defaults. The
 * service tests collect their classes with GameDataServiceTypes, read requirements with
 * RequiredNames, and then ask the reflection system to create or order them. Type registration
 * happens once for the suite, and the tests share the registry that ReflectionUtility hands out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/collections/TopologicalSort.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/initialization/ServiceTypeSource.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/services/CoreService.h"
#include "game/GameTestSupport.h"
#include "game/data/services/SaveDataService.h"
#include "game/data/services/UserSaveDataService.h"
#include "platform/devtodev/DevToDevAnalytics.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/config/DataConfigExtension.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/data/tutorial/TutorialProgressData.h"
#include "platform/engine/Resources.h"

namespace GameTests {
namespace {

// GoogleTest builds a new fixture object for each test, so the log capture starts afresh each
// time, while the registration in SetUpTestSuite runs once before the first test.
class GameDataTypesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }
    TestSupport::LogCapture log;
};

TEST_F(GameDataTypesTest, ShippedConfigurationHoldsTheGameNodes) {
    const auto config = ShippedConfig();

    const auto tutorial = Game::ReadConfigNode<Game::TutorialConfig>(config);
    ASSERT_NE(tutorial->pitcherScenario, nullptr);
    EXPECT_FALSE(tutorial->pitcherScenario->Steps.empty());
    std::vector<std::string> ids;
    for (const auto& [id, scenario] : tutorial->tutorialScenarios) {
        ASSERT_NE(scenario, nullptr) << id;
        ids.push_back(id + (scenario->IsGameScenario() ? ":game" : ":menu"));
    }
    // Comparing a vector checks the order of the scenarios as well as their names and kinds, so
    // moving "Menu" ahead of "Pitcher" in the shipped tree fails here.
    EXPECT_EQ(ids, (std::vector<std::string>{"Pitcher:game", "Accuracy:game", "Menu:menu"}));

    const auto modes = Game::ReadConfigNode<Game::GameModesConfig>(config);
    const auto* standard = modes->GetGameMode(Game::GameModeNames::Standard);
    ASSERT_NE(standard, nullptr);
    const auto arenas = Game::ReadConfigNode<Game::ArenasConfig>(config);
    // This has to be an ASSERT, because the next check indexes the arena list and must not run on
    // an empty one.
    ASSERT_EQ(arenas->Arenas.size(), 3u);
    // The game starts in the first arena of the arena list.
    EXPECT_EQ(standard->Stakes.at(0).AvailableArenas.at(0).ArenaId, arenas->Arenas[0].ArenaId);

    const auto extension = Game::ReadConfigNode<Game::DataConfigExtension>(config);
    EXPECT_TRUE(extension->UseSaveBatching);
    EXPECT_FLOAT_EQ(extension->SaveBatchingTimeInS, 10.0f);
}

TEST_F(GameDataTypesTest, MissingNodesGiveTheDefaults) {
    // The second tree holds a number and an array where the nodes are expected to be objects. Such
    // a node has to be treated like a missing one: the reader still returns an object, filled with
    // defaults.
    for (const auto& config : {ConfigFromJson("{}"), ConfigFromJson(R"({"TutorialConfig": 4, "GameModesConfig": []})")}) {
        const auto tutorial = Game::ReadConfigNode<Game::TutorialConfig>(config);
        EXPECT_EQ(tutorial->MatchesRequiredForNicknameNotifications, 2);
        EXPECT_EQ(tutorial->MatchesRequiredForBattlePass, 3);
        EXPECT_EQ(tutorial->MatchesRequiredForTrophyRoadButton, 3);
        EXPECT_EQ(tutorial->MatchesRequiredForLeagues, 2);
        EXPECT_EQ(tutorial->MatchesRequiredForAutoPremiumPassPopup, 3);
        EXPECT_TRUE(tutorial->tutorialScenarios.Empty());
        const auto extension = Game::ReadConfigNode<Game::DataConfigExtension>(config);
        EXPECT_TRUE(extension->UseSaveBatching);
        EXPECT_FLOAT_EQ(extension->SaveBatchingTimeInS, 10.0f);
        EXPECT_EQ(Game::ReadConfigNode<Game::GameModesConfig>(config)->GetGameMode(Game::GameModeNames::Standard),
                  nullptr);
    }
}

TEST_F(GameDataTypesTest, ScenarioCopyKeepsOrLeavesOutDisabledSteps) {
    Game::MenuTutorialScenarioData scenario;
    scenario.isEnabled = false;
    for (const auto& [name, enabled] : std::vector<std::pair<std::string, bool>>{{"a", false}, {"b", true}, {"c", false}, {"d", true}}) {
        Game::MenuTutorialStepData step;
        step.ID = name;
        step.IsEnabled = enabled;
        scenario.Steps.push_back(step);
    }
    // The flag decides whether disabled steps are dropped. From a, b, c, d with only b and d
    // enabled, false gives four steps and true gives two, still in their original order.
    const Game::MenuTutorialScenarioData all(scenario, false);
    const Game::MenuTutorialScenarioData enabled(scenario, true);
    EXPECT_EQ(all.Steps.size(), 4u);
    ASSERT_EQ(enabled.Steps.size(), 2u);
    EXPECT_EQ(enabled.Steps[0].ID, "b");
    EXPECT_EQ(enabled.Steps[1].ID, "d");
    // The copy is what runs.
    EXPECT_TRUE(enabled.IsEnabled());
    EXPECT_FALSE(enabled.IsGameScenario());
}

TEST_F(GameDataTypesTest, ProgressLookUpIsOrdinal) {
    Game::TutorialProgressData progress;
    EXPECT_EQ(progress.GetScenarioData("Pitcher"), nullptr);
    // The first record differs only in case and the last repeats the second. Expecting index 1
    // therefore shows two rules at once: case must match, and the earliest match wins. The
    // pointers are compared, so the look-up must return the stored record and not a copy.
    for (const char* id : {"pitcher", "Pitcher", "Pitcher"}) {
        auto record = std::make_shared<Game::TutorialScenarioProgressData>();
        record->ScenarioId = id;
        progress.scenariosProgress.push_back(record);
    }
    EXPECT_EQ(progress.GetScenarioData("Pitcher"), progress.scenariosProgress[1]);
    EXPECT_EQ(progress.GetScenarioData("PITCHER"), nullptr);
    const Game::TutorialScenarioProgressData fresh;
    EXPECT_EQ(fresh.ScenarioId, "");
    EXPECT_FALSE(fresh.IsCompleted);
    // A fresh record starts at -1 and not 0, so it differs from one whose last step has the id 0.
    EXPECT_EQ(fresh.LastScenarioStepId, -1);
}

TEST_F(GameDataTypesTest, AnalyticsKeepsTheUserCardAndLogsWhatItSends) {
    Game::DevToDevAnalyticsService analytics;
    analytics.UpdateUserProperty("played_matches", 3);
    analytics.UpdateUserProperty("played_matches", 4);
    analytics.UpdateUserProperty("league", "gold");
    analytics.UpdateUserProperty("premium", true);
    analytics.UpdateUserProperty("accuracy", 0.75);
    // Five updates leave four entries, because the second "played_matches" replaces the value 3
    // with 4.
    ASSERT_EQ(analytics.UserProperties().Count(), 4u);
    EXPECT_EQ(std::get<bool>(*analytics.UserProperties().Find("premium")), true);
    EXPECT_DOUBLE_EQ(std::get<double>(*analytics.UserProperties().Find("accuracy")), 0.75);
    // std::get throws when the variant holds another alternative, so this also checks that a plain
    // int is stored as a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(*analytics.UserProperties().Find("played_matches")), 4);
    EXPECT_EQ(std::get<std::string>(*analytics.UserProperties().Find("league")), "gold");
    // The last record belongs to "accuracy" only because that was the last update above. Adding
    // another update after it changes what back() returns.
    EXPECT_EQ(DevToDev::Analytics::RecordText(DevToDev::Analytics::Records().back()),
              "userCard.setDouble accuracy value=0.75(double)");
    // The service keeps a bool for "premium", but the user card receives it as the text "True".
    EXPECT_EQ(std::get<std::string>(*DevToDev::Analytics::UserCard::Values().Find("premium")), "True");
}

// The service classes the game's data registration adds, in its order. A registry of its own
// lists only what that registration adds, as a type keeps the name and marks it was first
// declared with.
std::vector<const Halvoran::Reflection::TypeInfo*> GameDataServiceTypes() {
    Halvoran::Reflection::TypeRegistry own;
    Game::RegisterGameDataTypes(own);
    std::vector<const Halvoran::Reflection::TypeInfo*> services;
    const auto& coreService = Halvoran::Reflection::TypeOf<Halvoran::CoreService>();
    for (const auto* type : own.Types())
        if (type->IsClass() && coreService.IsAssignableFrom(*type)) services.push_back(type);
    // The pointers outlive the local registry, which is destroyed on return, so the callers depend
    // on TypeInfo objects that no registry owns.
    return services;
}

// A type without the mark gives an empty list, so callers can treat it as a service that requires
// nothing.
std::vector<std::string> RequiredNames(const Halvoran::Reflection::TypeInfo& type) {
    const auto* mark = type.GetMark<Halvoran::Initialization::RequiredServicesAttribute>();
    return mark ? mark->RequiredServicesTypeNames() : std::vector<std::string>{};
}

TEST_F(GameDataTypesTest, EveryDataServiceIsCreatedByItsDottedNameAsACoreService) {
    using Halvoran::Utility::ReflectionUtility;
    const auto services = GameDataServiceTypes();
    ASSERT_FALSE(services.empty());
    int created = 0;
    for (const auto* type : services) {
        SCOPED_TRACE(type->FullName());
        // Pointer equality shows that the name leads back to the very TypeInfo that was
        // registered, not to another type that shares the name.
        EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(type->FullName()), type);
        // Abstract services must still be found by name, but they cannot be instantiated, so only
        // the look-up is checked for them.
        if (type->IsAbstract()) continue;
        const auto service = ReflectionUtility::CreateInstance<Halvoran::CoreService>(type->FullName());
        ASSERT_NE(service, nullptr);
        EXPECT_FALSE(service->IsInitialized());
        ++created;
    }
    // Without this count the test would pass having created nothing if the listed services were
    // all abstract.
    EXPECT_GT(created, 0);
}

TEST_F(GameDataTypesTest, EveryRequiredServiceIsProvidedAndTheDataServicesCanBeOrdered) {
    // Requirements are resolved against this wider source and not against the list of data
    // services, since a data service may require one that is registered elsewhere.
    const Halvoran::Initialization::ServiceTypeSource program;
    const auto& coreServiceInterface = Halvoran::Reflection::TypeOf<Halvoran::ICoreService>();
    const auto services = GameDataServiceTypes();
    std::vector<std::string> names;
    for (const auto* type : services) {
        names.push_back(type->FullName());
        for (const auto& name : RequiredNames(*type)) {
            SCOPED_TRACE(type->FullName() + " needs " + name);
            const auto* required = program.GetTypeIncludingFormerNames(name);
            ASSERT_NE(required, nullptr);
            EXPECT_TRUE(coreServiceInterface.IsAssignableFrom(*required));
            // The start-up engine refuses to start a service whose requirement nothing implements.
            bool provided = !required->IsAbstract();
            // A concrete requirement counts as provided from the start. For an interface or
            // abstract class, one concrete inheriting type is enough.
            for (const auto* candidate : program.GetInheritingTypes(*required))
                provided = provided || !candidate->IsAbstract();
            EXPECT_TRUE(provided);
        }
    }
    // The sort works on names alone, so this turns a name back into its requirements. A name that
    // resolves to no type yields an empty list instead of a null dereference.
    const auto requirementsOf = [&](const std::string& name) {
        const auto* type = program.GetTypeIncludingFormerNames(name);
        return type ? RequiredNames(*type) : std::vector<std::string>{};
    };
    // A cycle, such as A requiring B while B requires A, leaves no valid start order. The names
    // are passed in registration order, so they need not be sorted beforehand.
    EXPECT_NO_THROW(Halvoran::Collections::TopologicalSort(names, requirementsOf, true));
}

TEST_F(GameDataTypesTest, RegisteringTwiceChangesNeitherTheTypesNorTheirMarks) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    // The list is held by value. A reference to the registry's own list would be compared with
    // itself after the second registration and could never differ.
    const auto types = registry.Types();
    std::vector<std::vector<std::string>> requirements;
    for (const auto* type : GameDataServiceTypes()) requirements.push_back(RequiredNames(*type));

    Game::RegisterGameDataTypes(registry);

    EXPECT_EQ(registry.Types(), types);
    std::vector<std::vector<std::string>> after;
    // GameDataServiceTypes registers the types again in a registry of its own, so a mark that grew
    // with each registration would give longer lists here than before.
    for (const auto* type : GameDataServiceTypes()) after.push_back(RequiredNames(*type));
    EXPECT_EQ(after, requirements);
}

}  // namespace
}  // namespace GameTests
