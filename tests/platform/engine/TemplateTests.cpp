/*
 * Checks the path from JSON text to live game objects. Templates::Load reads a resource and Parse
 * takes the text directly; both give a result that holds either a template or an error message,
 * and Instantiate or InstantiateAll then builds objects from the template as often as asked.
 * LoadAsync answers from the player loop on a later frame, and SceneManager fills a scene from the
 * template stored under Scenes/ and the scene's name. The fixture points the resource root at a
 * temporary folder, so tests write their resources before loading them.
 */
#include "platform/engine/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/EngineTest.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "support/CaseNames.h"

namespace EngineTests {
namespace {

using Engine::Templates;
using Strings = std::vector<std::string>;

// Covers the optional parts of the format: a rotation of three numbers is in degrees, while Pin's
// has four. Gutter and Deck leave out the tag, layer and transform, so they show the defaults.
constexpr const char* LaneTemplate = R"({
  "objects": [
    {
      "name": "Lane",
      "tag": "Lane",
      "layer": 4,
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
      "children": [
        {"name": "Gutter", "active": false},
        {"name": "Deck", "children": [{"name": "Pin", "transform": {"rotation": [0, 0, 0, 1]}}]}
      ]
    }
  ]
})";

class TemplateTest : public EngineTest {
public:
    // The base set-up runs first, then this fixture's own settings. Without a type hook no
    // component type is known, which the ComponentWithoutHook case below depends on.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Resources::SetRootFolder(folder.Path());
        Templates::SetTypeHook(nullptr);
    }
    // Undoes the process-wide settings before the base tears down, so that scenes registered by
    // one test and its temporary folder do not reach the next.
    void TearDown() override {
        Engine::SceneManager::ClearSceneRegistry();
        Engine::Resources::SetRootFolder({});
        EngineTest::TearDown();
    }

    void Write(const std::string& path, const std::string& text) const {
        folder.WriteResource(path, text);
    }

    // Lists the direct children in sibling order; grandchildren are left out, so Lane gives Gutter
    // and Deck but not Pin.
    static Strings Names(const Engine::Transform& transform) {
        Strings names;
        for (std::size_t i = 0; i < transform.ChildCount(); ++i) names.push_back(transform.GetChild(i).GetGameObject().Name());
        return names;
    }

    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
};

TEST_F(TemplateTest, ALoadedTreeInstantiatesWithEveryObjectsSettings) {
    Write("Lanes/Lane", LaneTemplate);
    auto loaded = Templates::Load("Lanes/Lane");
    ASSERT_TRUE(loaded) << loaded.error;
    // The template is named after its resource path, while the object made from it below takes the
    // name in the JSON.
    EXPECT_EQ(loaded.value->Name(), "Lanes/Lane");
    ASSERT_NE(loaded.value->Find("Lane/Deck/Pin"), nullptr);
    EXPECT_EQ(loaded.value->Find("Lane/Deck/Pin")->path, "Lane/Deck/Pin");
    // A path must name each step from the top-level object down: Pin lies under Deck, so leaving
    // Deck out finds nothing.
    EXPECT_EQ(loaded.value->Find("Lane/Pin"), nullptr);

    auto lane = Templates::Instantiate(*loaded.value);
    EXPECT_EQ(lane->Name(), "Lane");
    EXPECT_EQ(lane->Tag(), "Lane");
    EXPECT_EQ(lane->Layer(), 4);
    EXPECT_TRUE(lane->ActiveSelf());
    const auto& transform = lane->GetTransform();
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f));
    const glm::vec3 forward = transform.Forward();
    // Compared with a tolerance because the turn goes through floating-point trigonometry, whereas
    // position and scale are taken over exactly.
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "90 degrees about +Y turns forward (+Z) to +X";
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_EQ(Names(transform), (Strings{"Gutter", "Deck"}));
    EXPECT_FALSE(transform.GetChild(0).GetGameObject().ActiveSelf());
    EXPECT_TRUE(transform.GetChild(1).GetGameObject().ActiveInHierarchy());
    // Transform::Find starts below the transform it is called on, so this path leaves out Lane,
    // unlike the template's own Find above.
    ASSERT_NE(transform.Find("Deck/Pin"), nullptr);
    EXPECT_EQ(transform.Find("Deck/Pin")->GetGameObject().Tag(), "Untagged");
}

TEST_F(TemplateTest, InstancesAreIndependentOfEachOtherAndOfTheTemplate) {
    auto loaded = Templates::Parse("Lane", LaneTemplate);
    ASSERT_TRUE(loaded) << loaded.error;
    auto first = Templates::Instantiate(*loaded.value);
    auto second = Templates::Instantiate(*loaded.value);
    ASSERT_NE(first.Get(), second.Get());
    // Changes the first instance in three ways, a child's position, the root's name and the number
    // of children, so that any state shared with the second would show.
    first->GetTransform().Find("Deck")->SetLocalPosition({9.0f, 9.0f, 9.0f});
    first->SetName("Moved");
    Engine::Object::DestroyImmediate(&first->GetTransform().GetChild(0).GetGameObject());
    EXPECT_EQ(second->Name(), "Lane");
    EXPECT_EQ(Names(second->GetTransform()), (Strings{"Gutter", "Deck"}));
    EXPECT_EQ(second->GetTransform().Find("Deck")->LocalPosition(), glm::vec3(0.0f));
    // The second instance was made before the changes; a third one made after them shows that the
    // template itself is unaltered.
    auto third = Templates::Instantiate(*loaded.value);
    EXPECT_EQ(Names(third->GetTransform()), (Strings{"Gutter", "Deck"}));
}

TEST_F(TemplateTest, InstantiatingUnderAParentKeepsTheTemplatesLocalValues) {
    auto loaded = Templates::Parse("Lane", LaneTemplate);
    ASSERT_TRUE(loaded) << loaded.error;
    auto alley = Engine::GameObject::Create("Alley");
    alley->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    auto lane = Templates::Instantiate(*loaded.value, &alley->GetTransform());
    EXPECT_EQ(lane->GetTransform().Parent(), &alley->GetTransform());
    // The values stay local to the parent. Were they kept as world values, the local x would be 1
    // - 10 = -9, because Alley stands at x = 10.
    EXPECT_EQ(lane->GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TemplateTest, ATemplateWithSeveralTopLevelObjectsInstantiatesThemAllTogether) {
    auto loaded = Templates::Parse("Pair", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    ASSERT_TRUE(loaded) << loaded.error;
    // Instantiate returns a single object, so a template with two top-level objects is refused
    // there and needs InstantiateAll, which keeps their order.
    EXPECT_THROW(Templates::Instantiate(*loaded.value), Halvoran::InvalidOperationException);
    auto roots = Templates::InstantiateAll(*loaded.value);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->Name(), "B");
}

struct FormatCase {
    std::string name;
    std::string text;
    std::string error;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const FormatCase& formatCase, std::ostream* out) { *out << formatCase.name; }

// TemplateTest already brings in the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class TemplateFormatErrorTest : public TemplateTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TemplateFormatErrorTest, NamesTheTemplateAndThePlace) {
    auto loaded = Templates::Parse("Tests/Broken", GetParam().text);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error, "Template 'Tests/Broken': " + GetParam().error);
}

// Lines and columns count from 1. A bad or unknown entry is located by its value, not its key: in
// UnknownObjectKey the key "colour" starts at column 55 and the reported 65 is where its value 1
// stands. A missing name is located by the opening brace of its object instead. Nested objects are
// named by their path, as in 'A/B', which is why a name may not contain a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFormatErrorTest,
    ::testing::Values(
        FormatCase{"MalformedJson", "{\n  \"objects\": [\n    {\"name\" \"A\"}\n  ]\n}",
                   "malformed JSON at line 3, column 13: expected ':' after an object key"},
        FormatCase{"TextAfterTheDocument", R"({"objects": []} x)",
                   "malformed JSON at line 1, column 17: unexpected text after the top-level value"},
        FormatCase{"NoObjects", R"({})", "the top level has no \"objects\" array"},
        FormatCase{"UnknownTopLevelKey", R"({"objects": [], "prefab": 1})",
                   "unknown key \"prefab\" at the top level (line 1, column 27)"},
        FormatCase{"ObjectWithoutName", R"({"objects": [{"tag": "A"}]})",
                   "a top-level object (line 1, column 14) has no \"name\""},
        FormatCase{"NameWithSlash", R"({"objects": [{"name": "A/B"}]})",
                   "a top-level object: \"name\" (line 1, column 23) must be a name without '/'"},
        FormatCase{"UnknownObjectKey", R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
                   "object 'A/B': unknown key \"colour\" (line 1, column 65)"},
        FormatCase{"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 32}]})",
                   "object 'A': \"layer\" (line 1, column 37) must be a whole number from 0 to 31"},
        FormatCase{"WrongKind", R"({"objects": [{"name": "A", "active": "yes"}]})",
                   "object 'A': \"active\" (line 1, column 38) must be a boolean, not string"},
        FormatCase{"ShortVector", R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
                   "object 'A': \"transform\" \"position\" (line 1, column 54) must hold 3 numbers"},
        FormatCase{"ComponentWithoutHook", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Label"}]}]})",
                   "object 'A', component 'Tests.Label' (line 1, column 52): no component types are known (no type "
                   "hook is installed)"}),
    TestSupport::NameField());

TEST_F(TemplateTest, AMissingResourceIsAnError) {
    auto loaded = Templates::Load("Lanes/None");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error, "Template 'Lanes/None': there is no such resource");
}

TEST_F(TemplateTest, AnAsynchronousLoadCompletesOnALaterFrame) {
    Write("Lanes/Lane", LaneTemplate);
    Strings done;
    // Both callbacks write to the same list, so the list also records the order in which the
    // requests are answered.
    auto request = Templates::LoadAsync("Lanes/Lane", [&](const Engine::TemplateLoadResult& result) {
        done.push_back(result ? result.value->Name() : result.error);
    });
    auto missing = Templates::LoadAsync("Lanes/None", [&](const Engine::TemplateLoadResult& result) {
        done.push_back(result ? result.value->Name() : result.error);
    });
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(done.empty()) << "nothing happens inside the call that asked";
    // A single frame completes both requests. The missing resource counts as done too, and its
    // error arrives through the callback like any other result.
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(done, (Strings{"Lanes/Lane", "Template 'Lanes/None': there is no such resource"}));
    ASSERT_TRUE(request->Result());
    // The request keeps its result after the callback has run, so a caller may poll the request
    // instead of passing on the value.
    EXPECT_EQ(request->Result().value->Objects().front().name, "Lane");
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
}

TEST_F(TemplateTest, AResetOfTheLoopDropsRequestsNotYetDone) {
    Write("Lanes/Lane", LaneTemplate);
    int answers = 0;
    auto request = Templates::LoadAsync("Lanes/Lane", [&](const Engine::TemplateLoadResult&) { ++answers; });
    Engine::PlayerLoop::Reset();
    // One frame is enough for a load in the test above, so a request that survived the reset would
    // have been answered within these two.
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(answers, 0);
}

TEST_F(TemplateTest, ASceneIsBuiltFromItsTemplate) {
    Write("Scenes/Arena", R"({"objects": [{"name": "Floor", "children": [{"name": "Lights"}]}, {"name": "Crowd"}]})");
    Write("Scenes/Lobby", R"({"objects": [{"name": "Counter"}]})");
    // Arena is left unregistered: having a template is enough for it to load. Lobby has both a
    // registration and a template, and Empty has a registration alone.
    Engine::SceneManager::RegisterScene("Lobby");
    Engine::SceneManager::RegisterScene("Empty");

    Engine::Scene* arena = Engine::SceneManager::LoadScene("Arena", Engine::LoadSceneMode::Additive);
    ASSERT_NE(arena, nullptr);
    auto roots = arena->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Floor");
    EXPECT_EQ(Names(roots[0]->GetTransform()), Strings{"Lights"});
    EXPECT_EQ(roots[1]->Name(), "Crowd");

    auto operation = Engine::SceneManager::LoadSceneAsync("Lobby", Engine::LoadSceneMode::Additive);
    // The asynchronous load is spread over DefaultLoadFrames frames; the two extra ones give it
    // room to finish.
    Engine::PlayerLoop::RunFrames(Engine::SceneManager::DefaultLoadFrames + 2);
    ASSERT_TRUE(operation->IsDone());
    Engine::Scene* lobby = Engine::SceneManager::GetSceneByName("Lobby");
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->RootCount(), 1u);
    EXPECT_EQ(lobby->GetRootGameObjects()[0]->Name(), "Counter");

    Engine::Scene* empty = Engine::SceneManager::LoadScene("Empty", Engine::LoadSceneMode::Additive);
    ASSERT_NE(empty, nullptr) << "a registered scene without a template is empty";
    EXPECT_EQ(empty->RootCount(), 0u);
}

TEST_F(TemplateTest, ASceneTemplateThatDoesNotLoadIsLoggedAndTheSceneIsEmpty) {
    Write("Scenes/Broken", R"({"objects": [{"name": 1}]})");
    Engine::Scene* broken = Engine::SceneManager::LoadScene("Broken", Engine::LoadSceneMode::Additive);
    // A faulty template does not make the load fail: the scene still exists, without objects, and
    // the log alone tells what went wrong.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->RootCount(), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "Template 'Scenes/Broken': a top-level object: \"name\" (line 1, column 23) must be a string, "
                        "not number"),
              1);
}

TEST_F(TemplateTest, TheShippedInitialSceneIsATemplate) {
    // Drops the temporary folder chosen in SetUp, so that the lookup goes to the default
    // resources.
    Engine::Resources::SetRootFolder({});
    // The main scene holds the game's camera rig: the game's own tests load it with its types.
    auto loaded = Templates::Load("Scenes/InitScene");
    EXPECT_TRUE(loaded) << loaded.error;
}

}  // namespace
}  // namespace EngineTests
