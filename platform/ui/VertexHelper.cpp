/*
 * Collects vertices and triangle indexes, then copies them into a mesh, turning 8-bit colours back
 * into float channels on the way.
 */
#include "platform/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

std::uint8_t ToByte(float channel) {
    // std::clamp would let NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(channel)) return 0;
    // nearbyint follows the default rounding mode, which rounds halves to even.
    const float scaled = std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    // A channel of 0.5 scales to 127.5 and is stored as 128.
    return static_cast<std::uint8_t>(scaled);
}

}  // namespace

Color32 Color32::FromColor(const Engine::Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Engine::Color Color32::ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

void VertexHelper::AddTriangle(int first, int second, int third) {
    indices_.push_back(first);
    indices_.push_back(second);
    indices_.push_back(third);
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    mesh.Clear();
    for (const auto& vertex : vertices_) {
        // One push per array for each vertex keeps them parallel, so an index means the same
        // vertex in all three.
        mesh.vertices.push_back(vertex.position);
        mesh.colors.push_back(vertex.color.ToColor());
        mesh.uv.push_back(vertex.uv0);
    }
    mesh.triangles = indices_;
}

}  // namespace Engine::UI
