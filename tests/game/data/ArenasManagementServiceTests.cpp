/*
 * Runs the arena service on a real data service and a real game modes provider, all reading one
 * JSON configuration. Two different fallbacks are pinned down: a failed look-up returns the first
 * arena of the configured list, while a missing last loaded arena becomes the first arena of the
 * standard mode's first stake. The node text lists them in different orders so that the two cannot
 * be confused. The remaining tests follow the last loaded arena through late loading, a relaunch,
 * an empty value and a configuration without arenas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTestSupport.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/data/modes/GameModesConfigProviderService.h"

namespace GameTests {
namespace {

using Services::ArenasManagementService;

// The standard mode (1) is configured after another mode, and its first stake starts in the
// second arena: the first arena id is that one.
const std::string ArenaNodes =
    "\"ArenasConfig\": {\"Arenas\": [{\"ArenaNo\": 1, \"ArenaId\": \"lane\", \"SceneName\": \"Lane\"},"
    " {\"ArenaNo\": 2, \"ArenaId\": \"alley\", \"SceneName\": \"Alley\"},"
    " {\"ArenaNo\": 3, \"ArenaId\": \"dome\", \"SceneName\": \"Dome\"}]},"
    " \"GameModesConfig\": {\"modes\": [{\"GameModeName\": 0, \"Stakes\": [{\"AvailableArenas\": [{\"ArenaId\": \"dome\"}]}]},"
    " {\"GameModeName\": 1, \"Stakes\": [{\"AvailableArenas\": [{\"ArenaId\": \"alley\"}, {\"ArenaId\": \"lane\"}]},"
    " {\"AvailableArenas\": [{\"ArenaId\": \"dome\"}]}]}]}";

// Owns the modes provider and the arena service on top of the base fixture's data service and
// configuration.
class ArenasManagementServiceTest : public GameDataTest {
protected:
    // Goes down in reverse order of starting: the arena service holds the modes provider and the
    // data service, and the base class stops the data service last.
    void TearDown() override {
        StopService();
        if (gameModes && gameModes->IsInitialized()) gameModes->Deinitialize();
        GameDataTest::TearDown();
    }

    // A data service that is already running is kept along with its configuration, and then the
    // argument has no effect. Tests use this to start on a relaunched data service or on a
    // configuration of their own.
    void StartService(bool cloudLoadsAutomatically = true) {
        if (!data) {
            Configure(ArenaNodes, cloudLoadsAutomatically);
            StartData();
        }
        gameModes = std::make_shared<Game::GameModesConfigProviderService>(
            Game::GameModesConfigProviderService::Environment{.config = config});
        gameModes->Initialize();
        service = std::make_shared<ArenasManagementService>(
            ArenasManagementService::Environment{.dataService = data, .gameModes = gameModes, .config = config});
        service->Initialize();
    }
    void StopService() {
        // The check lets a test deinitialize the service itself without a second call here.
        if (service && service->IsInitialized()) service->Deinitialize();
        service.reset();
    }

    std::shared_ptr<Game::GameModesConfigProviderService> gameModes;
    std::shared_ptr<ArenasManagementService> service;
};

TEST_F(ArenasManagementServiceTest, LookUpsFallBackToTheFirstArenaWithAnEngineError) {
    StartService();
    ASSERT_EQ(service->GetArenasCount(), 3u);
    EXPECT_EQ(service->GetAllArenaData()[2].ArenaId, "dome");

    struct Case {
        const char* id;
        int number;
        const char* expected;
        const char* error;
    };
    // Unknown and empty ids both give "lane", the first listed arena, and log the id as it was
    // asked for.
    const Case cases[] = {
        {"alley", 3, "alley", nullptr},
        {"lane", 2, "lane", nullptr},
        {"pit", 9, "lane", "[ArenasConfig] Arena with id=pit doesn't exist"},
        {"", -1, "lane", "[ArenasConfig] Arena with id= doesn't exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        log.Clear();
        const auto byId = service->GetArenaData(std::string(c.id));
        ASSERT_NE(byId, nullptr);
        EXPECT_EQ(byId->ArenaId, c.expected);
        // A found arena expects zero errors with the general prefix; a fallback expects its exact
        // message once.
        EXPECT_EQ(log.Count(Engine::LogType::Error, c.error ? c.error : "[ArenasConfig]"), c.error ? 1 : 0);
    }
    log.Clear();
    EXPECT_EQ(service->GetArenaData(3)->ArenaId, "dome");
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    // The look-up by number falls back in the same way: 3 is the ArenaNo of "dome", 7 belongs to
    // no arena.
    EXPECT_EQ(service->GetArenaData(7)->ArenaId, "lane");
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"[ArenasConfig] Arena with id=7 doesn't exist"});
}

TEST_F(ArenasManagementServiceTest, LastLoadedArenaSetBeforeTheDataIsStoredOnceItLoads) {
    StartService(/*cloudLoadsAutomatically=*/false);
    EXPECT_EQ(service->FirstArenaId(), "alley");
    EXPECT_EQ(service->GetLastLoadedArenaId(), "alley");

    service->SetLastLoadedArenaId("dome");
    // Not stored yet: the first arena is still the answer.
    EXPECT_EQ(service->GetLastLoadedArenaId(), "alley");

    // The cloud container was configured not to load by itself, so the value set above has to wait
    // until this load answers within the next frames.
    data->InitializeDataContainer("Cloud");
    RunFrames(2);
    ASSERT_TRUE(service->IsDataLoaded());
    EXPECT_EQ(service->GetLastLoadedArenaId(), "dome");

    // The service must let go of the old data service before Relaunch replaces it.
    StopService();
    Relaunch();
    // The relaunched data service reads the same configuration, so the cloud container again needs
    // loading by hand.
    data->InitializeDataContainer("Cloud");
    RunFrames(2);
    StartService();
    EXPECT_EQ(service->GetLastLoadedArenaId(), "dome");
}

TEST_F(ArenasManagementServiceTest, EmptyStoredArenaMeansTheFirstArena) {
    StartService();
    // The data was there when the service started: the stored default is already the first arena.
    const auto stored = data->GetProperty<std::string>(ArenasManagementService::LastLoadedArenaIdKey,
                                                       Halvoran::Data::DataContainerKey("Cloud"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Value(), "alley");
    EXPECT_EQ(service->GetLastLoadedArenaId(), "alley");
    service->SetLastLoadedArenaId("lane");
    EXPECT_EQ(service->GetLastLoadedArenaId(), "lane");
    // An empty id can be stored, but reading it back gives the first arena again.
    service->SetLastLoadedArenaId("");
    EXPECT_EQ(service->GetLastLoadedArenaId(), "alley");
}

TEST_F(ArenasManagementServiceTest, WithoutConfigurationThereIsNoArenaToReturn) {
    // Starting the data here keeps StartService from configuring the arena nodes.
    Configure();
    StartData();
    StartService();
    EXPECT_EQ(service->GetArenasCount(), 0u);
    EXPECT_EQ(service->FirstArenaId(), "");
    // With an empty list there is nothing to fall back to, so the look-up gives null and callers
    // must check for it.
    EXPECT_EQ(service->GetArenaData(std::string("lane")), nullptr);
    EXPECT_TRUE(log.Contains("found no arena in the first stake"));
    service->Deinitialize();
    EXPECT_EQ(service->GetArenasCount(), 0u);
}

}  // namespace
}  // namespace GameTests
