/*
 * Checks that the menu tutorial's systems pass the tutorial on the player's first arrival in the
 * lobby, and that focus points are listed by key while they exist. The fixture starts the player
 * data and the progression service, registers the services in the container and only then
 * initializes the systems. A test then fires menu events or works the focus points, and reads the
 * outcome from the progression flag, the last reported analytics step, the recorded events or the
 * focus point holder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/collections/TypeNames.h"
#include "game/GameTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/flow/tutorial/MenuTutorialData.h"
#include "game/flow/tutorial/MenuTutorialSystems.h"
#include "game/flow/tutorial/TutorialFocusPoint.h"
#include "game/flow/tutorial/TutorialFocusPointsHolder.h"
#include "game/framework/injection/DIContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace GameTests {
namespace {

using Services::TutorialProgressionService;

// The menu tutorial's systems on the project bus and a project container of the test's own, over
// a real progression service on the test's own player data. Pass() runs them once.
class MenuTutorialTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The configuration comes before the data and the progression service, because the service
        // is handed both when it is built.
        Configure(R"("TutorialConfig": {"pitcherScenario": {"scenarioId": "Pitcher", "Steps": [{"ID": "a"}]}})");
        StartData();
        tutorial = std::make_shared<TutorialProgressionService>(TutorialProgressionService::Environment{
            .dataService = data, .frameHost = frameHost, .config = config, .projectBus = [this] { return &bus.bus; }});
        tutorial->Initialize();
        ASSERT_TRUE(tutorial->IsDataLoaded());
        // Both services are registered before the systems are built and initialized, so what the
        // systems look up in the container is already there.
        container.Initialize();
        container.Register(tutorial);
        container.Register(devToDev);
        systems = std::make_unique<Game::MenuTutorialSystems>(&bus.bus, &container);
        for (const auto& system : systems->InitializeSystems) system->Initialize();
    }

    // The systems were given plain pointers to the bus and the container, so they go first, while
    // both still work. gtest runs this even when an assertion ended SetUp early, hence the checks
    // on the service.
    void TearDown() override {
        systems.reset();
        container.Deinitialize();
        if (tutorial && tutorial->IsInitialized()) tutorial->Deinitialize();
        GameDataTest::TearDown();
    }

    void Pass() {
        for (const auto& system : systems->ExecuteSystems) system->Execute();
    }

    // Returns the fired event so that a test can see after a pass whether a system marked it
    // destroyed.
    std::shared_ptr<Game::MenuLoadedEvent> MenuLoaded(bool initialLoading) {
        auto loaded = std::make_shared<Game::MenuLoadedEvent>();
        loaded->IsInitialLoading = initialLoading;
        bus.bus.Fire(loaded);
        return loaded;
    }

    // A lobby control marked with that key, created active.
    static Engine::Ref<Game::TutorialFocusPoint> FocusPoint(const std::string& key) {
        // The object is inactive while the component is added and keyed, so the point is first
        // enabled by the last SetActive, with its key already in place.
        auto object = Engine::GameObject::Create("Control " + key);
        object->SetActive(false);
        auto point = object->AddComponent<Game::TutorialFocusPoint>();
        point->pointKey = key;
        object->SetActive(true);
        return point;
    }

    std::shared_ptr<Game::TutorialFocusPointsHolder> Holder() {
        return container.GetReference<Game::TutorialFocusPointsHolder>();
    }

    TestProjectBus bus;
    Dalvo::ProjectDIContainer container;
    std::shared_ptr<TutorialProgressionService> tutorial;
    std::shared_ptr<Game::DevToDevAnalyticsService> devToDev = std::make_shared<Game::DevToDevAnalyticsService>();
    std::unique_ptr<Game::MenuTutorialSystems> systems;
};

TEST_F(MenuTutorialTest, TheGroupPutsItsTwoRecordsInTheGlobalContextBeforeItWatchesTheLobby) {
    std::vector<std::string> names;
    // typeid on the dereferenced pointer gives the system's run-time type, so the names show the
    // real order of initialization.
    for (const auto& system : systems->InitializeSystems) names.push_back(Halvoran::ShortTypeName(typeid(*system)));
    EXPECT_EQ(names, (std::vector<std::string>{"InitializeTutorialFocusPointsHolderSystem",
                                               "InitializeMenuTutorialDataSystem", "MenuTutorialStartedReactSystem"}));
    ASSERT_EQ(systems->ExecuteSystems.size(), 1U);
    ASSERT_TRUE(Holder());
    EXPECT_TRUE(Holder()->tutorialPoints.empty());
    const auto menuTutorial = container.GetReference<Game::MenuTutorialData>();
    ASSERT_TRUE(menuTutorial);
    EXPECT_FALSE(menuTutorial->IsStarted);
    EXPECT_EQ(menuTutorial->currentStep(), nullptr);
    EXPECT_FALSE(menuTutorial->IsCurrentlyStartedScenario("Menu"));
}

// The first arrival in the lobby, whether after the initial loading or after the first match,
// passes the menu tutorial and reports the passed state (-2); later ones report nothing.
TEST_F(MenuTutorialTest, TheFirstLobbyArrivalPassesTheMenuTutorial) {
    // The first event carries IsInitialLoading true in round one and false in round two; both must
    // pass the tutorial.
    for (const bool afterTheFirstMatch : {false, true}) {
        SCOPED_TRACE(afterTheFirstMatch ? "after the first match" : "after the initial loading");
        // Undoes the previous round, which left the flag set.
        tutorial->TutorialMenuPassed->SetValue(false);
        // The player's tutorial has begun: its progress exists.
        ASSERT_TRUE(tutorial->GetNextGameTutorialProgress());
        // 99 is only a marker: a reading of -2 after the pass proves that the pass reported.
        devToDev->UpdateTutorial(99);
        const auto first = MenuLoaded(!afterTheFirstMatch);
        // A second arrival waits in the same pass, and neither event may be used up by it.
        const auto second = MenuLoaded(false);
        Pass();
        EXPECT_TRUE(tutorial->TutorialMenuPassed->Value());
        ASSERT_TRUE(devToDev->TutorialStep());
        EXPECT_EQ(*devToDev->TutorialStep(), -2);
        EXPECT_FALSE(first->IsDestroyed) << "left for the lobby's handlers";
        EXPECT_FALSE(second->IsDestroyed);

        // With the marker back at 99, any further report would overwrite it.
        devToDev->UpdateTutorial(99);
        MenuLoaded(false);
        Pass();
        EXPECT_EQ(*devToDev->TutorialStep(), 99) << "nothing after the first arrival";
    }
}

TEST_F(MenuTutorialTest, AfterASkipTheLobbyArrivalReportsNothing) {
    tutorial->SkipTutorial();
    ASSERT_TRUE(tutorial->TutorialMenuPassed->Value());
    MenuLoaded(true);
    Pass();
    // No marker is set in this test, so the step stays empty unless the pass reports one.
    EXPECT_FALSE(devToDev->TutorialStep());
}

TEST_F(MenuTutorialTest, AFocusPointIsListedWhileItExistsAndReportsItsChangesAndPresses) {
    const auto refreshes = bus.Record<Game::MenuTutorialRefreshFocusPointEvent>();
    const auto presses = bus.Record<Game::TutorialFocusPointPressedEvent>();
    auto play = FocusPoint("PlayButton");
    auto shop = FocusPoint("ShopButton");
    ASSERT_EQ(Holder()->tutorialPoints.size(), 2U);
    EXPECT_EQ(Holder()->tutorialPoints.at("PlayButton").Get(), play.Get());
    EXPECT_EQ(refreshes->size(), 2U) << "each was enabled";

    // Disabling and enabling each raise a refresh, so the two from creation become 2 + 2 = 4.
    play->GetGameObject().SetActive(false);
    play->GetGameObject().SetActive(true);
    EXPECT_EQ(refreshes->size(), 4U);

    Engine::UI::PointerEventData click{};
    play->OnPointerClick(click);
    ASSERT_EQ(presses->size(), 1U);
    EXPECT_EQ(presses->front()->PointKey, "PlayButton");

    // DestroyImmediate takes effect at once rather than at the end of the frame, so the holder can
    // be checked on the next line.
    Engine::Object::DestroyImmediate(&play->GetGameObject());
    ASSERT_EQ(Holder()->tutorialPoints.size(), 1U);
    EXPECT_TRUE(Holder()->tutorialPoints.contains("ShopButton"));
    Engine::Object::DestroyImmediate(&shop->GetGameObject());
    EXPECT_TRUE(Holder()->tutorialPoints.empty());
}

}  // namespace
}  // namespace GameTests
