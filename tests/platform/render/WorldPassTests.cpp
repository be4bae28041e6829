/*
 * Checks how the world is drawn: lighting, face culling, depth, blending, camera order and
 * clearing, and the kinds of object that can be shown. Tests place a few objects in front of a
 * camera, draw the world to an image, and read the pixel onto which a chosen world point projects.
 * Sample points are taken on visible faces or just beyond an edge, so the expected colour can be
 * worked out by hand. Most tests share a fixture with one camera and one light, while the clearing
 * tests make their own cameras. Scene changes must come before the draw they are meant to affect.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "RenderTest.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture.h"
#include "platform/render/WorldPass.h"
#include "support/CaseNames.h"

namespace {

using Engine::Color;
using Engine::Render::ScreenRenderer;

using namespace RenderTests::Colors;

// Alpha stays 1 whatever the factor, as dimming a colour does not make it see-through.
// Scaled(Green, 0.2) is (0.02, 0.16, 0.04, 1).
Color Scaled(const Color& color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, 1.0f}; }

// A camera five metres in front of the origin looking at it, the light shining the same way, so
// that the faces turned to the camera are lit straight on.
class WorldPassTest : public RenderTests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera = MakeCamera("Camera", {0.0f, 0.0f, -5.0f}, Grey);
        MakeLight(glm::vec3(0.0f));
    }

    Engine::Ref<Engine::Camera> camera;
};

TEST_F(WorldPassTest, AnObjectShowsItsLitColourAtItsProjectedCentreAndTheBackgroundElsewhere) {
    MakeShape("Box", {1.0f, 0.5f, 0.0f}, Red);

    const auto image = ScreenRenderer::DrawWorld();

    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    // The ambient fifth and the light's four fifths make the colour as the material holds it.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {1.0f, 0.5f, -0.5f}), Red));
    EXPECT_TRUE(Near(ColorAt(image, *camera, {-1.5f, -0.5f, 0.0f}), Grey));
    // The box's top is at y = 1. The line of sight to this point passes the front face's plane at
    // 1.2 * 4.5 / 5 = 1.08, so it clears the edge by a little.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {1.0f, 1.2f, 0.0f}), Grey)) << "just above the box";
}

TEST_F(WorldPassTest, AFaceTurnedFromTheLightHasTheAmbientLightAlone) {
    // The light shines from the camera's left, so the box's left side takes it and its front
    // face (towards the camera) none of it.
    for (const auto& light : Engine::Light::AllLights()) light->GetGameObject().SetActive(false);
    MakeLight({0.0f, 90.0f, 0.0f}, Color::White(), 0.8f);
    MakeShape("Box", glm::vec3(0.0f), Green);

    const auto image = ScreenRenderer::DrawWorld();

    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.0f, -0.5f}), Scaled(Green, Ambient.r)));
}

TEST_F(WorldPassTest, TheFirstRunningDirectionalLightLightsTheSceneWithItsColourAndIntensity) {
    for (const auto& light : Engine::Light::AllLights()) light->GetGameObject().SetActive(false);
    // This light comes first and is bright enough to saturate the box, so any share of it would
    // show. Being a point light, it must be passed over.
    auto point = MakeLight(glm::vec3(0.0f), Color::White(), 5.0f);
    point->SetType(Engine::LightType::Point);
    MakeLight(glm::vec3(0.0f), Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
    // A second directional light after the red one must add nothing.
    MakeLight(glm::vec3(0.0f), Color::White(), 3.0f);
    MakeShape("Box", glm::vec3(0.0f), Color::White());

    const auto image = ScreenRenderer::DrawWorld();

    // Red gets the ambient 0.2 plus 0.5 from the light, and green and blue keep the ambient 0.2.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.0f, -0.5f}), Color{0.7f, 0.2f, 0.2f, 1.0f}));
}

TEST_F(WorldPassTest, WithoutALightTheDefaultOneShinesFromAbove) {
    for (const auto& light : Engine::Light::AllLights()) light->GetGameObject().SetActive(false);
    // Seen from above and in front, the top of the box takes the light and the front less.
    camera->GetTransform().SetPosition({0.0f, 4.0f, -4.0f});
    // From (0, 4, -4), a pitch of 45 degrees looks straight at the origin, with the top and front
    // faces both in view.
    camera->GetTransform().SetRotation(Engine::EulerRotation({45.0f, 0.0f, 0.0f}));
    MakeShape("Box", glm::vec3(0.0f), Color::White());

    const auto image = ScreenRenderer::DrawWorld();

    const Color top = ColorAt(image, *camera, {0.0f, 0.5f, 0.1f});
    const Color front = ColorAt(image, *camera, {0.0f, -0.1f, -0.5f});
    EXPECT_GT(top.r, front.r + 0.2f);
    // Above the ambient 0.2 by a margin, so the front face must take some direct light and not
    // just the ambient.
    EXPECT_GT(front.r, Ambient.r + 0.05f) << "the default light comes a little from behind the camera too";
}

TEST_F(WorldPassTest, AMeshShowsOnlyTheSideItsTrianglesFaceEvenMirrored) {
    // The quad faces -z, towards the camera.
    auto quad = MakeShape("Quad", glm::vec3(0.0f), Red, glm::vec3(1.0f), "Primitives/Quad");
    const glm::vec3 centre(0.0f);
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, centre), Red));

    quad->GetTransform().SetRotation(Engine::EulerRotation({0.0f, 180.0f, 0.0f}));
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, centre), Grey)) << "seen from behind";
    // Mirrored across x it faces the camera again, as a mirror shows the front of a mirrored face.
    quad->GetTransform().SetRotation(Engine::EulerRotation(glm::vec3(0.0f)));
    // A negative scale on one axis reverses the winding of the triangles on screen. Culling has to
    // allow for that, or the quad would vanish here and show Grey.
    quad->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, centre), Red)) << "mirrored";
}

TEST_F(WorldPassTest, TheCullingMaskHidesTheLayersTheCameraDoesNotDraw) {
    auto hidden = MakeShape("Hidden", glm::vec3(0.0f), Red);
    hidden->GetGameObject().SetLayer(9);
    // Clears bit 9 and leaves the other layers drawn. The mask of -1 further down has all bits
    // set, so the same box comes back.
    camera->SetCullingMask(Engine::LayerMask{~(1 << 9)});

    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, glm::vec3(0.0f, 0.0f, -0.5f)), Grey));
    camera->SetCullingMask(Engine::LayerMask{-1});
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, glm::vec3(0.0f, 0.0f, -0.5f)), Red));
}

TEST_F(WorldPassTest, TheNearerObjectHidesTheFartherWhicheverDrawsFirst) {
    // The near one starts running first, so it draws first.
    MakeShape("Near", {0.0f, 0.0f, -1.0f}, Blue, glm::vec3(0.5f));
    MakeShape("Far", {0.0f, 0.0f, 1.0f}, Red, glm::vec3(2.0f));

    const auto image = ScreenRenderer::DrawWorld();

    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.0f, -1.25f}), Blue));
    // The far box spans -1 to 1 in x and y with its front at z = 0, so this point is on it. The
    // near box reaches 0.25 / 3.75 = 0.07 to the side per unit of distance, and this point lies at
    // 0.8 / 5 = 0.16, well clear of it.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.8f, 0.8f, 0.0f}), Red));
}

TEST_F(WorldPassTest, TwoCamerasSideBySideEachDrawTheirHalf) {
    camera->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f});
    // Ten units to the side puts this camera straight in front of its own box, as the first camera
    // is in front of the left one.
    auto right = MakeCamera("Right", {10.0f, 0.0f, -5.0f}, Blue);
    right->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    MakeShape("Left box", glm::vec3(0.0f), Red);
    MakeShape("Right box", {10.0f, 0.0f, 0.0f}, Green);

    const auto image = ScreenRenderer::DrawWorld();

    // Each box is straight ahead of its camera, so the centres fall in the middle of the halves,
    // at about x = 40 and x = 120 of 160.
    const glm::vec3 leftCentre = camera->WorldToScreenPoint({0.0f, 0.0f, -0.5f});
    const glm::vec3 rightCentre = right->WorldToScreenPoint({10.0f, 0.0f, -0.5f});
    EXPECT_LT(leftCentre.x, Width / 2.0f);
    EXPECT_GT(rightCentre.x, Width / 2.0f);
    EXPECT_TRUE(Near(ColorAt(image, glm::vec2(leftCentre)), Red));
    EXPECT_TRUE(Near(ColorAt(image, glm::vec2(rightCentre)), Green));
    // The two backgrounds side by side show that a camera clears just its own rectangle. Were the
    // whole picture cleared, the camera drawn second would wipe out the first one's half.
    EXPECT_TRUE(Near(ColorAt(image, {2.0f, 2.0f}), Grey));
    EXPECT_TRUE(Near(ColorAt(image, {Width - 2.0f, 2.0f}), Blue));
}

struct ClearCase {
    std::string name;
    Engine::CameraClearFlags flags;
    // What the top camera leaves where it draws nothing, over the bottom camera's blue.
    Color left;

    // Lets GoogleTest print the case's name when it fails.
    friend void PrintTo(const ClearCase& clear, std::ostream* out) { *out << clear.name; }
};

// Built on RenderTest directly, because the camera that WorldPassTest adds would be a third one
// drawing into the same picture.
class ClearFlagsTest : public RenderTests::RenderTest, public ::testing::WithParamInterface<ClearCase> {};

// A camera of higher depth draws over a lower one, clearing by its flags first: its box shows
// in any case, the lower camera's box only where neither colour nor depth was cleared.
TEST_P(ClearFlagsTest, TheHigherCameraDrawsOverTheLowerAfterClearingByItsFlags) {
    MakeLight(glm::vec3(0.0f));
    // The top camera is made first but must draw last, so the order has to come from the depths 1
    // and -1 and not from creation.
    auto top = MakeCamera("Top", {0.0f, 0.0f, -5.0f}, Grey);
    top->SetDepth(1.0f);
    top->SetClearFlags(GetParam().flags);
    auto bottom = MakeCamera("Bottom", {0.0f, 0.0f, -5.0f}, Blue);
    bottom->SetDepth(-1.0f);
    // The layers keep the boxes apart: the top camera draws layer 3 and the bottom camera layer 4,
    // so neither box is drawn by both.
    top->SetCullingMask(Engine::LayerMask{1 << 3});
    bottom->SetCullingMask(Engine::LayerMask{1 << 4});
    // The lower camera's box stands in front of the higher camera's.
    MakeShape("Front", {0.0f, 0.0f, -1.0f}, Red)->GetGameObject().SetLayer(4);
    MakeShape("Behind", {0.0f, 0.0f, 1.0f}, Green, glm::vec3(1.0f, 4.0f, 1.0f))->GetGameObject().SetLayer(3);

    const auto image = ScreenRenderer::DrawWorld();

    EXPECT_TRUE(Near(ColorAt(image, *top, {-2.0f, 0.0f, 0.0f}), GetParam().left)) << "the background";
    // The green box is four units tall and reaches y = 2. Seen from the camera this point is above
    // the red box, so it is Green under each of the flags.
    EXPECT_TRUE(Near(ColorAt(image, *top, {0.0f, 1.5f, 0.5f}), Green)) << "the higher camera's box";
    // At the centre the red face is 3.5 units away and the green one 5.5. If the red depths are
    // kept, green fails the depth test; once they are cleared, green draws over red.
    const bool keepsDepth = GetParam().flags == Engine::CameraClearFlags::Nothing;
    EXPECT_TRUE(Near(ColorAt(image, *top, {0.0f, 0.0f, -1.5f}), keepsDepth ? Red : Green))
        << "the lower camera's nearer box hides the higher one's only while its depth is kept";
}

// Sky box and solid colour replace the bottom camera's blue. Depth only and nothing leave it, and
// they differ from each other just in the depth check at the centre.
INSTANTIATE_TEST_SUITE_P(
    Flags, ClearFlagsTest,
    ::testing::Values(ClearCase{"sky box", Engine::CameraClearFlags::Skybox, Engine::Render::WorldPass::SkyColor},
                      ClearCase{"solid colour", Engine::CameraClearFlags::SolidColor, Grey},
                      ClearCase{"depth only", Engine::CameraClearFlags::Depth, Blue},
                      ClearCase{"nothing", Engine::CameraClearFlags::Nothing, Blue}),
    TestSupport::NameField{});

TEST_F(WorldPassTest, WhereNoCameraClearsOrDrawsThePictureIsBlack) {
    camera->SetClearFlags(Engine::CameraClearFlags::Depth);
    camera->SetViewportRect({0.0f, 0.0f, 0.5f, 0.5f});

    const auto image = ScreenRenderer::DrawWorld();

    EXPECT_TRUE(Near(ColorAt(image, {Width - 1.0f, Height - 1.0f}), Black));
    // This pixel is inside the camera's rectangle, but a depth clear leaves colour alone, so the
    // picture's starting black shows. The pixel checked before it is outside the rectangle.
    EXPECT_TRUE(Near(ColorAt(image, {1.0f, 1.0f}), Black));
}

TEST_F(WorldPassTest, UnderAStackingPipelineOverlaysDrawOnlyOnTheirBaseCamerasStack) {
    // Chosen before any drawing, since the overlay and its stack are to be treated by this
    // pipeline's rules.
    Engine::GraphicsSettings::SetRenderPipelineAssetTypeName("UniversalRenderPipelineAsset");
    auto overlay = MakeCamera("Overlay", {0.0f, 0.0f, -5.0f}, Blue);
    overlay->SetRenderType(Engine::CameraRenderType::Overlay);
    // The two masks are opposites, so the base camera draws Under and the overlay draws Over, and
    // a Green pixel can come from the overlay alone.
    overlay->SetCullingMask(Engine::LayerMask{1 << 5});
    camera->SetCullingMask(Engine::LayerMask{~(1 << 5)});
    MakeShape("Under", glm::vec3(0.0f), Red);
    // Half a unit wide, so its front face is at z = -0.25, behind the larger box's face at -0.5.
    MakeShape("Over", glm::vec3(0.0f), Green, glm::vec3(0.5f))->GetGameObject().SetLayer(5);
    // Behind the base camera's box: only an overlay that starts its depth afresh shows it.
    const glm::vec3 centre(0.0f, 0.0f, -0.5f);

    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, centre), Red)) << "an overlay on no stack";
    camera->AddToCameraStack(overlay);
    const auto stacked = ScreenRenderer::DrawWorld();
    EXPECT_TRUE(Near(ColorAt(stacked, *camera, centre), Green));
    // The overlay was given a blue solid background, which must not be applied when it draws on a
    // stack.
    EXPECT_TRUE(Near(ColorAt(stacked, *camera, {-2.0f, 0.0f, 0.0f}), Grey)) << "an overlay keeps its base's colour";
}

TEST_F(WorldPassTest, ASeeThroughObjectBlendsOverWhatIsBehindIt) {
    MakeShape("Behind", {0.0f, 0.0f, 1.0f}, Blue, glm::vec3(2.0f));
    MakeShape("Glass", {0.0f, 0.0f, -1.0f}, Color{1.0f, 0.0f, 0.0f, 0.5f}, glm::vec3(0.5f));

    const Color seen = ColorAt(ScreenRenderer::DrawWorld(), *camera, glm::vec3(0.0f, 0.0f, -1.25f));

    // Half the glass and half the blue box give red 0.5 + 0.05 = 0.55, green 0.1 and blue 0.45.
    // The tolerance is wider than the usual 2.5 steps, leaving room for rounding in the blend.
    EXPECT_TRUE(Near(seen, Color{0.5f * 1.0f + 0.5f * Blue.r, 0.5f * Blue.g, 0.5f * Blue.b, 1.0f}, 4.0f / 255.0f));
}

TEST_F(WorldPassTest, ThePropertyBlockColourTakesThePlaceOfTheMaterials) {
    auto renderer = MakeShape("Box", glm::vec3(0.0f), Red);
    Engine::MaterialPropertyBlock block;
    // The block overrides the colour for this renderer while the shared material is still set to
    // Red.
    block.SetColor("_Color", Green);
    renderer->SetPropertyBlock(block);

    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, glm::vec3(0.0f, 0.0f, -0.5f)), Green));
}

// A quad facing the camera, made in code: its upper half is the texture's top row.
TEST_F(WorldPassTest, TheMainTextureAndTheVertexColoursTintTheMaterialColour) {
    auto mesh = Engine::Mesh::Create("Card");
    mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Color half{0.5f, 1.0f, 1.0f, 1.0f};
    mesh->colors = {half, half, half, half};
    // This winding faces -z, towards the camera. The mesh has no normals of its own, so they come
    // from these triangles and catch the light straight on.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    // The texture's rows from the top: white over blue.
    auto texture = MakeTexture(1, 2, {255, 255, 255, 255, 0, 0, 255, 255});
    ASSERT_TRUE(texture);
    auto object = Engine::GameObject::Create("Card");
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto renderer = object->AddComponent<Engine::Renderer>();
    auto material = Engine::Material::Create("Standard");
    material->SetColor({1.0f, 1.0f, 0.5f, 1.0f});
    material->SetTexture("_MainTex", texture);
    renderer->SetSharedMaterial(material);

    const auto image = ScreenRenderer::DrawWorld();

    // At the texels' centres, a quarter and three quarters up.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.5f, 0.0f}), Color{0.5f, 1.0f, 0.5f, 1.0f}));
    // The blue texel leaves just the blue channel: 1 * 1 * 0.5 = 0.5.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, -0.5f, 0.0f}), Color{0.0f, 0.0f, 0.5f, 1.0f}));
    Engine::Object::DestroyImmediate(texture);
    Engine::Object::DestroyImmediate(mesh);
}

TEST_F(WorldPassTest, AMeshReworkedInPlaceIsDrawnAsItIsNow) {
    auto mesh = Engine::Mesh::Create("Card");
    mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    auto object = Engine::GameObject::Create("Card");
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    // No material is set, and the mesh has no colours yet, so the first picture shows plain white.
    object->AddComponent<Engine::Renderer>();
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, glm::vec3(0.0f)), Color::White()));

    // The lists are changed directly with no call to announce it, so the next draw must pick up
    // the change by itself.
    mesh->colors.assign(4, Blue);
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, glm::vec3(0.0f)), Blue));
    // Moved to x between 2 and 3, the card no longer covers the centre. An outdated copy of the
    // vertices would still show Blue there.
    mesh->vertices = {{2, -1, 0}, {2, 1, 0}, {3, 1, 0}, {3, -1, 0}};
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, glm::vec3(0.0f)), Grey));
    Engine::Object::DestroyImmediate(mesh);
}

TEST_F(WorldPassTest, OnlyRunningRenderersWithAMeshDraw) {
    // This renderer is switched off itself, while the next one stays enabled on an inactive
    // object. Either switch must be enough to hide the box.
    auto disabled = MakeShape("Disabled", {-1.5f, 0.0f, 0.0f}, Red);
    disabled->SetEnabled(false);
    auto inactive = MakeShape("Inactive", {1.5f, 0.0f, 0.0f}, Red);
    inactive->GetGameObject().SetActive(false);
    // A renderer with nothing to draw shows nothing in its place, no stand-in box.
    auto bare = Engine::GameObject::Create("Bare");
    bare->AddComponent<Engine::Renderer>();
    MakeShape("Empty", {0.0f, 1.5f, 0.0f}, Red)->GetGameObject().GetComponent<Engine::MeshFilter>()->SetMeshName("");

    const auto image = ScreenRenderer::DrawWorld();

    for (const glm::vec3 point : {glm::vec3(-1.5f, 0.0f, -0.5f), glm::vec3(1.5f, 0.0f, -0.5f), glm::vec3(0.0f),
                                  glm::vec3(0.0f, 1.5f, -0.5f)})
        EXPECT_TRUE(Near(ColorAt(image, *camera, point), Grey));
}

TEST_F(WorldPassTest, ASpriteShowsItsTextureFlatAtItsWorldSize) {
    // Four texels of four bytes each, all 255, make an opaque white texture that leaves the
    // sprite's colour unchanged.
    auto texture = MakeTexture(2, 2, std::vector<std::uint8_t>(16, 255));
    ASSERT_TRUE(texture);
    auto object = Engine::GameObject::Create("Sprite");
    auto sprite = object->AddComponent<Engine::SpriteRenderer>();
    sprite->SetTexture(texture);
    // Two texels at two a unit: one unit square.
    sprite->SetPixelsPerUnit(2.0f);
    sprite->SetColor(Blue);
    // Turned from the light, it still shows its colour as it is: sprites are not lit.
    object->GetTransform().SetRotation(Engine::EulerRotation({0.0f, 0.0f, 30.0f}));

    const auto image = ScreenRenderer::DrawWorld();

    // Turned by 30 degrees, the square crosses the y axis at 0.5 / cos 30 = 0.58, so 0.4 is on the
    // sprite and 0.7 is beyond it.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.4f, 0.0f}), Blue));
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.7f, 0.0f}), Grey));
    Engine::Object::DestroyImmediate(texture);
}

TEST_F(WorldPassTest, TheAimingLineDrawsItsClippedPartWithTheTubesTint) {
    // Seen from above, the line runs up the screen along +z.
    camera->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    camera->GetTransform().SetRotation(Engine::EulerRotation({90.0f, 0.0f, 0.0f}));
    auto line = Engine::GameObject::Create("Line");
    auto spline = line->AddComponent<Engine::Spline>();
    spline->SetPoints({Engine::SplinePoint({0, 0, -3}, 1.0f), Engine::SplinePoint({0, 0, 0}, 1.0f),
                       Engine::SplinePoint({0, 0, 3}, 1.0f)});
    auto tube = line->AddComponent<Engine::SplineTubeRenderer>();
    tube->SetSize(0.5f);
    tube->SetColor(Green);
    // The line runs six units from z = -3, so the first half ends at z = 0. The samples at -1.5
    // and 1.5 lie on either side of that end.
    tube->SetClipRange(0.0, 0.5);
    line->AddComponent<Engine::Renderer>();

    const auto image = ScreenRenderer::DrawWorld();

    // The band faces up while the light shines along +z, so a lit band would have just the ambient
    // fifth. Full Green means that the tint is shown unlit.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.0f, -1.5f}), Green));
    // The tube is 0.5 * 1.0 wide, so it reaches 0.25 to either side and 0.4 misses it.
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.4f, 0.0f, -1.5f}), Grey)) << "beyond the tube's half width";
    EXPECT_TRUE(Near(ColorAt(image, *camera, {0.0f, 0.0f, 1.5f}), Grey)) << "beyond the clip";
    // The Renderer stays enabled here, so switching off the tube alone must be enough to remove
    // the band.
    tube->SetEnabled(false);
    EXPECT_TRUE(Near(ColorAt(ScreenRenderer::DrawWorld(), *camera, {0.0f, 0.0f, -1.5f}), Grey));
}

}  // namespace
