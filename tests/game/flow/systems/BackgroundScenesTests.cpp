/*
 * Checks how the lobby's background arena is kept or swapped, and how balls are put on the stand
 * of an arena. The tests start from a fixture with the scene "Arena_0" loaded and its record in
 * `holder`; they fire an event or perform a loader step, run frames up to a limit, then compare
 * the loaded scenes, the registered holder and the stored last arena id. Events have to be fired
 * before the system executes or the step is performed. Arena ids and scene names are kept apart
 * throughout, because "Arena1" is shown by the scene "Arena_0".
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/flow/ShippedProjectTest.h"
#include "game/flow/background/TransitionCheckSceneDownloadedLoaderCommand.h"
#include "game/flow/background/TransitionPrepareMenuBackgroundLoaderCommand.h"
#include "game/flow/background/TransitionReloadBackgroundLoaderCommand.h"
#include "game/flow/systems/BackgroundTestSupport.h"
#include "game/flow/systems/ProjectSceneChangeSystem.h"
#include "game/flow/systems/PropsBallsSpawnReactSystem.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/bus/EventCollector.h"
#include "game/services/content/RemoteContentService.h"
#include "game/simulation/factories/BowlingBallFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace FlowTests {
namespace {

using Engine::SceneManager;

// The id "Arena1" differs from the loaded scene's name "Arena_0", so a plain comparison of the
// requested name with the scene would wrongly start a swap. The record in the holder has to settle
// it.
TEST_F(BackgroundTest, APreviewOfTheArenaShownByItsIdKeepsTheScene) {
    Game::ProjectSceneChangeSystem system(bus.Get(), container.Get());
    Preview(system, "Arena1");
    EXPECT_FALSE(system.IsChangingScene());
    // Preview runs no frame when no change is under way, so this one gives a wrongly queued scene
    // operation the chance to take effect before the scene is looked up.
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(Loaded("Arena_0"));
    EXPECT_EQ(SceneManager::PendingOperationCount(), 0);
    EXPECT_EQ(holder->Data.ArenaId, "Arena1");
}

TEST_F(BackgroundTest, APreviewOfAnotherArenaSwapsTheSceneInTheRegisteredHolderWithoutStoringIt) {
    // Read before the preview, so the later comparison holds whatever id the fixture left stored.
    const std::string stored = arenas->GetLastLoadedArenaId();
    Game::ProjectSceneChangeSystem system(bus.Get(), container.Get());
    Preview(system, "Arena2");
    // Preview gives up after 20 frames, so this stops the test on an unfinished swap before the
    // scene checks report misleading results.
    ASSERT_FALSE(system.IsChangingScene());
    EXPECT_FALSE(Loaded("Arena_0"));
    ASSERT_TRUE(Loaded("Arena2"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Arena2");
    // The pointer is compared, not the content: a preview changes the data inside the same holder,
    // whereas the reload step for a match registers a new one.
    EXPECT_EQ(container->GetReference<Game::LoadedArenaDataHolder>(), holder) << "the registered holder stays";
    EXPECT_EQ(holder->Data.ArenaId, "Arena2");
    EXPECT_EQ(arenas->GetLastLoadedArenaId(), stored) << "a preview is not a visit";
    EXPECT_NE(container->GetReference<Game::BallStandController>(), nullptr) << "the new arena's stand";

    // And back by the first arena's id, whose scene has another name.
    Preview(system, "Arena1");
    EXPECT_TRUE(Loaded("Arena_0"));
    EXPECT_FALSE(Loaded("Arena2"));
    EXPECT_EQ(holder->Data.SceneName, "Arena_0");
}

// Runs the reload step for one requested arena and remembers whether it was ready before a frame
// had passed, which tells a kept background from a swapped one.
class ReloadBackgroundTest : public BackgroundTest {
protected:
    // A start request for the arena, stored as the start recipe finds it, and the step run until
    // it is ready, at most a few dozen frames.
    Game::TransitionReloadBackgroundLoaderCommand& Start(const std::string& arenaId) {
        // Storing is switched on before the request is fired. The step is built after the event,
        // so it has to find the request in the registered collector.
        bus->SetStoreAllEventsInCollector(true);
        container->Register(bus->CollectorReference());
        auto request = std::make_shared<Game::StartGameRequestEvent>();
        request->ArenaId = arenaId;
        bus->Fire(request);
        step = std::make_unique<Game::TransitionReloadBackgroundLoaderCommand>(container.Get(), bus.Get());
        step->PerformStep();
        // Sampled before the loop, because after it a kept and a swapped background both report
        // ready.
        readyAtOnce = step->IsReady();
        // The limit of 20 frames ends the loop for a step that never gets ready, so a test that
        // needs a finished swap has to assert IsReady on the returned step.
        for (int frame = 0; frame < 20 && !step->IsReady(); ++frame) Engine::PlayerLoop::RunFrame();
        return *step;
    }
    // Held by the fixture because Start returns a reference to it and the tests go on reading its
    // progress.
    std::unique_ptr<Game::TransitionReloadBackgroundLoaderCommand> step;
    bool readyAtOnce = false;
};

TEST_F(ReloadBackgroundTest, AMatchOnTheArenaShownKeepsTheBackground) {
    Start("Arena1");
    EXPECT_TRUE(readyAtOnce);
    // A step that was ready at once skipped the frame loop, so an unload it had queued would still
    // be counted here.
    EXPECT_EQ(SceneManager::PendingOperationCount(), 0) << "nothing unloads";
    EXPECT_TRUE(Loaded("Arena_0"));
    EXPECT_EQ(container->GetReference<Game::LoadedArenaDataHolder>(), holder);
}

TEST_F(ReloadBackgroundTest, AMatchOnAnotherArenaSwapsItInANewHolderAndTellsTheOldOne) {
    ASSERT_TRUE(Start("Arena2").IsReady());
    EXPECT_FALSE(readyAtOnce);
    EXPECT_FALSE(Loaded("Arena_0"));
    EXPECT_TRUE(Loaded("Arena2"));
    EXPECT_FLOAT_EQ(step->GetProgress(), 1.0F);
    const auto registered = container->GetReference<Game::LoadedArenaDataHolder>();
    // `holder` still points to the fixture's object while the container now gives another one.
    // Both must name "Arena2", since code that took the old pointer earlier is not handed the new
    // one.
    ASSERT_NE(registered, holder) << "the holder is replaced";
    EXPECT_EQ(registered->Data.ArenaId, "Arena2");
    EXPECT_EQ(holder->Data.ArenaId, "Arena2") << "whoever kept the old holder sees the new arena";
    // Unlike a preview, a match on the arena stores it as the last one loaded.
    EXPECT_EQ(arenas->GetLastLoadedArenaId(), "Arena2");
}

// The way back to the lobby on a built-in venue arena: the first arena, asked for by its record
// (its id "Arena1" is not its scene's name, and it is no bundle), is there at once.
TEST_F(BackgroundTest, TheCheckStepFindsABuiltInVenueArenaThereAtOnce) {
    auto downloads = std::make_shared<Game::RemoteContentService>(Game::RemoteContentService::Environment{
        .config = config, .frameHost = nullptr, .arenas = [this] { return arenas->GetAllArenaData(); }});
    downloads->Initialize();
    container->Register(downloads);
    // The fixture creates the game modes service but leaves it out of the container, so it is
    // registered here before the step is built.
    container->Register(gameModes);
    Game::TransitionCheckSceneDownloadedLoaderCommand step(bus.Get(), container.Get());
    step.PerformStep();
    // The step reports the scene's name for this arena, although its id is "Arena1".
    EXPECT_EQ(step.SceneToDownload(), "Arena_0");
    EXPECT_TRUE(step.IsReady());
    EXPECT_FLOAT_EQ(step.GetProgress(), 1.0F);
    // Both names are asked for, since a download could have been started under the id or under the
    // scene's name.
    EXPECT_FALSE(downloads->IsAssetDownloadInProgress("Arena1")) << "no bundle is fetched for a built-in arena";
    EXPECT_FALSE(downloads->IsAssetDownloadInProgress("Arena_0"));
    downloads->Deinitialize();
}

class PrepareMenuBackgroundTest : public BackgroundTest {
protected:
    // The step, run until it is ready, at most a few dozen frames; whether it was at once.
    bool Prepare() {
        step = std::make_unique<Game::TransitionPrepareMenuBackgroundLoaderCommand>(bus.Get(), container.Get());
        step->PerformStep();
        // Taken before frames run, so the result tells a background that was already right from
        // one that had to be swapped.
        const bool atOnce = step->IsReady();
        for (int frame = 0; frame < 30 && !step->IsReady(); ++frame) Engine::PlayerLoop::RunFrame();
        // EXPECT is used because a fatal ASSERT needs a function returning void, and this one
        // returns a bool.
        EXPECT_TRUE(step->IsReady());
        return atOnce;
    }
    std::unique_ptr<Game::TransitionPrepareMenuBackgroundLoaderCommand> step;
};

TEST_F(PrepareMenuBackgroundTest, TheVenueArenaStoredByItsIdKeepsItsSceneOfAnotherName) {
    arenas->SetLastLoadedArenaId("Arena1");
    Prepare();
    EXPECT_TRUE(Loaded("Arena_0"));
    EXPECT_EQ(container->GetReference<Game::LoadedArenaDataHolder>(), holder);
    // The character is expected even though the scene was kept, so keeping the background must not
    // skip that part of the step.
    EXPECT_NE(container->GetReference<Game::CharacterControllerBase>(), nullptr) << "the menu character";
}

TEST_F(PrepareMenuBackgroundTest, TheLastMatchsArenaIsUnloadedByItsRecordsSceneForTheVenues) {
    // The last match played on the second arena, which stayed as the background.
    SceneManager::UnloadSceneAsync("Arena_0");
    ASSERT_NE(SceneManager::LoadScene("Arena2", Engine::LoadSceneMode::Additive), nullptr);
    // The unload above is asynchronous; these frames let it finish, so the step starts with
    // "Arena2" as the sole arena scene.
    Engine::PlayerLoop::RunFrames(3);
    // The scene, the holder and the stored id are brought to the same arena by hand, as a finished
    // match leaves them.
    holder->Data = *arenas->GetArenaData(std::string("Arena2"));
    arenas->SetLastLoadedArenaId("Arena2");

    EXPECT_FALSE(Prepare());
    EXPECT_FALSE(Loaded("Arena2"));
    EXPECT_TRUE(Loaded("Arena_0"));
    // Read through the container instead of `holder`, so the check holds whether the step refills
    // the holder or registers another.
    EXPECT_EQ(container->GetReference<Game::LoadedArenaDataHolder>()->Data.ArenaId, "Arena1");
    EXPECT_EQ(arenas->GetLastLoadedArenaId(), "Arena1");
    const auto character = container->GetReference<Game::CharacterControllerBase>();
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(character->charactersParent);
    EXPECT_EQ(character->charactersParent->Position(), arenas->GetArenaData(std::string("Arena1"))->MenuCharacterPosition)
        << "the character stands where the arena shown puts it";
}

class BallStandTest : public BackgroundTest {
protected:
    void SetUp() override {
        BackgroundTest::SetUp();
        ASSERT_NE(SceneManager::LoadScene("Arena2", Engine::LoadSceneMode::Additive), nullptr);
        stand = container->GetReference<Game::BallStandController>();
        ASSERT_NE(stand, nullptr);
        // The order heavy, fast, accurate fixes the indices of `player` and `opponent`: index 1 is
        // the fast ball in both. The first item of a type goes to the player and the second to the
        // opponent, so two items per type are required.
        for (const char* type : {"heavy_ball", "fast_ball", "accurate_ball"}) {
            const auto items = equipment->components->GetComponentsByType(type);
            ASSERT_GE(items.size(), 2u) << type;
            player.push_back(items[0]->ItemId());
            opponent.push_back(items[1]->ItemId());
        }
    }
    // The object name of the model the stand shows on a slot; empty when it shows none.
    static std::string Shown(const Game::BallStandController::Slots& slots, std::size_t slot) {
        const auto& at = slots.at(slot);
        // The last child is read, so when a slot has several children the newest one appended is
        // reported.
        return at->ChildCount() == 0 ? std::string() : at->GetChild(at->ChildCount() - 1).GetGameObject().Name();
    }
    std::string Model(const std::string& itemId) const {
        // Spawns the ball through the factory and takes its object name, which makes the expected
        // value comparable with what Shown reads from a slot.
        Game::BowlingBallFactory factory(*configs);
        const auto model = factory.SpawnBallSync(itemId);
        return model ? model.ObjectName() : std::string();
    }
    void Fire(std::vector<std::string> all, std::vector<std::string> mine, std::vector<std::string> theirs) {
        auto spawn = std::make_shared<Game::PropsBallsSpawnEvent>();
        spawn->ballsNames = std::move(all);
        spawn->onlyPlayerBallsNames = std::move(mine);
        spawn->onlyOpponentBallsNames = std::move(theirs);
        bus->Fire(spawn);
    }

    std::shared_ptr<Game::BallStandController> stand;
    std::vector<std::string> player;
    std::vector<std::string> opponent;
};

TEST_F(BallStandTest, ASidesEventFillsSlotZeroWithThePlayersBallsAndSlotOneWithTheOpponents) {
    Game::PropsBallsSpawnReactSystem system(bus.Get(), container.Get());
    system.Initialize();
    // Both events are fired before Execute, and the later one decides. If this first one won, the
    // left heavy slot would show player[0] instead of opponent[0].
    Fire({player[0]}, {}, {});
    Fire({}, player, opponent);
    system.Execute();
    // The slots are listed in the same order as the types in SetUp, since one index is used for
    // the slots and for both item lists.
    const Game::BallStandController::Slots* slots[] = {&stand->heavyBallTrs, &stand->fastBallTrs,
                                                       &stand->accuracyBallTrs};
    for (std::size_t type = 0; type < 3; ++type) {
        SCOPED_TRACE(player[type]);
        EXPECT_EQ(Shown(*slots[type], Game::BallStandController::RightSlot), Model(player[type]));
        EXPECT_EQ(Shown(*slots[type], Game::BallStandController::LeftSlot), Model(opponent[type]));
    }
    system.TearDown();
}

TEST_F(BallStandTest, AnAllSlotsEventPutsEachBallOnEverySlotOfItsType) {
    Game::PropsBallsSpawnReactSystem system(bus.Get(), container.Get());
    system.Initialize();
    // opponent[1] is a fast ball, so it belongs on both fast slots. The player's balls travel in
    // the same event; if that list were used as well, the right heavy slot would show player[0]
    // instead of staying empty.
    Fire({opponent[1]}, player, {});
    system.Execute();
    for (const std::size_t slot : {Game::BallStandController::RightSlot, Game::BallStandController::LeftSlot})
        EXPECT_EQ(Shown(stand->fastBallTrs, slot), Model(opponent[1])) << slot;
    EXPECT_EQ(Shown(stand->heavyBallTrs, Game::BallStandController::RightSlot), "") << "a list of all wins";
    system.TearDown();
}

}  // namespace
}  // namespace FlowTests
