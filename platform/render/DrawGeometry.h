#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/spline/SplineTubeRenderer.h"

namespace Engine::Render {

// One corner as the world's shader reads it.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

// A colour as the shader's four channels.
inline glm::vec4 ToVector(const Color& color) { return {color.r, color.g, color.b, color.a}; }

// Triangles ready to upload: three indexes into the vertices each.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    bool IsEmpty() const { return indices.empty(); }
};

// A mesh's own vertices in its own space. Normals it does not give are worked out from the
// triangles around each corner (weighted by their areas); colours it does not give are white.
// A list whose length differs from the positions' counts as not given, and a triangle naming a
// vertex the mesh does not have is left out.
Geometry FromMesh(const Mesh& mesh);

// A sprite's picture in the object's own space: flat in z, centred on the origin, as large as
// its texture part over its pixels per unit, tinted by its colour. Empty without a texture.
Geometry SpriteQuad(const SpriteRenderer& sprite);

// The aiming line as the camera sees it: a flat band in world space along the part of the
// spline between the clip percents, as wide as the tube's size times each point's size, lying
// across each point's normal (the world's up where a point has none) and tinted by the tube's
// colour times the points' colours (a point whose colour was never set counts as white). The
// texture runs across the band in u and along it, one unit a metre, in v. Empty when the tube
// covers nothing.
Geometry TubeRibbon(const SplineTubeRenderer& tube);

}  // namespace Engine::Render
