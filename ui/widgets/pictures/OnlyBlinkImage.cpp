/*
 * Replaces the vertex colours of an ordinary image with the values a shine shader needs. Setters
 * mark the vertices dirty when a setting really changes; OnPopulateMesh then lets the base image
 * build its vertices, copies them into a work mesh, recolours them there and writes them back. The
 * mesh is made here or handed in, and ownsMesh_ records which, so that only one made here is
 * destroyed.
 */
#include "ui/widgets/pictures/OnlyBlinkImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include <glm/glm.hpp>

namespace Halvoran::UI::Widgets {

namespace {

// Changes below this are not worth rebuilding the vertices for.
constexpr float SettingResolution = 0.001F;

}  // namespace

void OnlyBlinkImage::Awake() { EnsureMesh(); }

void OnlyBlinkImage::OnDestroy() {
    if (ownsMesh_) ::Engine::Object::Destroy(blinkMesh_);
}

void OnlyBlinkImage::EnsureMesh() {
    if (blinkMesh_) return;
    blinkMesh_ = ::Engine::Mesh::Create("BlinkMesh");
    ownsMesh_ = true;
}

void OnlyBlinkImage::SetBlinkMesh(::Engine::Ref<::Engine::Mesh> mesh) {
    // Handing in the mesh already in use keeps it alive, but ownership passes to the caller.
    if (ownsMesh_ && blinkMesh_ && blinkMesh_ != mesh) ::Engine::Object::Destroy(blinkMesh_);
    blinkMesh_ = std::move(mesh);
    ownsMesh_ = false;
    SetVerticesDirty();
}

void OnlyBlinkImage::Change(float& field, float value) {
    // Compared with the stored value, which a skipped change leaves alone, so many tiny steps
    // still take effect once they add up to the resolution.
    if (std::abs(value - field) < SettingResolution) return;
    field = value;
    SetVerticesDirty();
}

// Angles are clamped and not wrapped: 370 becomes 360, not 10.
void OnlyBlinkImage::SetBlinkDirection(float degrees) { Change(blinkDirection_, std::clamp(degrees, 0.0F, 360.0F)); }

void OnlyBlinkImage::SetBlinkWidth(float width) { Change(blinkWidth_, width); }

void OnlyBlinkImage::SetSlopeSmoothing(float smoothing) { Change(slopeSmoothing_, std::clamp(smoothing, 0.01F, 1.0F)); }

void OnlyBlinkImage::SetScaleBlinkWithSize(bool scale) {
    if (scale == scaleBlinkWithSize_) return;
    scaleBlinkWithSize_ = scale;
    SetVerticesDirty();
}

void OnlyBlinkImage::OnPopulateMesh(::Engine::UI::VertexHelper& vertices) {
    Image::OnPopulateMesh(vertices);
    // The mesh can be absent here if the vertices are built before Awake or after SetBlinkMesh was
    // given null.
    EnsureMesh();
    ::Engine::Mesh& mesh = *blinkMesh_;
    vertices.FillMesh(mesh);

    const float angle = glm::radians(blinkDirection_);
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    const ::Engine::Rect rect = GetPixelAdjustedRect();
    const std::array<glm::vec2, 4> corners{rect.Min(), glm::vec2(rect.XMin(), rect.YMax()), rect.Max(),
                                           glm::vec2(rect.XMax(), rect.YMin())};
    float min = glm::dot(corners[0], direction);
    float max = min;
    // Which corners come first and last depends on the angle, so all four are projected. A
    // rectangle of 200 by 100 has an extent of 200 at 0 degrees and 100 at 90.
    for (const auto& corner : corners) {
        const float projection = glm::dot(corner, direction);
        min = std::min(min, projection);
        max = std::max(max, projection);
    }
    // Turns a width in pixels into a share of the image: 0.2 stands for 20 pixels, which over an
    // extent of 50 gives 0.4.
    const float extent = max - min;
    // A band in pixels over an image without extent covers none of it.
    const float width = scaleBlinkWithSize_ ? blinkWidth_ : extent > 0.0F ? blinkWidth_ / extent * 100.0F : 0.0F;
    // The image's tint gives way to the shader's values; only its alpha is carried over.
    const float alpha = Color().a;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3& position = mesh.vertices[i];
        const float projection = position.x * direction.x + position.y * direction.y;
        // An image without extent has no place along the direction to tell.
        const float along = extent > 0.0F ? (projection - min) / extent : 0.0F;
        mesh.colors[i] = {along, width, slopeSmoothing_, alpha};
    }

    // The helper still holds the base image's vertices, which would otherwise be drawn along with
    // the recoloured ones.
    vertices.Clear();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        vertices.AddVert(mesh.vertices[i], ::Engine::UI::Color32::FromColor(mesh.colors[i]), mesh.uv[i]);
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        vertices.AddTriangle(mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]);
}

}  // namespace Halvoran::UI::Widgets
