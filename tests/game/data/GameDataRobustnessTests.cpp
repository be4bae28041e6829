/*
 * Puts the game's data services through conditions that a normal start does not produce. One test
 * fills the cloud container with keys of unexpected value types before the services ask for them,
 * and checks that each service lacks just those properties and still does its work. The other
 * takes arenas from the arena service, then patches the live configuration and restarts the
 * service, and checks that the arenas already handed out keep their values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTestSupport.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/data/modes/GameModesConfigProviderService.h"

namespace GameTests {
namespace {

// What the game's data services meet outside the happy path: stored keys of another type,
// configuration patches and restarts under a caller's feet.
class GameDataRobustnessTest : public GameDataTest {
protected:
    // Takes data and config as they are at the call, so Configure and StartData must come first.
    // The caller initializes the service and deinitializes it before the fixture stops the data.
    std::shared_ptr<Services::UserSaveDataService> NewUserData() {
        return std::make_shared<Services::UserSaveDataService>(Services::UserSaveDataService::Environment{
            .dataService = data,
            .serverDateTime = serverTime,
            .analytics = std::make_shared<Game::DevToDevAnalyticsService>(),
            .config = config});
    }

    // No test here calls Receive, so the services run with a server time that has not arrived.
    std::shared_ptr<ManualServerTime> serverTime = std::make_shared<ManualServerTime>();
};

// Data written by another client version can hold a game key with another value type: the
// services then lack that one property and must go on without it.
TEST_F(GameDataRobustnessTest, KeysOfAnotherValueTypeLeaveThatPropertyOutInsteadOfCrashing) {
    Configure();
    StartData();
    // Asking for a property with a default creates it with that type, so these keys are taken
    // before the services request them with their own types. The order matters: a service started
    // first would create them itself.
    ASSERT_NE(data->GetProperty<std::string>("Game-WinStreak", std::string("3"), std::string("Cloud")), nullptr);
    ASSERT_NE(data->GetProperty<std::int32_t>("Game-FirstLaunch", 1, std::string("Cloud")), nullptr);
    ASSERT_NE(data->GetProperty<std::int32_t>("Game-TutorialMenuPassed", 1, std::string("Cloud")), nullptr);

    auto userData = NewUserData();
    userData->Initialize();
    ASSERT_TRUE(userData->IsDataLoaded());
    // A property whose key holds another type stays null, so code that uses these members has to
    // check them first.
    EXPECT_EQ(userData->WinStreak, nullptr);
    EXPECT_EQ(userData->FirstLaunch, nullptr);
    ASSERT_NE(userData->ArenasPresentationShown, nullptr);
    // Reporting a loss touches the streaks while WinStreak is null; the lose streak and the
    // arena's last result must still be recorded.
    userData->ReportResultOnArena(1, Game::EloWinner::Opponent);
    EXPECT_EQ(userData->GetLoseStreak(), 1);
    EXPECT_EQ(userData->GetLastResultOnArena(1), Game::EloWinner::Opponent);

    auto tutorial = std::make_shared<Services::TutorialProgressionService>(
        Services::TutorialProgressionService::Environment{
            .dataService = data, .frameHost = frameHost, .config = config, .projectBus = {}});
    tutorial->Initialize();
    ASSERT_TRUE(tutorial->IsDataLoaded());
    EXPECT_EQ(tutorial->TutorialMenuPassed, nullptr);
    // Skipping has to work although TutorialMenuPassed is null, and still sets the flag that did
    // load.
    tutorial->SkipTutorial();
    EXPECT_TRUE(tutorial->TutorialSkipped->Value());

    tutorial->Deinitialize();
    userData->Deinitialize();
}

TEST_F(GameDataRobustnessTest, AnArenaTakenFromTheServiceOutlivesPatchesAndRestarts) {
    Configure(
        "\"ArenasConfig\": {\"Arenas\": [{\"ArenaNo\": 1, \"ArenaId\": \"lane\", \"SceneName\": \"Lane\"},"
        " {\"ArenaNo\": 2, \"ArenaId\": \"alley\", \"SceneName\": \"Alley\"}]},"
        " \"GameModesConfig\": {\"modes\": [{\"GameModeName\": 1, \"Stakes\": [{\"AvailableArenas\": [{\"ArenaId\": \"alley\"}]}]}]}");
    StartData();
    auto modes =
        std::make_shared<Game::GameModesConfigProviderService>(Game::GameModesConfigProviderService::Environment{.config = config});
    modes->Initialize();
    auto arenas = std::make_shared<Services::ArenasManagementService>(
        Services::ArenasManagementService::Environment{.dataService = data, .gameModes = modes, .config = config});
    arenas->Initialize();

    // Held across the patch below, as a caller in the middle of a match might do.
    const auto beforePatch = arenas->GetArenaData(std::string("alley"));
    ASSERT_NE(beforePatch, nullptr);
    // A remote patch rewrites the live node in place, growing its list.
    config->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
        "{\"ArenasConfig\": {\"Arenas\": [{\"ArenaNo\": 1, \"ArenaId\": \"lane2\"}, {\"ArenaNo\": 2, \"ArenaId\": \"alley2\"},"
        " {\"ArenaNo\": 3, \"ArenaId\": \"dome2\"}]}}"));
    // The new count shows up without a restart, so the service follows the live configuration.
    EXPECT_EQ(arenas->GetArenasCount(), 3u);
    // The arena taken earlier keeps its old id and scene, although the patch gave arena number 2
    // the id "alley2".
    EXPECT_EQ(beforePatch->ArenaId, "alley");
    EXPECT_EQ(beforePatch->SceneName, "Alley");

    // Taken after the patch, so this one carries "alley2" and has to survive the service dropping
    // and rereading its state.
    const auto beforeRestart = arenas->GetArenaData(2);
    arenas->Deinitialize();
    arenas->Initialize();
    EXPECT_EQ(beforeRestart->ArenaId, "alley2");

    // The arena service goes first because it was given the modes provider.
    arenas->Deinitialize();
    modes->Deinitialize();
}

}  // namespace
}  // namespace GameTests
