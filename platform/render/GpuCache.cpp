/*
 * Turns the engine's meshes, textures and one-picture geometry into OpenGL objects and keeps those
 * worth keeping. Mesh and Texture look up an entry by the object's address, hash its present
 * contents and upload only when the entry is new, its object is gone or something differs. Scratch
 * uploads every time, into the next free buffer of a row that Collect rewinds. Mesh and Scratch
 * share Upload, which leaves no vertex array bound, so a caller binds the one it is given. The
 * context must be current for all of this, the destructor included.
 */
#include "platform/render/GpuCache.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>

namespace Engine::Render {

namespace {

// Hashes the elements' raw bytes, so T has to be plain values; a type holding pointers would be
// hashed by address. Floats that compare equal but differ in bits, such as 0.0 and -0.0, count as
// a change and cost one more upload.
template <typename T>
std::size_t HashOf(const std::vector<T>& list, std::size_t seed) {
    const std::string_view bytes(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T));
    // Mixed as boost's hash_combine does, so that equal lists in other places count differently.
    return seed ^ (std::hash<std::string_view>{}(bytes) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// A mesh's lists as one number: hashing them costs far less than drawing them, and code that
// reworks a mesh or reloads a texture in place leaves nothing else to tell the change by.
std::size_t ContentHash(const Mesh& mesh) {
    // Each result seeds the next, so the order of the lists counts. A list added to Mesh that
    // affects the drawing must be added here too, or a change to it alone would never reach the
    // context.
    std::size_t hash = HashOf(mesh.vertices, 0);
    hash = HashOf(mesh.normals, hash);
    hash = HashOf(mesh.colors, hash);
    hash = HashOf(mesh.uv, hash);
    return HashOf(mesh.triangles, hash);
}

// The middle of the box, not the average of the corners: x values of -1, 0 and 3 give 1. Without
// vertices the limits below would never be replaced, hence the early zero.
glm::vec3 CenterOf(const Geometry& geometry) {
    if (geometry.vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 lo(std::numeric_limits<float>::max());
    // lowest() and not min(), which for a float is the smallest positive value and would give a
    // wrong box when all coordinates are negative.
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const Vertex& vertex : geometry.vertices) {
        lo = glm::min(lo, vertex.position);
        hi = glm::max(hi, vertex.position);
    }
    return (lo + hi) * 0.5f;
}

// How the shader's inputs lie in a Vertex, by attribute location.
struct Attribute {
    GLuint location;
    GLint components;
    std::size_t offset;
};
// The locations must match the layout lines of the vertex shader in SceneShader.cpp, and the
// components are read as floats by Upload.
constexpr Attribute Attributes[] = {
    {0, 3, offsetof(Vertex, position)},
    {1, 3, offsetof(Vertex, normal)},
    {2, 4, offsetof(Vertex, color)},
    {3, 2, offsetof(Vertex, uv)},
};

}  // namespace

GpuCache::~GpuCache() {
    for (auto& [key, entry] : meshes_) Release(entry.gpu);
    for (auto& [key, entry] : textures_) gl_.DeleteTextures(1, &entry.gpu.name);
    for (auto& mesh : scratch_) Release(mesh);
}

void GpuCache::Collect() {
    for (auto at = meshes_.begin(); at != meshes_.end();) {
        if (at->second.mesh) {
            ++at;
            continue;
        }
        Release(at->second.gpu);
        // erase returns the entry after the removed one, so the loop steps forward itself only
        // when it keeps an entry.
        at = meshes_.erase(at);
    }
    for (auto at = textures_.begin(); at != textures_.end();) {
        if (at->second.texture) {
            ++at;
            continue;
        }
        gl_.DeleteTextures(1, &at->second.gpu.name);
        at = textures_.erase(at);
    }
    // Only the count goes back; the buffers stay and are filled again by the next Scratch calls.
    scratchUsed_ = 0;
}

// The pointer returned leads into the map's entry. An unordered_map keeps its elements in place
// when it grows, so it holds until Collect erases the entry or the cache goes.
const GpuMesh* GpuCache::Mesh(const Ref<Engine::Mesh>& mesh) {
    if (!mesh) return nullptr;
    const std::size_t hash = ContentHash(*mesh);
    auto [found, added] = meshes_.try_emplace(mesh.Get());
    MeshEntry& entry = found->second;
    // The last test covers a new mesh made at the address of a destroyed one before Collect ran:
    // the key is found, but the entry belongs to the dead mesh.
    if (added || entry.contentHash != hash || !entry.mesh) {
        entry.mesh = mesh;
        entry.contentHash = hash;
        Upload(entry.gpu, FromMesh(*mesh), GL_STATIC_DRAW);
        ++meshUploads_;
    }
    // A mesh without triangles still keeps its entry and hash, so it is not uploaded again each
    // time it is asked for.
    return entry.gpu.indexCount > 0 ? &entry.gpu : nullptr;
}

// Leaves the texture bound only when it uploads, and then to whichever unit is active, so a caller
// must bind the result itself.
const GpuTexture* GpuCache::Texture(const Ref<Texture2D>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    auto [found, added] = textures_.try_emplace(texture.Get());
    TextureEntry& entry = found->second;
    const std::vector<std::uint8_t>& pixels = texture->Pixels();
    const std::size_t hash = HashOf(pixels, 0);
    // The size is compared besides the hash because the same bytes can be 2 by 8 texels or 4 by 4.
    if (!added && entry.texture && entry.width == texture->Width() && entry.height == texture->Height() &&
        entry.contentHash == hash)
        return &entry.gpu;
    entry.texture = texture;
    entry.width = texture->Width();
    entry.height = texture->Height();
    entry.contentHash = hash;
    // The engine keeps the top row first; texture coordinates start at the bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(entry.width) * 4;
    std::vector<std::uint8_t> flipped(pixels.size());
    // Reset first, since the entry may hold the answer for earlier contents that were see-through.
    entry.gpu.translucent = false;
    for (int row = 0; row < entry.height; ++row) {
        // With a height of 4, row 0 of the upload comes from row 3 of the engine's pixels and row
        // 3 from row 0.
        const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(entry.height - 1 - row) * rowBytes;
        std::memcpy(flipped.data() + static_cast<std::size_t>(row) * rowBytes, from, rowBytes);
        for (std::size_t alpha = 3; alpha < rowBytes && !entry.gpu.translucent; alpha += 4)
            entry.gpu.translucent = from[alpha] < 255;
    }
    // A changed texture keeps its name and only has its image replaced, also when the size
    // differs.
    if (entry.gpu.name == 0) gl_.GenTextures(1, &entry.gpu.name);
    gl_.BindTexture(GL_TEXTURE_2D, entry.gpu.name);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   flipped.data());
    // Repeating, as the engine's default wrap mode has it; mipmaps keep a lane seen at a glancing
    // angle from shimmering into noise.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    ++textureUploads_;
    return &entry.gpu;
}

const GpuMesh* GpuCache::Scratch(const Geometry& geometry) {
    if (geometry.IsEmpty()) return nullptr;
    // With two buffers made and both taken, a third is added; after a Collect the first is handed
    // out again.
    if (scratchUsed_ == scratch_.size()) scratch_.emplace_back();
    GpuMesh& mesh = scratch_[scratchUsed_++];
    Upload(mesh, geometry, GL_STREAM_DRAW);
    return &mesh;
}

void GpuCache::Upload(GpuMesh& target, const Geometry& geometry, GLenum usage) {
    if (target.vertexArray == 0) {
        gl_.GenVertexArrays(1, &target.vertexArray);
        gl_.GenBuffers(1, &target.vertexBuffer);
        gl_.GenBuffers(1, &target.indexBuffer);
        // The vertex array records the index buffer bound while it is bound, and each attribute
        // records the buffer then in GL_ARRAY_BUFFER. Both buffers must therefore be bound before
        // the attributes are described, and this is done once.
        gl_.BindVertexArray(target.vertexArray);
        gl_.BindBuffer(GL_ARRAY_BUFFER, target.vertexBuffer);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, target.indexBuffer);
        for (const Attribute& attribute : Attributes) {
            gl_.EnableVertexAttribArray(attribute.location);
            gl_.VertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                    reinterpret_cast<const void*>(attribute.offset));
        }
    } else {
        // The index buffer comes back with the vertex array, but GL_ARRAY_BUFFER is not part of it
        // and has to be bound by hand.
        gl_.BindVertexArray(target.vertexArray);
        gl_.BindBuffer(GL_ARRAY_BUFFER, target.vertexBuffer);
    }
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(Vertex)),
                   geometry.vertices.data(), usage);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                   geometry.indices.data(), usage);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    gl_.BindVertexArray(0);
    target.indexCount = static_cast<GLsizei>(geometry.indices.size());
    target.center = CenterOf(geometry);
}

void GpuCache::Release(GpuMesh& mesh) {
    if (mesh.vertexArray == 0) return;
    gl_.DeleteVertexArrays(1, &mesh.vertexArray);
    gl_.DeleteBuffers(1, &mesh.vertexBuffer);
    gl_.DeleteBuffers(1, &mesh.indexBuffer);
    // The names go back to 0, which makes a second Release do nothing and a later Upload start
    // afresh.
    mesh = GpuMesh{};
}

}  // namespace Engine::Render
