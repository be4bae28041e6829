#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/render/GpuCache.h"
#include "platform/render/SceneShader.h"

namespace Engine::Render {

// One picture of the 3D world into the context's bound buffer: the running cameras in ascending
// depth (under a stacking pipeline, each base camera followed by its overlay stack), each in its
// viewport with its clear flags, projection and culling mask, drawing the running renderers on
// the layers it sees. Meshes are lit by the first running directional light (a default one
// shining from above when there is none) and the ambient light, and show the side their
// triangles face (clockwise seen from the front, as the engine's left-handed axes have it);
// sprites and the aiming line are shown flat, from both sides. Opaque things draw first, nearest
// first; see-through ones (a colour alpha below 1, a texture with see-through texels) after them,
// farthest first, blended. Where no camera clears or draws, the picture stays black.
class WorldPass {
public:
    // What a Skybox camera clears to: the pictures have no sky box to draw, so a plain sky.
    static constexpr Color SkyColor{0.53f, 0.70f, 0.90f, 1.0f};
    // Where the light comes from when the scene has none: from above, a little behind a camera
    // looking along +z.
    static constexpr glm::vec3 DefaultLightDirection{0.2f, -1.0f, 0.5f};

    WorldPass(const GlFunctions& gl, const SceneShader& shader, GpuCache& cache)
        : gl_(gl), shader_(shader), cache_(cache) {}

    // Draws into the bound buffer of that size.
    void Draw(int width, int height);

    // The cameras a picture draws, in the order it draws them: what the pipeline in use would
    // render.
    static std::vector<Ref<Camera>> CameraOrder();

private:
    struct Item {
        const GpuMesh* mesh = nullptr;
        const GpuTexture* texture = nullptr;
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        int layer = 0;
        bool lit = true;
        bool transparent = false;
        // Whether the back faces are left out, and whether the object is mirrored (turning its
        // faces' winding round).
        bool culled = false;
        bool mirrored = false;
    };

    void Gather();
    void DrawCamera(const Camera& camera, bool overlay);
    void DrawItem(const Item& item);

    const GlFunctions& gl_;
    const SceneShader& shader_;
    GpuCache& cache_;
    std::vector<Item> items_;
};

}  // namespace Engine::Render
