/*
 * Builds the state that background tests start from and offers helpers to preview an arena and to
 * look up a loaded scene. SetUp goes from the shipped configuration to the game modes, the
 * player's data and the arenas service, then registers the arenas and the holder before loading
 * the scene. TearDown stops the services in the opposite direction and clears the process-wide
 * preference store and configuration source. Derived fixtures call the base SetUp first and the
 * base TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/CoreTestsSupport.h"
#include "game/GameTestSupport.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/flow/ShippedProjectTest.h"
#include "game/flow/systems/ProjectSceneChangeSystem.h"
#include "game/framework/bus/EventBus.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "support/LogCapture.h"

namespace FlowTests {

// The lobby's background as the initial loading leaves it: the first arena ("Arena1", whose
// scene is "Arena_0") loaded beside the application's scene and published in the holder, with
// the project's container and bus, the shipped arenas, gameplay configuration and equipment.
class BackgroundTest : public ShippedProjectTest {
protected:
    void SetUp() override {
        ShippedProjectTest::SetUp();
        gameModes = std::make_shared<Game::GameModesConfigProviderService>(
            Game::GameModesConfigProviderService::Environment{.config = config});
        gameModes->Initialize();
        // The data service must be running before the arenas service is created, because it is
        // passed into that service's environment.
        StartData();
        arenas = std::make_shared<Services::ArenasManagementService>(
            Services::ArenasManagementService::Environment{.dataService = data, .gameModes = gameModes, .config = config});
        arenas->Initialize();
        holder = std::make_shared<Game::LoadedArenaDataHolder>();
        // Copies the record into the holder, so a test can change the holder's data to stage
        // another background. The shipped configuration has to contain "Arena1", as the result is
        // dereferenced unchecked.
        holder->Data = *arenas->GetArenaData(std::string("Arena1"));
        container->Register(arenas);
        container->Register(holder);
        ASSERT_NE(Engine::SceneManager::LoadScene("Arena_0", Engine::LoadSceneMode::Additive), nullptr);
    }
    void TearDown() override {
        // The null checks cover a SetUp that stopped early. The arenas service goes before the
        // data service it was given.
        if (arenas && arenas->IsInitialized()) arenas->Deinitialize();
        if (data && data->IsInitialized()) data->Deinitialize();
        Engine::PlayerPrefs::Close();
        ShippedProjectTest::TearDown();
        // The live source and the cache are static, so they are cleared to keep this test's
        // configuration from reaching the next one.
        Halvoran::Config::ConfigTools::SetLiveConfigSource({});
        Halvoran::Config::ConfigTools::ResetConfigCache();
    }

    // The arenas service keeps the last loaded arena in the player's data: a data service of
    // the test's own, on a preference store in a folder of its own.
    void StartData() {
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        // The store is closed before the root folder changes, so no store opened under the
        // previous folder stays in use.
        Engine::PlayerPrefs::Close();
        Engine::Runtime::SetRootFolder(prefs.Path());
        const auto dataConfig = GameTests::ConfigFromJson(
            "{\"diagnostics\": {\"throwExceptions\": true}, \"servicesFacade\": {\"initializeCoreAutomatically\": false}, " +
            GameTests::DataNode() + "}");
        // The cache is dropped before the new source is set; otherwise a configuration cached
        // earlier could still be served.
        Halvoran::Config::ConfigTools::ResetConfigCache();
        Halvoran::Config::ConfigTools::SetLiveConfigSource([dataConfig] { return dataConfig; });
        frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
        frameHost->Initialize();
        data = std::make_shared<Halvoran::Data::DataService>(Halvoran::Data::DataService::Environment{});
        data->Initialize();
        // Initialization may need frames to complete, so two are run before the result is
        // asserted.
        Engine::PlayerLoop::RunFrames(2);
        ASSERT_TRUE(data->IsInitialized());
    }

    // Returns when the change is over or after 20 frames, whichever comes first, so callers that
    // need a finished swap check IsChangingScene themselves.
    void Preview(Game::ProjectSceneChangeSystem& system, const std::string& arenaId) {
        auto change = std::make_shared<Game::ProjectSceneChangeEvent>();
        // The field carries an arena id here: "Arena1" is sent for the scene "Arena_0".
        change->sceneName = arenaId;
        bus->Fire(change);
        system.Execute();
        for (int frame = 0; frame < 20 && system.IsChangingScene(); ++frame) Engine::PlayerLoop::RunFrame();
    }
    // Expects a scene's name, not an arena id, so the first arena is found as "Arena_0".
    static bool Loaded(const char* sceneName) { return Engine::SceneManager::GetSceneByName(sceneName) != nullptr; }

    TestSupport::TempFolder prefs;
    // Declared before `core`, which keeps its address: members are destroyed in reverse order, so
    // the registry outlives the scope.
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<Halvoran::Data::DataService> data;
    std::shared_ptr<Game::GameModesConfigProviderService> gameModes;
    std::shared_ptr<Services::ArenasManagementService> arenas;
    std::shared_ptr<Game::LoadedArenaDataHolder> holder;
};

}  // namespace FlowTests
