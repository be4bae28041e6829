#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Mesh.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/render/DrawGeometry.h"
#include "platform/render/GlFunctions.h"

namespace Engine::Render {

// Triangles on the context's side: a vertex array with its buffers.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    // The middle of its vertices' box in its own space, by which see-through things are sorted.
    glm::vec3 center{0.0f};
};

struct GpuTexture {
    GLuint name = 0;
    // Whether any texel is less than opaque: what it covers is then blended like a see-through
    // colour.
    bool translucent = false;
};

// What the context holds of the engine's meshes and textures. Each is uploaded when first drawn
// and again only when its contents have changed since (a mesh reworked in place, LoadImage).
// Whatever was destroyed in the engine is let go at the next Collect. Geometry made for one
// picture (sprites, the aiming line) goes through a few scratch buffers reused from picture to
// picture.
class GpuCache {
public:
    explicit GpuCache(const GlFunctions& gl) : gl_(gl) {}
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Lets go of what belongs to destroyed meshes and textures, and makes every scratch buffer
    // free again; once a picture, before drawing.
    void Collect();
    // None when the mesh has no triangle to draw.
    const GpuMesh* Mesh(const Ref<Engine::Mesh>& mesh);
    const GpuTexture* Texture(const Ref<Texture2D>& texture);
    // The geometry in a scratch buffer that stays valid until the next Collect.
    const GpuMesh* Scratch(const Geometry& geometry);

    // How many uploads there have been, for the tests that check nothing is sent twice.
    std::size_t MeshUploads() const { return meshUploads_; }
    std::size_t TextureUploads() const { return textureUploads_; }

private:
    struct MeshEntry {
        Ref<Engine::Mesh> mesh;
        std::size_t contentHash = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        Ref<Texture2D> texture;
        int width = 0;
        int height = 0;
        std::size_t contentHash = 0;
        GpuTexture gpu;
    };

    void Upload(GpuMesh& target, const Geometry& geometry, GLenum usage);
    void Release(GpuMesh& mesh);

    const GlFunctions& gl_;
    std::unordered_map<const Engine::Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture2D*, TextureEntry> textures_;
    // A deque, so that the scratch meshes handed out stay where they are as more are added.
    std::deque<GpuMesh> scratch_;
    std::size_t scratchUsed_ = 0;
    std::size_t meshUploads_ = 0;
    std::size_t textureUploads_ = 0;
};

}  // namespace Engine::Render
