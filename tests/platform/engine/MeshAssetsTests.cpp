/*
 * Checks that meshes loaded by name come out drawable, shared and correctly sized, and that a
 * failed load returns nothing and gives an exact error text. Names starting with Primitives/ yield
 * built-in shapes, while the names under Meshes/ are read from .obj files with an optional .mtl
 * beside them. The OBJ tests write their files into a resource folder first and then load them;
 * the shipped meshes are loaded from the resources as they are. Geometry goes through two helpers,
 * one for list consistency and winding and one for extents. Loading the same name twice must give
 * the same object until that object is destroyed.
 */
#include "platform/engine/MeshAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/EngineTest.h"
#include "platform/engine/Object.h"
#include "support/CaseNames.h"
#include "support/ResourceFolder.h"

namespace {

using Engine::Mesh;
using Engine::MeshAssets;

// A failed load is recorded with the loader's own error text, but the test goes on and gets the
// empty reference. Callers therefore assert the result before they dereference it.
Engine::Ref<Mesh> Load(const std::string& name) {
    std::string error;
    auto mesh = MeshAssets::Load(name, error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

// The box starts inside out, low at 1e9 and high at -1e9, so the first vertex replaces both
// corners. A mesh without vertices would leave it inverted.
struct Box {
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
};

Box BoundsOf(const Mesh& mesh) {
    Box box;
    for (const glm::vec3& vertex : mesh.vertices) {
        box.low = glm::min(box.low, vertex);
        box.high = glm::max(box.high, vertex);
    }
    return box;
}

// Every list runs beside the vertices, every index is a vertex, and every triangle is wound so
// that (b - a) x (c - a) points where its vertices' normals point: the side that is drawn.
void ExpectWellFormed(const Mesh& mesh) {
    // The asserts come first because the winding loop indexes vertices and normals without further
    // checks. A failing ASSERT leaves this helper alone; the calling test carries on with its next
    // line.
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    // The loop below reads t + 1 and t + 2, which stay inside the list just because its length is
    // a multiple of three.
    ASSERT_EQ(mesh.triangles.size() % 3, 0u);
    ASSERT_FALSE(mesh.triangles.empty());
    for (int index : mesh.triangles) ASSERT_TRUE(index >= 0 && static_cast<std::size_t>(index) < mesh.vertices.size());
    int wrongWay = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const auto a = static_cast<std::size_t>(mesh.triangles[t]);
        const auto b = static_cast<std::size_t>(mesh.triangles[t + 1]);
        const auto c = static_cast<std::size_t>(mesh.triangles[t + 2]);
        // For corners (0,0,0), (0,0,1) and (1,0,1) the edges are (0,0,1) and (1,0,1), and their
        // cross product is (0,1,0). With three normals of (0,1,0) the dot product is 3, so that
        // triangle counts as facing the right way.
        const glm::vec3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // Just the sign matters, so neither the face vector nor the sum of normals is normalised.
        // Zero counts as wrong too, which also catches triangles with no area.
        if (glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) <= 0.0f) ++wrongWay;
    }
    EXPECT_EQ(wrongWay, 0) << mesh.Name() << ": triangles facing away from their normals";
}

// The name serves twice: appended to "Primitives/" it is what gets loaded, and alone it is the
// name the mesh must report. The corners are the expected extents in the mesh's own space.
struct Primitive {
    std::string name;
    glm::vec3 low;
    glm::vec3 high;
};

class PrimitiveTest : public EngineTests::EngineTest, public ::testing::WithParamInterface<Primitive> {};

TEST_P(PrimitiveTest, IsBuiltInWithNormalsAndTextureCoordinatesAcrossItsDocumentedSize) {
    const auto& primitive = GetParam();
    const auto mesh = Load("Primitives/" + primitive.name);
    ASSERT_TRUE(mesh);
    ExpectWellFormed(*mesh);
    // Texture coordinates are compared here and not in ExpectWellFormed, because a well-formed
    // mesh may come without them.
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->Name(), primitive.name);
    const Box box = BoundsOf(*mesh);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.low[axis], primitive.low[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(box.high[axis], primitive.high[axis], 1e-5f) << "axis " << axis;
    }
    // This compares the references, not the contents: a second load that built an equal but
    // separate mesh would fail.
    EXPECT_EQ(Load("Primitives/" + primitive.name), mesh) << "one mesh is shared by every ask";
}

// The shapes are centred on the origin: box and sphere measure 1 on each axis, capsule and
// cylinder are 1 wide and 2 tall, and the quad is flat, with both z bounds at 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(Primitive{"Box", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      Primitive{"Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      Primitive{"Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      Primitive{"Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      Primitive{"Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}),
    TestSupport::NameField{});

class MeshAssetsTest : public EngineTests::EngineTest {};

TEST_F(MeshAssetsTest, TheQuadFacesMinusZAndTheSphereIsRound) {
    std::string error;
    const auto quad = MeshAssets::Load("Primitives/Quad", error);
    ASSERT_TRUE(quad);
    // The normals are compared exactly, since an axis-aligned direction needs no rounding.
    for (const glm::vec3& normal : quad->normals) EXPECT_EQ(normal, glm::vec3(0.0f, 0.0f, -1.0f));
    const auto sphere = MeshAssets::Load("Primitives/Sphere", error);
    ASSERT_TRUE(sphere);
    for (std::size_t i = 0; i < sphere->vertices.size(); ++i) {
        // The bounds test would also accept a cube of the same extents, so each vertex has to lie
        // 0.5 from the centre. The dot product near 1 then shows that its normal points straight
        // outwards.
        EXPECT_NEAR(glm::length(sphere->vertices[i]), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::dot(sphere->normals[i], glm::normalize(sphere->vertices[i])), 1.0f, 1e-4f);
    }
}

// GoogleTest builds a new fixture for each test, so each test has its own folder object and writes
// the files it needs before it loads them.
class ObjMeshTest : public EngineTests::EngineTest {
protected:
    void WriteFile(const std::string& name, const std::string& text) const { folder.WriteFile(name, text); }

    TestSupport::ResourceFolder folder;
};

// A red square (one quad face, made two triangles) beside a blue half-transparent triangle that
// shares two of its corners: the shared corners become a vertex for each colour.
constexpr const char* TwoColours = R"(mtllib ignored/elsewhere.mtl
v 0 0 0
v 1 0 0
v 1 0 1
v 0 0 1
v 2 0 0
vn 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
usemtl Red
f 1/1/1 4/4/1 3/3/1 2/2/1
usemtl Blue
f 2/2/1 3/3/1 5/1/1
)";

// Kd gives the colour and d the opacity. Red has no d line and is expected to come out opaque,
// with an alpha of 1.
constexpr const char* TwoColoursLibrary = R"(newmtl Red
Kd 1 0 0
newmtl Blue
Kd 0 0 1
d 0.5
)";

TEST_F(ObjMeshTest, MakesFacesTrianglesWithTheirMaterialsColourOnTheirVertices) {
    WriteFile("Meshes/Tile.obj", TwoColours);
    // The OBJ's mtllib line points at ignored/elsewhere.mtl, yet the library is written as
    // Tile.mtl next to the OBJ. The colours below can match only if the loader goes by the mesh's
    // own name.
    WriteFile("Meshes/Tile.mtl", TwoColoursLibrary);
    const auto mesh = Load("Meshes/Tile");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), "Tile");
    // The four-cornered face gives two triangles and the blue face one, so 3 x 3 = 9 indices. Five
    // positions become 7 vertices: four red ones and three blue ones.
    ASSERT_EQ(mesh->triangles.size(), 9u);
    ASSERT_EQ(mesh->vertices.size(), 7u);
    ASSERT_EQ(mesh->colors.size(), 7u);
    ASSERT_EQ(mesh->uv.size(), 7u);
    ExpectWellFormed(*mesh);
    // Triangles keep the order of the faces in the file, so the first six indices belong to the
    // red square and the last three to the blue triangle.
    for (std::size_t corner = 0; corner < 6; ++corner)
        EXPECT_EQ(mesh->colors[static_cast<std::size_t>(mesh->triangles[corner])], (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    for (std::size_t corner = 6; corner < 9; ++corner)
        EXPECT_EQ(mesh->colors[static_cast<std::size_t>(mesh->triangles[corner])], (Engine::Color{0.0f, 0.0f, 1.0f, 0.5f}));
    // The last corner of the blue face is 5/1/1, whose second number picks the first vt line, (0,
    // 0).
    EXPECT_EQ(mesh->uv[static_cast<std::size_t>(mesh->triangles[8])], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(Load("Meshes/Tile"), mesh);
}

// Colours differ from the other lists: without materials there is still one per vertex, all white.
// ExpectWellFormed is not used because it demands a normal for each vertex.
TEST_F(ObjMeshTest, AnObjWithoutNormalsOrMaterialsLeavesThoseListsEmpty) {
    WriteFile("Meshes/Plain.obj", "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n");
    const auto mesh = Load("Meshes/Plain");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices.size(), 3u);
    EXPECT_TRUE(mesh->normals.empty()) << "the drawing works them out";
    EXPECT_TRUE(mesh->uv.empty());
    EXPECT_EQ(mesh->colors, std::vector<Engine::Color>(3, Engine::Color::White()));
}

TEST_F(ObjMeshTest, ADestroyedMeshOrAFixedFileIsReadAgain) {
    std::string error;
    // The failed load comes before the file exists. Had that failure been remembered, the load
    // after WriteFile would fail as well.
    EXPECT_FALSE(MeshAssets::Load("Meshes/Later", error));
    WriteFile("Meshes/Later.obj", "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n");
    const auto first = Load("Meshes/Later");
    ASSERT_TRUE(first);
    Engine::Object::DestroyImmediate(first);
    const auto second = Load("Meshes/Later");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
}

// The name labels the case, mesh is the name asked for, and error is the whole expected text, not
// a part of it.
struct BrokenMesh {
    std::string name;
    std::string mesh;
    const char* obj;  // null: no file
    std::string error;
};

class BrokenMeshTest : public ObjMeshTest, public ::testing::WithParamInterface<BrokenMesh> {};

TEST_P(BrokenMeshTest, GivesNoneAndSaysWhy) {
    const auto& param = GetParam();
    // The text goes to Meshes/Broken.obj whatever name the case loads, and no .mtl is written at
    // all, which the case about the missing library relies on.
    if (param.obj) WriteFile("Meshes/Broken.obj", param.obj);
    std::string error;
    EXPECT_FALSE(MeshAssets::Load(param.mesh, error));
    EXPECT_EQ(error, param.error);
}

// A path that climbs out gets the same answer as a missing file. In the corner case the face asks
// for vertex 7 where the file has 3. The last case has an mtllib line but no usemtl, and that line
// alone makes the library required.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMeshTest,
    ::testing::Values(
        BrokenMesh{"missing file", "Meshes/Broken", nullptr, "there is no Meshes/Broken.obj"},
        BrokenMesh{"path climbing out", "../Meshes/Broken", nullptr, "there is no ../Meshes/Broken.obj"},
        BrokenMesh{"unknown primitive", "Primitives/Torus", nullptr, "there is no built-in mesh Primitives/Torus"},
        BrokenMesh{"no faces", "Meshes/Broken", "v 0 0 0\nv 1 0 0\n", "Meshes/Broken.obj has no faces"},
        BrokenMesh{"corner past the vertices", "Meshes/Broken", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 7\n",
                   "Meshes/Broken.obj has a face corner outside its lists"},
        BrokenMesh{"materials without their library", "Meshes/Broken", "mtllib Broken.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
                   "Meshes/Broken.obj names materials, but there is no Meshes/Broken.mtl"}),
    TestSupport::NameField{});

// The shipped meshes, read from the resources: well formed, and the pin matches its colliders'
// regulation size.
class ShippedMeshTest : public EngineTests::EngineTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedMeshTest, IsWellFormed) {
    const auto mesh = Load("Meshes/" + GetParam());
    ASSERT_TRUE(mesh);
    ExpectWellFormed(*mesh);
    // Shipped meshes must carry a colour for each vertex; the pin's stripe check reads the two
    // lists by the same index.
    EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedMeshTest,
                         ::testing::Values("Pin", "Ball", "ShadowDisc", "Lane", "ArenaSurroundings"));

TEST_F(MeshAssetsTest, TheShippedPinStandsOnItsBaseWithTheRegulationProfileAndRedNeckStripes) {
    std::string error;
    const auto pin = MeshAssets::Load("Meshes/Pin", error);
    ASSERT_TRUE(pin) << error;
    const Box box = BoundsOf(*pin);
    EXPECT_NEAR(box.low.y, 0.0f, 1e-6f);
    EXPECT_NEAR(box.high.y, 0.381f, 1e-4f);
    // The pin stands around the y axis, so the largest x is a radius: half of 0.121 is 0.0605.
    EXPECT_NEAR(box.high.x, 0.0605f, 5e-4f) << "0.121 m across at its widest";
    float widestAt = 0.0f;
    float widest = 0.0f;
    // Starting at 1, far wider than the pin, lets the first vertex in the band replace it. If no
    // vertex lay in the band, the doubled value of 2 would fail the check below.
    float neck = 1.0f;
    for (const glm::vec3& vertex : pin->vertices) {
        const float radius = glm::length(glm::vec2(vertex.x, vertex.z));
        if (radius > widest) {
            widest = radius;
            widestAt = vertex.y;
        }
        // The height limits keep narrower parts elsewhere on the pin from being taken for the
        // neck.
        if (vertex.y > 0.2f && vertex.y < 0.3f) neck = std::min(neck, radius);
    }
    EXPECT_NEAR(widestAt, 0.114f, 0.01f);
    EXPECT_NEAR(neck * 2.0f, 0.0456f, 0.002f);
    int stripeVertices = 0;
    for (std::size_t i = 0; i < pin->vertices.size(); ++i) {
        // White has a red of 1 as well, so the green limit is what separates the stripes from a
        // white body.
        if (pin->colors[i].r < 0.5f || pin->colors[i].g > 0.2f) continue;
        ++stripeVertices;
        EXPECT_TRUE(pin->vertices[i].y > 0.22f && pin->vertices[i].y < 0.27f) << "a stripe vertex off the neck";
    }
    // Without this, a pin with no red vertices would pass, as the loop would have checked nothing.
    EXPECT_GT(stripeVertices, 0);
}

}  // namespace
