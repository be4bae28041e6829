/*
 * Draws the world by turning the running renderers into a flat list of items once per picture,
 * then walking that list once for each camera. Draw sets the order: the cache is collected, Gather
 * fills the items, the lighting goes to the shader, and the cameras follow in CameraOrder's
 * sequence. DrawCamera clears its own rectangle, splits and sorts the items it may see, and hands
 * them to DrawItem. The items hold plain pointers to meshes and textures owned by the cache, so
 * the list serves one picture and is rebuilt for the next.
 */
#include "platform/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/DrawGeometry.h"
#include "platform/spline/SplineTubeRenderer.h"

namespace Engine::Render {

namespace {

constexpr std::string_view MainTextureName = "_MainTex";

// The material's main colour, or the renderer's override of it.
glm::vec4 ColorOf(const Renderer& renderer) {
    // Without a material the colour is white. An override replaces all four channels, so one with
    // an alpha of 0.5 makes Gather treat an object with an opaque material as see-through.
    const Ref<Material>& material = renderer.RenderingMaterial();
    Color color = material ? material->Color() : Color::White();
    if (renderer.HasPropertyBlock()) {
        MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        static const int colorId = Shader::PropertyToID(Material::MainColorName);
        if (block.HasColor(colorId)) color = block.GetColor(colorId);
    }
    return ToVector(color);
}

struct Lighting {
    glm::vec3 direction = WorldPass::DefaultLightDirection;
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.0f};
};

// The first usable directional light wins and the rest are ignored. Intensity scales the colour
// without a limit: a red of 0.6 at intensity 2 gives 1.2.
Lighting SceneLighting() {
    Lighting lighting;
    const Color& ambient = RenderSettings::AmbientLight();
    lighting.ambient = {ambient.r, ambient.g, ambient.b};
    for (const auto& light : Light::AllLights()) {
        if (!light || !light->IsActiveAndEnabled() || light->Type() != LightType::Directional) continue;
        const glm::vec3 forward = light->GetTransform().Forward();
        // A transform that yields no direction cannot light anything, so the search goes on to the
        // next light.
        if (glm::length(forward) < 1e-6f) continue;
        lighting.direction = forward;
        const Color& color = light->Color();
        lighting.color = glm::vec3(color.r, color.g, color.b) * light->Intensity();
        break;
    }
    return lighting;
}

// The camera's pixel rectangle on whole pixels, as OpenGL's viewport takes it.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Rounds the edges, not the width, so that cameras sharing an edge meet without a gap or an
// overlap. Edges at 0, 100.5 and 201 become 0, 101 and 201: boxes 101 and 100 pixels wide.
PixelBox PixelsOf(const Camera& camera) {
    const Rect rect = camera.PixelRect();
    const auto x0 = static_cast<int>(std::lround(rect.XMin()));
    const auto y0 = static_cast<int>(std::lround(rect.YMin()));
    const auto x1 = static_cast<int>(std::lround(rect.XMax()));
    const auto y1 = static_cast<int>(std::lround(rect.YMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Tells whether a projection can be built without dividing by zero or turning inside out. An
// orthographic camera may have its near plane at or behind itself; a perspective one may not.
bool HasProjection(const Camera& camera) {
    const float range = camera.FarClipPlane() - camera.NearClipPlane();
    // Written as a negation so that a NaN clip plane is refused as well.
    if (!(range > 0.0f)) return false;
    if (camera.Orthographic()) return camera.OrthographicSize() > 0.0f;
    return camera.NearClipPlane() > 0.0f && camera.FieldOfView() > 0.0f && camera.FieldOfView() < 180.0f;
}

}  // namespace

std::vector<Ref<Camera>> WorldPass::CameraOrder() {
    std::vector<Ref<Camera>> cameras = Camera::AllCameras();
    // Stable, so cameras of equal depth keep the order in which AllCameras lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->Depth() < b->Depth(); });
    // With no pipeline asset named, the render type and the stacks play no part: depth alone
    // decides.
    if (GraphicsSettings::RenderPipelineAssetTypeName().empty()) return cameras;
    // A stacking pipeline renders base cameras, each followed by the overlays stacked on it; an
    // overlay camera on no stack renders nothing.
    std::vector<Ref<Camera>> order;
    // Overlays keep the order of their stack whatever their own depth, and one that sits on two
    // stacks is drawn twice.
    for (const auto& camera : cameras) {
        if (camera->RenderType() != CameraRenderType::Base) continue;
        order.push_back(camera);
        for (const auto& overlay : camera->CameraStack())
            if (overlay && overlay->IsActiveAndEnabled()) order.push_back(overlay);
    }
    return order;
}

void WorldPass::Draw(int width, int height) {
    // Must come before Gather, whose items keep pointers into the cache until the last camera is
    // drawn.
    cache_.Collect();
    Gather();
    gl_.CullFace(GL_BACK);
    // glClear ignores the viewport but obeys the scissor box; without this test a camera's clear
    // would wipe the whole picture, not just its rectangle.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, width, height);
    gl_.Scissor(0, 0, width, height);
    // glClear leaves the depth buffer untouched while depth writing is off.
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.ClearDepth(1.0);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Lighting lighting = SceneLighting();
    shader_.SetLight(lighting.direction, lighting.color, lighting.ambient);
    for (const auto& camera : CameraOrder()) DrawCamera(*camera, camera->RenderType() == CameraRenderType::Overlay);
    // Unbinds the last mesh, so that later buffer binding cannot alter its vertex array.
    gl_.BindVertexArray(0);
}

// The kinds are tried in a fixed order: sprite, then tube, then mesh filter. An object with both a
// tube and a mesh filter is therefore drawn as the tube, and not at all while the tube is
// disabled.
void WorldPass::Gather() {
    items_.clear();
    for (const auto& renderer : Renderer::AllRenderers()) {
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        const GameObject& object = renderer->GetGameObject();
        Item item;
        item.layer = object.Layer();
        item.color = ColorOf(*renderer);
        const Ref<Material>& material = renderer->RenderingMaterial();
        Ref<Texture2D> texture = material ? material->GetTexture(std::string(MainTextureName)) : Ref<Texture2D>{};
        if (const auto sprite = renderer.As<SpriteRenderer>()) {
            item.mesh = cache_.Scratch(SpriteQuad(*sprite));
            item.model = object.GetTransform().LocalToWorldMatrix();
            // The sprite's own texture takes the place of the one found in the material.
            texture = sprite->Texture();
            item.lit = false;
        } else if (const auto tube = object.GetComponent<SplineTubeRenderer>()) {
            // The tube's points are in world space already.
            if (tube->IsActiveAndEnabled()) item.mesh = cache_.Scratch(TubeRibbon(*tube));
            item.lit = false;
        } else if (const auto filter = object.GetComponent<MeshFilter>()) {
            item.mesh = cache_.Mesh(filter->SharedMesh());
            item.model = object.GetTransform().LocalToWorldMatrix();
            item.culled = true;
            // A negative determinant means an odd number of flipped axes: a scale of (-1, 1, 1)
            // mirrors, while (-1, -1, 1) is only a half turn.
            item.mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
        }
        // Renderers that gave no geometry end here, so DrawCamera and DrawItem can use the mesh
        // pointer without a check.
        if (!item.mesh) continue;
        item.texture = cache_.Texture(texture);
        item.transparent = item.color.a < 1.0f || (item.texture && item.texture->translucent);
        items_.push_back(item);
    }
}

void WorldPass::DrawCamera(const Camera& camera, bool overlay) {
    const PixelBox box = PixelsOf(camera);
    // Leaves before the clear too, so such a camera keeps what earlier ones drew in its rectangle.
    if (box.width <= 0 || box.height <= 0 || !HasProjection(camera)) return;
    gl_.Viewport(box.x, box.y, box.width, box.height);
    gl_.Scissor(box.x, box.y, box.width, box.height);
    gl_.DepthMask(GL_TRUE);
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            // An overlay draws over its base camera's picture: it may start its depth afresh, not
            // its colour.
            if (overlay) {
                gl_.Clear(GL_DEPTH_BUFFER_BIT);
                break;
            }
            const Color background =
                camera.ClearFlags() == CameraClearFlags::Skybox ? SkyColor : camera.BackgroundColor();
            // The alpha is fixed at 1 whatever the camera's background says, which keeps the
            // picture opaque.
            gl_.ClearColor(background.r, background.g, background.b, 1.0f);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            // Keeps the colours but forgets their depths, so this camera's things cover whatever
            // was drawn before.
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const CameraMatrices matrices = CameraMatrices::Of(camera);
    shader_.SetCamera(matrices.ViewProjection(), matrices.position, matrices.forward, matrices.orthographic);
    // Opaque things nearest first, so that what they hide fails the depth test before it is
    // shaded; see-through ones farthest first, so that each blends over what is behind it.
    std::vector<std::pair<float, const Item*>> opaque;
    // Both lists point into items_, which must not change until the camera is done.
    std::vector<std::pair<float, const Item*>> seeThrough;
    for (const Item& item : items_) {
        if (!camera.Draws(item.layer)) continue;
        // One depth stands for the whole object, taken at its mesh's centre. Large or crossing
        // see-through objects are thus ordered as wholes, not pixel by pixel.
        const glm::vec3 center(item.model * glm::vec4(item.mesh->center, 1.0f));
        (item.transparent ? seeThrough : opaque).emplace_back(matrices.Depth(center), &item);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    gl_.Enable(GL_DEPTH_TEST);
    // Of two surfaces at exactly the same depth, the one drawn later shows.
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_BLEND);
    for (const auto& [depth, item] : opaque) DrawItem(*item);
    // Depth writing is still on and blending off here, the same state the full path restores at
    // its end.
    if (seeThrough.empty()) return;
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still hidden by opaque ones, but leave no depth of their own that
    // could hide another see-through item.
    gl_.DepthMask(GL_FALSE);
    for (const auto& [depth, item] : seeThrough) DrawItem(*item);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
}

// Sets culling and winding afresh for each item, since sorting by depth mixes sprites, tubes and
// meshes, and the previous item's state would otherwise carry over.
void WorldPass::DrawItem(const Item& item) {
    if (item.culled) {
        gl_.Enable(GL_CULL_FACE);
        // The projection keeps the engine's axes, so a face seen from the front winds clockwise
        // on the screen too.
        gl_.FrontFace(item.mirrored ? GL_CCW : GL_CW);
    } else {
        gl_.Disable(GL_CULL_FACE);
    }
    if (item.texture) {
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindTexture(GL_TEXTURE_2D, item.texture->name);
    }
    // An item without a texture leaves the previous one bound; the last argument tells the shader
    // which case it has.
    shader_.Use(item.model, item.color, item.lit, item.texture != nullptr);
    gl_.BindVertexArray(item.mesh->vertexArray);
    // The null pointer is an offset of 0 into the index buffer recorded in the vertex array.
    gl_.DrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace Engine::Render
