#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/GameTestSupport.h"
#include "game/flow/InitializeChestCameraLoaderCommand.h"
#include "game/framework/injection/DIContainer.h"
#include "game/ui/chests/IChestsCamera.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace GameTests {
namespace {

using Game::InitializeChestCameraLoaderCommand;

// A chest view that notes the container it was handed.
class ChestViewStandIn final : public Engine::Behaviour, public Game::IChestsCamera {
public:
    void Initialize(Dalvo::IDIContainer& container) override {
        given = &container;
        ++initialized;
    }
    Dalvo::IDIContainer* given = nullptr;
    int initialized = 0;
};

class ChestViewContainer final : public Dalvo::DIContainer {};

class InitializeChestCameraTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The static local registers the type once per process, because the registry outlives a
        // single test. The type hook below is set for each test instead, since TearDown clears it.
        static const bool registered = [] {
            Halvoran::Utility::ReflectionUtility::Registry()
                .Class<ChestViewStandIn>("GameTests.ChestViewStandIn", Game::GameAssemblyName)
                .Base<Engine::Behaviour>();
            return true;
        }();
        (void)registered;
        Engine::Templates::SetTypeHook(
            std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
        container = Engine::GameObject::Create("Container")->AddComponent<ChestViewContainer>();
    }
    void TearDown() override {
        Engine::Templates::SetTypeHook(nullptr);
        GameDataTest::TearDown();
    }

    // Has to run before PerformStep, which reads the template. A second call replaces the earlier
    // template, as the file is truncated.
    void ShipTemplate(const std::string& componentType) {
        std::ofstream(std::filesystem::path(resources.Path()) / "ChestsCamera.json", std::ios::trunc)
            << R"({"objects": [{"name": "ChestsCamera", "components": [{"type": ")" << componentType << R"("}]}]})";
    }
    // Gives an empty reference when no object of that name exists, so a test can assert on the
    // result before using it.
    static Engine::Ref<ChestViewStandIn> Placed() {
        const auto object = Engine::GameObject::Find("ChestsCamera");
        return object ? object->GetComponent<ChestViewStandIn>() : Engine::Ref<ChestViewStandIn>{};
    }

    Engine::Ref<ChestViewContainer> container;
};

TEST_F(InitializeChestCameraTest, TheStepPutsTheChestViewUpOnceAndHandsItTheContainer) {
    ShipTemplate("GameTests.ChestViewStandIn");
    InitializeChestCameraLoaderCommand step(nullptr, container.Get());
    EXPECT_TRUE(step.IsReady());
    step.PerformStep();
    const auto placed = Placed();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->given, container.Get());

    // One kept across scene changes is found there and no second one is put up.
    Engine::Object::DontDestroyOnLoad(&placed->GetGameObject());
    InitializeChestCameraLoaderCommand again(nullptr, container.Get());
    again.PerformStep();
    // The count is 2 on the same instance: one Initialize from the first step and one from the
    // second, which reused the view instead of building another.
    EXPECT_EQ(placed->initialized, 2);
    int views = 0;
    // The kept view may sit in a different scene from the one a new view would go to, so the roots
    // of all scenes are counted.
    for (const auto* scene : Engine::World::Instance().Scenes())
        for (const auto& top : scene->GetRootGameObjects())
            views += static_cast<int>(top->GetComponentsInChildren<ChestViewStandIn>(true).size());
    EXPECT_EQ(views, 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, ""), 0);
}

TEST_F(InitializeChestCameraTest, ARunWhoseTypesCannotMakeTheChestViewWarnsAndGoesOn) {
    for (const char* type : {"", "Game.ChestsCamera"}) {
        SCOPED_TRACE(type);
        if (*type) ShipTemplate(type);  // first no template at all, then one of a type this run lacks
        InitializeChestCameraLoaderCommand step(nullptr, container.Get());
        step.PerformStep();
        EXPECT_TRUE(step.IsReady());
        EXPECT_FALSE(Engine::GameObject::Find("ChestsCamera"));
        EXPECT_EQ(log.Count(Engine::LogType::Warning, "InitializeChestCameraLoaderCommand: there is no chest view: "), 1);
        // Without clearing, the warning of the first pass would still be counted in the second,
        // giving 2 where 1 is expected.
        log.Clear();
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);
}

}  // namespace
}  // namespace GameTests
