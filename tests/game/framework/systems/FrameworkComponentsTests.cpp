#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/framework/GameFrameworkTypes.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "support/LogCapture.h"
#include "game/framework/systems/SystemsTestSupport.h"

namespace SystemsTests {
namespace {

struct StoredEvent : Dalvo::EventData {
    StoredEvent() { StoreInCollector = true; }
};

// How a test fills the bus and the container, and sees that a deinitialization emptied them.
struct BusTraits {
    using Type = Dalvo::ProjectEventBus;
    static void Fill(Type& bus) { bus.Fire<StoredEvent>(); }
    static bool IsEmpty(const Type& bus) { return bus.GetCollector().GetEventsWithType<StoredEvent>().empty(); }
};
struct ContainerTraits {
    using Type = Dalvo::ProjectDIContainer;
    static void Fill(Type& container) { container.Register(std::make_shared<StoredEvent>()); }
    static bool IsEmpty(const Type& container) { return container.GetReference<StoredEvent>() == nullptr; }
};

template <typename Traits>
class ProjectComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::Start();  // the first scene is loaded from here on
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }
};

using ProjectComponents = ::testing::Types<BusTraits, ContainerTraits>;
TYPED_TEST_SUITE(ProjectComponentTest, ProjectComponents);

TYPED_TEST(ProjectComponentTest, DestroyingItsObjectDeinitializesItAndGivesUpTheInstance) {
    using Component = typename TypeParam::Type;
    auto component = Engine::GameObject::Create("Project")->template AddComponent<Component>();
    // Kept past its release by the world, to look at it after the destruction.
    auto kept = std::dynamic_pointer_cast<Component>(component->shared_from_this());
    kept->Initialize();
    TypeParam::Fill(*kept);
    ASSERT_EQ(Component::Instance(), kept.get());

    Engine::Object::Destroy(&component->GetGameObject());
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(TypeParam::IsEmpty(*kept));
    EXPECT_EQ(Component::Instance(), nullptr);
}

TYPED_TEST(ProjectComponentTest, WithNoneSetTheInstanceIsTheFirstActiveOneInTheLoadedScenes) {
    using Component = typename TypeParam::Type;
    EXPECT_EQ(Component::Instance(), nullptr);

    auto hidden = Engine::GameObject::Create("Hidden");
    hidden->template AddComponent<Component>();
    hidden->SetActive(false);
    auto root = Engine::GameObject::Create("Cascade");
    auto child = Engine::GameObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    auto found = child->template AddComponent<Component>();
    auto later = Engine::GameObject::Create("Later")->template AddComponent<Component>();

    EXPECT_EQ(Component::Instance(), found.Get());
    // Cached: a later initialization elsewhere does not take the place.
    later->Initialize();
    EXPECT_EQ(Component::Instance(), found.Get());
}

// A cascade controller as a template carries it, with references to its bus and container.
class TemplateController final : public Scripted<Dalvo::SystemsCascadeSingleton<TemplateController>> {
public:
    Engine::Ref<Dalvo::ProjectEventBus> eventBus;
    Engine::Ref<Dalvo::ProjectDIContainer> diContainer;

    HALVORAN_FIELDS(TemplateController) {
        HALVORAN_FIELD(eventBus);
        HALVORAN_FIELD(diContainer);
    }
};

constexpr const char* CascadeTemplate = R"({
  "objects": [
    {
      "name": "ProjectSystemCascade",
      "components": [
        {"type": "Tests.TemplateController", "fields": {
          "updateType": "Late", "initializeOnStart": false, "isDestroyableOnLoad": false,
          "eventBus": {"ref": "ProjectSystemCascade/EventBus"},
          "diContainer": {"ref": "ProjectSystemCascade/DIContainer"}
        }}
      ],
      "children": [
        {"name": "EventBus", "components": [
          {"type": "Dalvo.ProjectEventBus", "fields": {"storeAllEventsInCollector": true}}
        ]},
        {"name": "DIContainer", "components": [{"type": "Dalvo.ProjectDIContainer"}]}
      ]
    }
  ]
})";

class GameFrameworkTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        templates.emplace(types);
        Dalvo::RegisterGameFrameworkTypes(types);
        Dalvo::RegisterSystemsCascadeSingletonType<TemplateController>(types, "Tests.TemplateController", "Tests");
    }
    void TearDown() override {
        templates.reset();
        Engine::PlayerLoop::Reset();
    }

    Halvoran::Reflection::TypeRegistry types;
    std::optional<Halvoran::Engine::LocalTemplateRegistry> templates;
    TestSupport::LogCapture log;
};

TEST_F(GameFrameworkTypesTest, ATemplateCarriesTheCascadeWithItsBusAndContainerAndTheirSettings) {
    auto loaded = Engine::Templates::Parse("ProjectSystemCascade", CascadeTemplate);
    ASSERT_TRUE(loaded) << loaded.error;
    auto cascade = Engine::Templates::Instantiate(*loaded.value);
    auto controller = cascade->GetComponent<TemplateController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->updateType, Dalvo::SystemsCascadeController::UpdateType::Late);
    EXPECT_FALSE(controller->initializeOnStart);
    EXPECT_FALSE(controller->isDestroyableOnLoad);
    ASSERT_TRUE(controller->eventBus);
    ASSERT_TRUE(controller->diContainer);
    EXPECT_EQ(&controller->eventBus->GetGameObject(), &cascade->GetTransform().Find("EventBus")->GetGameObject());
    EXPECT_EQ(&controller->diContainer->GetGameObject(),
              &cascade->GetTransform().Find("DIContainer")->GetGameObject());
    EXPECT_TRUE(controller->eventBus->StoreAllEventsInCollector());
}

}  // namespace
}  // namespace SystemsTests
