/*
 * Checks how scenes are registered, loaded, activated and unloaded, by driving the player loop
 * frame by frame. The scenes registered by the fixture build objects that record their engine
 * calls, and handlers on the scene manager record its events, so a test can compare both orders
 * exactly. LoadScene finishes within the call, while the asynchronous requests wait in one queue
 * and advance only as frames run. The registry outlives a reset of the loop, so the fixture clears
 * it before and after each test.
 */
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "support/LogCapture.h"

namespace EngineTests {
namespace {

using Engine::LoadSceneMode;
using Engine::Scene;
using Engine::SceneManager;
using Strings = std::vector<std::string>;

// Gives the names of the root objects only, so a child such as "Pin 1" does not appear.
std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& root : scene.GetRootGameObjects()) names.push_back(root->Name());
    return names;
}

// Scenes "Lobby" and "Lane" whose objects record their engine calls, and a record of the
// scene manager's events, as "loaded Lane (Additive)", "unloaded Main", "active Main>Lobby".
class SceneManagerTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Starting from an empty registry makes "Lobby" index 0 and "Lane" index 1, whatever
        // earlier tests registered.
        SceneManager::ClearSceneRegistry();
        Engine::PlayerLoop::Start();
        lobbyIndex = SceneManager::RegisterScene("Lobby", [this](Scene&) {
            AddRecorder(Engine::GameObject::Create("Lobby Root"), false);
        });
        // The {2, 2} at the end gives the frames for loading and for unloading. A load of this
        // scene shows 0.45 and 0.9 in its two load frames and is activated in a third; an unload
        // shows 0.5 and then 1.
        laneIndex = SceneManager::RegisterScene(
            "Lane",
            [this](Scene&) {
                auto pins = Engine::GameObject::Create("Pins");
                AddRecorder(pins, false);
                CreateChild(pins, "Pin 1");
            },
            {2, 2});
        SceneManager::SceneLoaded().Add([this](Scene& scene, LoadSceneMode mode) {
            events.push_back("loaded " + scene.Name() + (mode == LoadSceneMode::Single ? " (Single)" : " (Additive)"));
        });
        SceneManager::SceneUnloaded().Add([this](Scene& scene) { events.push_back("unloaded " + scene.Name()); });
        SceneManager::ActiveSceneChanged().Add(
            [this](Scene& previous, Scene& next) { events.push_back("active " + previous.Name() + ">" + next.Name()); });
    }
    void TearDown() override {
        // The registered builders capture this fixture, so they must be gone before it is
        // destroyed.
        SceneManager::ClearSceneRegistry();
        EngineTest::TearDown();
    }

    // Hands over the events since the last call and starts a new record, so each check sees only
    // what its own step caused. A moved-from vector has no guaranteed content, hence the clear.
    Strings TakeEvents() {
        Strings taken = std::move(events);
        events.clear();
        return taken;
    }

    // Runs frames until the operation is done (at most a few), returning the progress seen after
    // each frame.
    static std::vector<float> RunUntilDone(const std::shared_ptr<Engine::AsyncOperation>& operation) {
        std::vector<float> seen;
        // The limit keeps an operation that never finishes from hanging the test. One that is
        // already done runs no frame and gives an empty list.
        for (int frame = 0; frame < 10 && !operation->IsDone(); ++frame) {
            Engine::PlayerLoop::RunFrame();
            seen.push_back(operation->Progress());
        }
        return seen;
    }

    int lobbyIndex = -1;
    int laneIndex = -1;
    Strings events;
};

TEST_F(SceneManagerTest, SingleLoadReplacesTheLoadedScenesAndAdditiveLoadJoinsThem) {
    auto old = Engine::GameObject::Create("Old Root");
    AddRecorder(old, false);
    auto kept = Engine::GameObject::Create("Kept");
    // Takes the object out of the scene that the next load replaces, which is why it survives
    // while "Old Root" does not.
    Engine::Object::DontDestroyOnLoad(kept);
    // Drops the calls made while setting up, so the list below holds only what the load caused.
    TakeCalls();

    Scene* lobby = SceneManager::LoadScene("Lobby", LoadSceneMode::Single);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(&SceneManager::GetActiveScene(), lobby);
    EXPECT_TRUE(lobby->IsLoaded());
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    // The old scene's objects are torn down before the new ones are built. No Start call is
    // listed, since that waits for a frame and none has run.
    EXPECT_EQ(TakeCalls(), (CallLog{"Old Root.OnDisable", "Old Root.OnDestroy", "Lobby Root.Awake",
                                    "Lobby Root.OnEnable"}));
    // The change of active scene is reported last, after the load.
    EXPECT_EQ(TakeEvents(), (Strings{"unloaded Main", "loaded Lobby (Single)", "active Main>Lobby"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);

    Scene* lane = SceneManager::LoadScene("Lane", LoadSceneMode::Additive);
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(&SceneManager::GetActiveScene(), lobby);
    EXPECT_EQ(RootNames(*lane), Strings{"Pins"});
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(0), lobby);
    EXPECT_EQ(SceneManager::GetSceneAt(1), lane);
    // An additive load leaves the active scene as it is, so there is no "active" event here.
    EXPECT_EQ(TakeEvents(), Strings{"loaded Lane (Additive)"});

    // Objects made afterwards go to the active scene, not to the last one loaded.
    EXPECT_EQ(&Engine::GameObject::Create("Later")->GetScene(), lobby);
}

TEST_F(SceneManagerTest, ASingleLoadBeforeTheLoopStartedReplacesTheFirstSceneToo) {
    // Undoes the Start made in SetUp. The registry stays, so "Lobby" can still be loaded below.
    Engine::PlayerLoop::Reset();
    auto early = Engine::GameObject::Create("Early");
    Scene* lobby = SceneManager::LoadScene("Lobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(early);
    EXPECT_EQ(Engine::World::Instance().FindScene("Main"), nullptr);
    // Starting the loop must not bring "Main" back: the loaded scene stays active and is the only
    // one.
    Engine::PlayerLoop::Start();
    EXPECT_EQ(&SceneManager::GetActiveScene(), lobby);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneManagerTest, AnAsynchronousLoadRunsOverFramesAndActivatesAtTheEnd) {
    auto operation = SceneManager::LoadSceneAsync("Lane", LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    int completions = 0;
    operation->Completed().Add([&](Engine::AsyncOperation& done) {
        EXPECT_EQ(&done, operation.get());
        // Completion is announced after activation, so a handler can already find the scene.
        EXPECT_NE(SceneManager::GetSceneByName("Lane"), nullptr);
        ++completions;
    });
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    EXPECT_EQ(SceneManager::PendingOperationCount(), 1);

    // The load frames share the first 0.9 of the progress: one of two gives 0.45, both give 0.9.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FLOAT_EQ(operation->Progress(), 0.45f);
    Engine::PlayerLoop::RunFrame();
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    // All load frames are spent, but the scene is not there yet and its builder has not run; both
    // happen in the frame that activates it.
    EXPECT_EQ(SceneManager::GetSceneByName("Lane"), nullptr);
    EXPECT_TRUE(TakeCalls().empty());

    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TakeCalls(), (CallLog{"Pins.Awake", "Pins.OnEnable"}));
    EXPECT_EQ(TakeEvents(), Strings{"loaded Lane (Additive)"});
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Main");
    EXPECT_EQ(SceneManager::PendingOperationCount(), 0);

    // The new objects get their Start call in the frame after the activation, and the completion
    // is not announced a second time.
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(TakeCalls(), CallLog{"Pins.Start"});
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneManagerTest, ALoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    auto operation = SceneManager::LoadSceneAsync(laneIndex, LoadSceneMode::Single);
    ASSERT_NE(operation, nullptr);
    operation->SetAllowSceneActivation(false);
    // Three frames would complete this load, so after six only the withheld permission can be
    // holding it back. The old scene stays active and loaded meanwhile.
    Engine::PlayerLoop::RunFrames(6);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Main");

    operation->SetAllowSceneActivation(true);
    // One frame is enough, because the load frames are already spent and only the activation is
    // left.
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Lane");
    EXPECT_EQ(TakeEvents(), (Strings{"unloaded Main", "loaded Lane (Single)", "active Main>Lane"}));
}

TEST_F(SceneManagerTest, OperationsRunOneAtATimeInTheOrderTheyWereAskedFor) {
    // With no load frames this scene needs just the one that activates it. If operations ran side
    // by side, it would be done before the lane's three frames are over.
    SceneManager::RegisterScene("Quick", {}, {0, 1});
    auto lane = SceneManager::LoadSceneAsync("Lane", LoadSceneMode::Additive);
    auto quick = SceneManager::LoadSceneAsync("Quick", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::PendingOperationCount(), 2);

    EXPECT_EQ(RunUntilDone(lane), (std::vector<float>{0.45f, 0.9f, 1.0f}));
    // Waiting behind the first one, the second has not moved although it needs no load frames.
    EXPECT_FALSE(quick->IsDone());
    // The single step to 1 shows that the wait in the queue cost it nothing of its own progress.
    EXPECT_EQ(RunUntilDone(quick), std::vector<float>{1.0f});
    EXPECT_EQ(TakeEvents(), (Strings{"loaded Lane (Additive)", "loaded Quick (Additive)"}));
}

TEST_F(SceneManagerTest, AnUnloadDestroysTheScenesObjectsAndHandsTheActiveSceneOver) {
    Scene* lobby = SceneManager::LoadScene("Lobby", LoadSceneMode::Single);
    Scene* lane = SceneManager::LoadScene("Lane", LoadSceneMode::Additive);
    // Makes the scene about to be unloaded the active one, so the unload has to pass that role to
    // "Lobby".
    ASSERT_TRUE(SceneManager::SetActiveScene(*lane));
    Engine::PlayerLoop::RunFrame();  // their Start calls
    TakeCalls();
    TakeEvents();

    auto operation = SceneManager::UnloadSceneAsync(*lane);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(RunUntilDone(operation), (std::vector<float>{0.5f, 1.0f}));
    // The Scene object can still be read after the unload and reports that it is not loaded, so a
    // pointer kept by a caller is not left dangling by the unload itself.
    EXPECT_FALSE(lane->IsLoaded());
    EXPECT_EQ(SceneManager::GetSceneByName("Lane"), nullptr);
    EXPECT_EQ(&SceneManager::GetActiveScene(), lobby);
    EXPECT_EQ(TakeCalls(), (CallLog{"Pins.OnDisable", "Pins.OnDestroy"}));
    // The unload is reported before the handover, so a handler for the first event is called
    // before anyone has heard of the new active scene.
    EXPECT_EQ(TakeEvents(), (Strings{"unloaded Lane", "active Lane>Lobby"}));

    // A scene that is gone can be neither activated nor unloaded again.
    log.Clear();
    EXPECT_FALSE(SceneManager::SetActiveScene(*lane));
    EXPECT_EQ(SceneManager::UnloadSceneAsync(*lane), nullptr);
    // One error for each of the two refused requests.
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 2u);
}

TEST_F(SceneManagerTest, RequestsThatCannotBeCarriedOutAreRefusedWithAnError) {
    // Each request is kept as a callable that returns true when it was refused, so it runs only
    // after the log is cleared and its error can be counted alone.
    struct Case {
        const char* what;
        std::function<bool()> refused;
        const char* logged;
    };
    // Only "Main" is loaded here. "Lobby" is registered but not loaded, and with two registered
    // scenes the build index 7 names nothing.
    const Case cases[] = {
        {"unknown name", [] { return !SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive); },
         "Scene 'Nowhere' couldn't be loaded"},
        {"unknown index", [] { return SceneManager::LoadScene(7) == nullptr; }, "build index 7"},
        {"negative index", [] { return !SceneManager::LoadSceneAsync(-1); }, "build index -1"},
        {"only loaded scene", [] { return !SceneManager::UnloadSceneAsync("Main"); },
         "Unloading the last loaded scene 'Main'"},
        {"scene not loaded", [] { return !SceneManager::UnloadSceneAsync("Lobby"); },
         "'Lobby' cannot be unloaded because it is not loaded"},
        {"persistent scene",
         [] { return !SceneManager::UnloadSceneAsync(Engine::World::Instance().DontDestroyOnLoadScene()); },
         "The DontDestroyOnLoad scene cannot be unloaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_TRUE(c.refused());
        EXPECT_EQ(log.Count(Engine::LogType::Error, c.logged), 1);
    }
    // A refused request must not stay in the queue, where it would hold up the operations behind
    // it.
    EXPECT_EQ(SceneManager::PendingOperationCount(), 0);
    EXPECT_THROW(SceneManager::RegisterScene(""), Halvoran::ArgumentException);
    EXPECT_THROW(SceneManager::RegisterScene("Broken", {}, {-1, 1}), Halvoran::ArgumentOutOfRangeException);
}

TEST_F(SceneManagerTest, BuildIndicesFollowTheRegistrationOrder) {
    EXPECT_EQ(lobbyIndex, 0);
    EXPECT_EQ(laneIndex, 1);
    EXPECT_EQ(SceneManager::RegisterScene("Lobby"), 0);  // again: same index, new builder
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "Scenes/Lane");
    // An index past the end gives an empty path and no exception.
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(2), "");

    Scene* lobby = SceneManager::LoadScene(0, LoadSceneMode::Additive);
    ASSERT_NE(lobby, nullptr);
    // The second registration came without a builder and replaced the one that makes "Lobby Root",
    // so the scene loads empty.
    EXPECT_TRUE(RootNames(*lobby).empty());
    EXPECT_EQ(SceneManager::GetBuildIndex(*lobby), 0);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0), lobby);
    EXPECT_EQ(SceneManager::GetBuildIndex(SceneManager::GetActiveScene()), -1);  // "Main" is not registered
}

TEST_F(SceneManagerTest, CreatedScenesTakeObjectsMovedIntoThem) {
    Scene& core = SceneManager::CreateScene("Core");
    EXPECT_TRUE(core.IsLoaded());
    EXPECT_EQ(SceneManager::GetSceneByName("Core"), &core);
    // A name already in use and an empty one throw, unlike load requests that cannot be met, which
    // log an error and return null.
    EXPECT_THROW(SceneManager::CreateScene("Core"), Halvoran::ArgumentException);
    EXPECT_THROW(SceneManager::CreateScene(""), Halvoran::ArgumentException);

    auto root = Engine::GameObject::Create("Services");
    auto child = CreateChild(root, "Child");
    // Moving a root takes its children along, so both objects report the new scene.
    SceneManager::MoveGameObjectToScene(root, core);
    EXPECT_EQ(&root->GetScene(), &core);
    EXPECT_EQ(&child->GetScene(), &core);
    EXPECT_EQ(RootNames(core), Strings{"Services"});
    EXPECT_TRUE(RootNames(SceneManager::GetActiveScene()).empty());
    // A child cannot be moved on its own: its scene is that of the root above it.
    EXPECT_THROW(SceneManager::MoveGameObjectToScene(child, SceneManager::GetActiveScene()),
                 Halvoran::ArgumentException);
}

TEST_F(SceneManagerTest, AResetOfTheLoopDropsPendingOperationsAndHandlers) {
    auto operation = SceneManager::LoadSceneAsync("Lane", LoadSceneMode::Additive);
    // One frame lets the operation make progress first, so the reset catches it halfway and not
    // merely waiting.
    Engine::PlayerLoop::RunFrame();
    Engine::PlayerLoop::Reset();
    EXPECT_EQ(SceneManager::PendingOperationCount(), 0);
    // More frames than the three this load needs, so it would have finished had the reset not
    // dropped it.
    Engine::PlayerLoop::RunFrames(5);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Lane"), nullptr);
    // The registry outlives the reset; the event handlers of the old session do not.
    ASSERT_NE(SceneManager::LoadScene("Lane", LoadSceneMode::Additive), nullptr);
    // "Lane" has just been loaded, so a handler that survived the reset would have left an event
    // here.
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(SceneManagerTest, AFailingBuilderIsLoggedAndTheSceneStillLoads) {
    // Throws after making an object, to show that what was built before the fault is kept and that
    // the exception does not reach the caller of LoadScene.
    SceneManager::RegisterScene("Faulty", [](Scene&) {
        Engine::GameObject::Create("Made before the fault");
        throw std::runtime_error("broken descriptor");
    });
    Scene* faulty = SceneManager::LoadScene("Faulty", LoadSceneMode::Additive);
    ASSERT_NE(faulty, nullptr);
    EXPECT_TRUE(faulty->IsLoaded());
    EXPECT_EQ(RootNames(*faulty), Strings{"Made before the fault"});
    EXPECT_EQ(log.Count(Engine::LogType::Error, "broken descriptor"), 1);
}

TEST_F(SceneManagerTest, ScenesNotRegisteredInCodeComeFromTheSceneResources) {
    TestSupport::TempFolder folder;
    std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "Scenes");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(std::filesystem::path(folder.Path()) / "Scenes" / "Arena.txt") << "Arena Floor";
    Engine::Resources::SetRootFolder(folder.Path());
    // Uses the text of the descriptor as the object's name, so the root called "Arena Floor"
    // proves that the file was read and passed on.
    SceneManager::SetResourceSceneBuilder([](const Engine::TextAsset& descriptor, Scene&) {
        Engine::GameObject::Create(descriptor.Text());
    });

    auto operation = SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    RunUntilDone(operation);
    Scene* arena = SceneManager::GetSceneByName("Arena");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(RootNames(*arena), Strings{"Arena Floor"});
    EXPECT_EQ(SceneManager::LoadScene("../Arena"), nullptr);
    // The temporary folder goes away with this test, so later ones must not be left looking for
    // resources in it.
    Engine::Resources::SetRootFolder({});
}

}  // namespace
}  // namespace EngineTests
