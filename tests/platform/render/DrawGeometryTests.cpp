/*
 * Checks the vertex and index lists made from meshes, sprites and spline tubes, without drawing
 * anything. Each test builds an engine object, converts it with one of the geometry functions, and
 * compares positions, normals, colours and texture coordinates with values worked out by hand. The
 * cases also cover input that yields less geometry: a bad triangle, a sprite without a texture and
 * an empty clip range.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/engine/EngineTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Texture.h"
#include "platform/render/DrawGeometry.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineTubeRenderer.h"

namespace {

using Engine::Render::Geometry;

class DrawGeometryTest : public EngineTests::EngineTest {};

TEST_F(DrawGeometryTest, AMeshWithoutNormalsGetsThemFromItsTrianglesAndLosesTrianglesOutsideIt) {
    // A unit square in the xy plane, and a triangle naming a vertex it does not have.
    auto mesh = Engine::Mesh::Create("Square");
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Index 9 is past the four vertices, so the third triangle is dropped whole and six of the
    // nine indices remain.
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 2, 9};
    // A colour list of another length than the positions is not the mesh's colours.
    mesh->colors = {Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};

    const Geometry geometry = Engine::Render::FromMesh(*mesh);

    ASSERT_EQ(geometry.vertices.size(), 4u);
    EXPECT_EQ(geometry.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    for (const auto& vertex : geometry.vertices) {
        // The square lies in the xy plane, so its normals point along z. The absolute value leaves
        // open which of the two ways they point.
        EXPECT_NEAR(std::abs(vertex.normal.z), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::length(glm::vec2(vertex.normal)), 0.0f, 1e-6f);
        // White is the neutral tint, used here because one colour cannot be matched to four
        // vertices.
        EXPECT_EQ(vertex.color, glm::vec4(1.0f));
    }
    Engine::Object::DestroyImmediate(mesh);
}

TEST_F(DrawGeometryTest, AMeshKeepsTheNormalsColoursAndTextureCoordinatesItGives) {
    auto mesh = Engine::Mesh::Create("Given");
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // These differ from the triangle's own normal, which lies along z, so normals worked out
    // afresh would fail the check below.
    mesh->normals = {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}};
    mesh->triangles = {0, 1, 2};

    const Geometry geometry = Engine::Render::FromMesh(*mesh);

    ASSERT_EQ(geometry.vertices.size(), 3u);
    EXPECT_EQ(geometry.vertices[2].normal, glm::vec3(1, 0, 0));
    EXPECT_EQ(geometry.vertices[2].color, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(geometry.vertices[1].uv, glm::vec2(1, 0));
    Engine::Object::DestroyImmediate(mesh);
}

TEST_F(DrawGeometryTest, ASpriteIsItsTexturePartOverItsPixelsPerUnitAndFlipsByItsTextureCoordinates) {
    auto texture = Engine::Texture2D::Create(200, 100, "Sheet");
    auto sprite = Engine::GameObject::Create("Sprite")->AddComponent<Engine::SpriteRenderer>();
    EXPECT_TRUE(Engine::Render::SpriteQuad(*sprite).IsEmpty()) << "nothing to show without a texture";
    sprite->SetTexture(texture);
    sprite->SetTextureRect({100.0f, 0.0f, 100.0f, 50.0f});
    sprite->SetPixelsPerUnit(50.0f);
    sprite->SetFlipX(true);

    const Geometry quad = Engine::Render::SpriteQuad(*sprite);

    ASSERT_EQ(quad.vertices.size(), 4u);
    // Starting from extremes of the opposite sign lets the first vertex replace both bounds,
    // whatever order the corners come in.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& vertex : quad.vertices) {
        lo = glm::min(lo, vertex.position);
        hi = glm::max(hi, vertex.position);
    }
    // The part is 100 by 50 texels at 50 a unit, so 2 by 1 units centred on the origin. Flipping
    // leaves the positions alone.
    EXPECT_EQ(lo, glm::vec3(-1.0f, -0.5f, 0.0f));
    EXPECT_EQ(hi, glm::vec3(1.0f, 0.5f, 0.0f));
    // The lower-left corner shows the part's lower-right texel once flipped across.
    EXPECT_EQ(quad.vertices[0].position, glm::vec3(-1.0f, -0.5f, 0.0f));
    EXPECT_EQ(quad.vertices[0].uv, glm::vec2(1.0f, 0.0f));
    // Vertex 2 is the corner opposite vertex 0. The part spans u from 100/200 = 0.5 to 1 and v
    // from 0 to 50/100 = 0.5, and the flip swaps the two u values.
    EXPECT_EQ(quad.vertices[2].uv, glm::vec2(0.5f, 0.5f));
    Engine::Object::DestroyImmediate(texture);
}

TEST_F(DrawGeometryTest, TheAimingLineIsABandAsWideAsTheTubeOverTheClippedPartOnly) {
    auto line = Engine::GameObject::Create("Line");
    auto spline = line->AddComponent<Engine::Spline>();
    // Points with a position and size only, as the aiming line makes them.
    spline->SetPoints({Engine::SplinePoint({0, 0, 0}, 0.5f), Engine::SplinePoint({0, 0, 5}, 0.5f),
                       Engine::SplinePoint({0, 0, 10}, 0.5f)});
    auto tube = line->AddComponent<Engine::SplineTubeRenderer>();
    tube->SetSize(0.4f);
    tube->SetColor({1.0f, 0.5f, 0.0f, 0.8f});
    // The line is 10 units long, so the fractions 0.1 and 0.6 cut it at z = 1 and z = 6.
    tube->SetClipRange(0.1, 0.6);

    const Geometry band = Engine::Render::TubeRibbon(*tube);

    ASSERT_GE(band.vertices.size(), 4u);
    const auto& first = band.vertices.front();
    const auto& last = band.vertices.back();
    EXPECT_NEAR(first.position.z, 1.0f, 1e-4f);
    EXPECT_NEAR(last.position.z, 6.0f, 1e-4f);
    // 0.4 times a point size of 0.5, across the line and lying flat under the world's up.
    EXPECT_NEAR(std::abs(band.vertices[0].position.x - band.vertices[1].position.x), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(band.vertices[0].position.y, 0.0f);
    EXPECT_EQ(first.normal, glm::vec3(0.0f, 1.0f, 0.0f));
    // Points whose colour was never set take the tube's tint as it is.
    EXPECT_EQ(first.color, glm::vec4(1.0f, 0.5f, 0.0f, 0.8f));
    // Vertices come in pairs across the line, and two neighbouring pairs share a quad of six
    // indices. Four pairs, for example, make three quads and 18 indices. The number of pairs
    // itself is left open.
    EXPECT_EQ(band.indices.size(), (band.vertices.size() / 2 - 1) * 6);

    tube->SetClipRange(0.6, 0.6);
    EXPECT_TRUE(Engine::Render::TubeRibbon(*tube).IsEmpty());
}

}  // namespace
