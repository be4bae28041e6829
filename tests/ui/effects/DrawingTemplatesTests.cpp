/*
 * Builds engine objects from JSON templates and checks that the drawing components come out with
 * the right resources and values. The fixture writes two material resources, then a test parses a
 * template, instantiates it and reads the components back, or checks the error when a named mesh
 * or material does not exist. A resource name is resolved while the template is parsed, so a
 * missing one is reported before an object is placed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Instantiate.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/NamedMaterials.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Template.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "support/ResourceFolder.h"
#include "ui/UiFrameworkSupport.h"

namespace {

// Templates that place the engine's drawing components: meshes and materials by resource name,
// lights with their kind, colour and intensity.
class DrawingTemplatesTest : public ::testing::Test {
protected:
    // The types are registered after the loop is reset and before a template is parsed, because
    // the templates name their components as strings. Materials/Gone is deliberately not written
    // here; the failing cases rely on its absence.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        UiFrameworkSupport::RegisterGlobalTypes();
        folder.WriteResource("Materials/Wood", R"({"shader": "Game/Lit", "color": {"r": 0.9, "g": 0.7, "b": 0.5}})");
        folder.WriteResource("Materials/Mark", R"({"shader": "Game/Lit", "color": {"r": 0.1, "g": 0.1, "b": 0.1}})");
    }
    void TearDown() override {
        // The hook is set through a static call and would otherwise stay in place after the
        // fixture is gone.
        Engine::Templates::SetTypeHook(nullptr);
        Engine::PlayerLoop::Reset();
    }

    // Members are built before SetUp and destroyed after TearDown, so the resource folder exists
    // for as long as the engine may look into it.
    TestSupport::ResourceFolder folder;
    TestSupport::LogCapture log;
};

// Lane carries the mesh and two materials, and its child Sun carries the light. The child's
// rotation is what later gives the light its direction.
constexpr const char* Drawn = R"({"objects": [{"name": "Lane", "components": [
    {"type": "Engine.MeshFilter", "fields": {"mesh": "Primitives/Box"}},
    {"type": "Engine.Renderer", "fields": {"materials": ["Materials/Wood", "Materials/Mark"]}}],
  "children": [{"name": "Sun", "transform": {"rotation": [40, 10, 0]}, "components": [
    {"type": "Engine.Light", "fields": {"type": 1, "color": {"r": 1, "g": 0.9, "b": 0.8, "a": 1}, "intensity": 1.5}}]}]}]})";

TEST_F(DrawingTemplatesTest, PlaceTheirMeshMaterialsAndLight) {
    const auto loaded = Engine::Templates::Parse("Scenes/Drawn", Drawn);
    ASSERT_TRUE(loaded) << loaded.error;
    const auto lane = Engine::Templates::Instantiate(*loaded.value);
    const auto filter = lane->GetComponent<Engine::MeshFilter>();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->MeshName(), "Primitives/Box");
    EXPECT_TRUE(filter->SharedMesh());
    const auto renderer = lane->GetComponent<Engine::Renderer>();
    ASSERT_TRUE(renderer);
    // Vector equality makes the order count: Wood must stay in the first slot and Mark in the
    // second.
    EXPECT_EQ(renderer->SharedMaterials(),
              (std::vector<Engine::Ref<Engine::Material>>{Engine::NamedMaterials::Get("Materials/Wood"),
                                                          Engine::NamedMaterials::Get("Materials/Mark")}));
    // Counted before the copy of the lane is made below, so the single light is the one the
    // template placed.
    const auto lights = Engine::Light::AllLights();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights.front()->Type(), Engine::LightType::Directional);
    EXPECT_EQ(lights.front()->Color(), (Engine::Color{1.0f, 0.9f, 0.8f, 1.0f}));
    EXPECT_FLOAT_EQ(lights.front()->Intensity(), 1.5f);
    // With 40 as pitch and 10 as yaw, the direction is about (0.13, -0.64, 0.75). Only the signs
    // of y and z are checked, which is enough to notice a swapped axis or a flipped pitch.
    const glm::vec3 shines = lights.front()->GetTransform().Forward();
    EXPECT_LT(shines.y, 0.0f) << "pitched down";
    EXPECT_GT(shines.z, 0.0f) << "along the lane";

    // A copy of the placed object draws the same.
    const auto copy = Engine::Instantiate(*lane);
    EXPECT_EQ(copy->GetComponent<Engine::Renderer>()->SharedMaterials(), renderer->SharedMaterials());
    EXPECT_EQ(copy->GetComponent<Engine::MeshFilter>()->SharedMesh(), filter->SharedMesh());
}

// One failing component: the JSON of the whole component object and a fragment that the error must
// contain.
struct MissingResource {
    std::string name;
    std::string component;
    std::string error;  // a part of the template's error
};

class MissingResourceTest : public DrawingTemplatesTest, public ::testing::WithParamInterface<MissingResource> {};

TEST_P(MissingResourceTest, FailsTheTemplateNamingItAndWhere) {
    const auto& param = GetParam();
    // The closing part ends, from the inside out, the component list, Pin, the children, Root, the
    // object list and the document. The component text must therefore be one complete JSON object.
    const std::string text = R"({"objects": [{"name": "Root", "children": [{"name": "Pin", "components": [)" +
                             param.component + "]}]}]}";
    const auto loaded = Engine::Templates::Parse("Bundles/Pins/Broken", text);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("Bundles/Pins/Broken"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("'Root/Pin'"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(param.error), std::string::npos) << loaded.error;
}

// The two mesh cases use the same component and check different parts of one error: where it
// happened and why. The first material case lists Materials/Wood, which exists, before the missing
// name, so one bad entry is enough to fail the whole list.
INSTANTIATE_TEST_SUITE_P(
    Names, MissingResourceTest,
    ::testing::Values(
        MissingResource{"mesh", R"({"type": "Engine.MeshFilter", "fields": {"mesh": "Meshes/Gone"}})",
                        "component 'Engine.MeshFilter': the field values cannot be set: "},
        MissingResource{"material", R"({"type": "Engine.Renderer", "fields": {"materials": ["Materials/Wood", "Materials/Gone"]}})",
                        "component 'Engine.Renderer': the field values cannot be set: "},
        MissingResource{"mesh reason", R"({"type": "Engine.MeshFilter", "fields": {"mesh": "Meshes/Gone"}})",
                        "there is no Meshes/Gone.obj"},
        MissingResource{"material name", R"({"type": "Engine.Renderer", "fields": {"materials": ["Materials/Gone"]}})",
                        "'Materials/Gone'"}),
    TestSupport::NameField{});

}  // namespace
