#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Mesh.h"

namespace Engine::UI {

// A colour as the canvas hands it to the GPU: 8 bits a channel.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;

    // Each channel clamped to 0..1, times 255, rounded to the nearest integer with halves to
    // even.
    static Color32 FromColor(const Engine::Color& color);
    Engine::Color ToColor() const;
};

struct UIVertex {
    glm::vec3 position{0.0f};
    Color32 color;
    glm::vec2 uv0{0.0f};
};

// The vertex list a graphic builds for the canvas: vertices and triangles of three indexes.
class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddVert(const glm::vec3& position, Color32 color, const glm::vec2& uv0) { vertices_.push_back({position, color, uv0}); }
    void AddTriangle(int first, int second, int third);

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    // Replaces the mesh's contents with this list (colours as 0..1 channels).
    void FillMesh(Mesh& mesh) const;

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine::UI
