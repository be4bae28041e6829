/*
 * Builds indexed triangles on the CPU from meshes, sprites and spline tubes, all in the one vertex
 * layout. The three builders share no state and can run in any order. SpriteQuad and TubeRibbon
 * return an empty Geometry when there is nothing to show, and FromMesh can return vertices without
 * indices, so IsEmpty looks at the indices. Directions that may have no length pass through
 * UnitOr, which puts a fallback in place of a division by zero.
 */
#include "platform/render/DrawGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Texture.h"

namespace Engine::Render {

namespace {

// Samples per spline segment of the band: the aiming line bends gently over a few segments.
constexpr int RibbonSamplesPerSegment = 24;
constexpr float Tiny = 1e-6f;

// The vector at length one, or the fallback when it is too short to have a usable direction. A NaN
// length fails the comparison too and gives the fallback.
glm::vec3 UnitOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > Tiny ? v / length : fallback;
}

}  // namespace

Geometry FromMesh(const Mesh& mesh) {
    const std::size_t count = mesh.vertices.size();
    Geometry geometry;
    geometry.vertices.resize(count);
    // Each list is used whole or not at all, so the loop can index it by vertex without a further
    // check.
    const bool hasNormals = mesh.normals.size() == count;
    const bool hasColors = mesh.colors.size() == count;
    const bool hasUv = mesh.uv.size() == count;
    for (std::size_t i = 0; i < count; ++i) {
        Vertex& vertex = geometry.vertices[i];
        vertex.position = mesh.vertices[i];
        if (hasNormals) vertex.normal = mesh.normals[i];
        if (hasColors) vertex.color = ToVector(mesh.colors[i]);
        if (hasUv) vertex.uv = mesh.uv[i];
    }
    // Rounded down to whole triangles: 8 indexes reserve room for 6.
    geometry.indices.reserve(mesh.triangles.size() - mesh.triangles.size() % 3);
    std::vector<glm::vec3> summed(hasNormals ? 0 : count, glm::vec3(0.0f));
    // Written as t + 2 < size because size - 2 would wrap around for a list shorter than two. One
    // or two left-over indexes are ignored.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        const auto inRange = [count](int index) { return index >= 0 && static_cast<std::size_t>(index) < count; };
        // Must come before the cross product, which reads the positions by these indexes.
        if (!inRange(a) || !inRange(b) || !inRange(c)) continue;
        geometry.indices.insert(geometry.indices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                                         static_cast<std::uint32_t>(c)});
        if (hasNormals) continue;
        // The cross product's length is twice the triangle's area, which weights it. Its sign
        // follows the winding; the shader turns every normal towards the camera, so either does.
        const glm::vec3 face =
            glm::cross(mesh.vertices[static_cast<std::size_t>(b)] - mesh.vertices[static_cast<std::size_t>(a)],
                       mesh.vertices[static_cast<std::size_t>(c)] - mesh.vertices[static_cast<std::size_t>(a)]);
        for (const int corner : {a, b, c}) summed[static_cast<std::size_t>(corner)] += face;
    }
    // A vertex that no kept triangle uses, or whose faces cancel out, has a zero sum and gets the
    // upward normal.
    if (!hasNormals)
        for (std::size_t i = 0; i < count; ++i)
            geometry.vertices[i].normal = UnitOr(summed[i], glm::vec3(0.0f, 1.0f, 0.0f));
    return geometry;
}

Geometry SpriteQuad(const SpriteRenderer& sprite) {
    const Ref<Texture2D>& texture = sprite.Texture();
    // The size check also keeps the divisions by textureSize below from dividing by zero.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {};
    const Rect& part = sprite.TextureRect();
    // Half the size, as the corners lie on both sides of the origin: a part of 200 by 100 pixels
    // at 100 pixels per unit gives 1 by 0.5.
    const glm::vec2 half = part.Size() / sprite.PixelsPerUnit() * 0.5f;
    const glm::vec2 textureSize(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // The part is counted from the texture's lower-left corner, as texture coordinates are.
    glm::vec2 uvMin = part.Min() / textureSize;
    // A part from x 64 to 128 in a texture 256 wide runs from u 0.25 to 0.5.
    glm::vec2 uvMax = part.Max() / textureSize;
    // Flipping swaps texture coordinates and leaves the corners alone, so the quad's outline and
    // winding do not change.
    if (sprite.FlipX()) std::swap(uvMin.x, uvMax.x);
    if (sprite.FlipY()) std::swap(uvMin.y, uvMax.y);
    const glm::vec4 color = ToVector(sprite.Color());
    const glm::vec3 normal(0.0f, 0.0f, -1.0f);
    Geometry geometry;
    geometry.vertices = {
        {{-half.x, -half.y, 0.0f}, normal, color, {uvMin.x, uvMin.y}},
        {{-half.x, half.y, 0.0f}, normal, color, {uvMin.x, uvMax.y}},
        {{half.x, half.y, 0.0f}, normal, color, {uvMax.x, uvMax.y}},
        {{half.x, -half.y, 0.0f}, normal, color, {uvMax.x, uvMin.y}},
    };
    // The corners go lower left, upper left, upper right, lower right; both triangles share the
    // diagonal from 0 to 2.
    geometry.indices = {0, 1, 2, 0, 2, 3};
    return geometry;
}

Geometry TubeRibbon(const SplineTubeRenderer& tube) {
    const Ref<Spline>& spline = tube.GetSpline();
    if (!spline || spline->SegmentCount() == 0 || tube.ClipTo() <= tube.ClipFrom() || tube.Size() <= 0.0f) return {};
    const double from = tube.ClipFrom();
    const double to = tube.ClipTo();
    // Three segments clipped from 0.25 to 0.75 give ceil(72 * 0.5) + 1 = 37 samples, hence 36
    // quads. At least two samples keep the divisor samples - 1 above zero.
    const int samples =
        std::max(2, static_cast<int>(std::ceil(static_cast<double>(spline->SegmentCount() * RibbonSamplesPerSegment) *
                                               (to - from))) +
                        1);
    const glm::vec4 tint = ToVector(tube.GetColor());
    Geometry geometry;
    geometry.vertices.reserve(static_cast<std::size_t>(samples) * 2);
    geometry.indices.reserve(static_cast<std::size_t>(samples - 1) * 6);
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    for (int i = 0; i < samples; ++i) {
        // The first sample falls on the clip's start and the last on its end, so the band is not
        // cut short by rounding to whole samples.
        const double percent = from + (to - from) * static_cast<double>(i) / static_cast<double>(samples - 1);
        const SplineSample sample = spline->Evaluate(percent);
        // Where the curve stands still it keeps the last direction it had.
        forward = UnitOr(sample.forward, forward);
        const glm::vec3 up = UnitOr(sample.normal, glm::vec3(0.0f, 1.0f, 0.0f));
        // With up along +y and forward along +z this is +x. Where the two are parallel the cross
        // product vanishes and +x is taken.
        const glm::vec3 side = UnitOr(glm::cross(up, forward), glm::vec3(1.0f, 0.0f, 0.0f));
        const float halfWidth = 0.5f * tube.Size() * sample.size;
        const Color& pointColor = sample.color;
        // Only all four channels at zero count as unset; a point with some red and zero alpha
        // still multiplies the tint and turns transparent.
        const bool unset = pointColor == Color{0.0f, 0.0f, 0.0f, 0.0f};
        const glm::vec4 color = unset ? tint : tint * ToVector(pointColor);
        // Depends on the percent alone, so moving the clip's ends does not slide the texture along
        // the curve.
        const float along = static_cast<float>(spline->DistanceAt(percent));
        geometry.vertices.push_back({sample.position - side * halfWidth, up, color, {0.0f, along}});
        geometry.vertices.push_back({sample.position + side * halfWidth, up, color, {1.0f, along}});
        // The first pair of vertices has no earlier pair to join.
        if (i == 0) continue;
        const auto last = static_cast<std::uint32_t>(geometry.vertices.size() - 1);
        // Joins this pair to the one before. At i = 1 last is 3, which gives the triangles 0, 1, 3
        // and 0, 3, 2.
        geometry.indices.insert(geometry.indices.end(), {last - 3, last - 2, last, last - 3, last, last - 1});
    }
    return geometry;
}

}  // namespace Engine::Render
