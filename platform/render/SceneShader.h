#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/GlFunctions.h"

namespace Engine::Render {

// The programs the world is drawn with: a colour (the material's, times the vertex colour, times
// the main texture when there is one), lit by one directional light and the ambient light, or
// shown flat. Surfaces are lit on the side the camera sees, whichever way their triangles wind.
// Each of the four kinds (lit or flat, textured or not) is a program of its own rather than a
// branch: the software rasteriser runs both sides of a branch for every pixel.
class SceneShader {
public:
    // Compiled and linked in the current context; none with the driver's message in `error`.
    static std::unique_ptr<SceneShader> Create(const GlFunctions& gl, std::string& error);
    ~SceneShader();
    SceneShader(const SceneShader&) = delete;
    SceneShader& operator=(const SceneShader&) = delete;

    // Per camera, for every kind.
    void SetCamera(const glm::mat4& viewProjection, const glm::vec3& position, const glm::vec3& forward,
                   bool orthographic) const;
    // The direction the light travels in, and its colour times its intensity; for every kind.
    void SetLight(const glm::vec3& direction, const glm::vec3& color, const glm::vec3& ambient) const;
    // Makes the kind's program current with the object's matrix and colour; a textured one
    // samples the texture bound to unit 0.
    void Use(const glm::mat4& model, const glm::vec4& color, bool lit, bool textured) const;

private:
    struct Program {
        GLuint name = 0;
        GLint model = -1;
        GLint normalMatrix = -1;
        GLint viewProjection = -1;
        GLint eye = -1;
        GLint color = -1;
        GLint towardLight = -1;
        GLint lightColor = -1;
        GLint ambient = -1;
        GLint texture = -1;
    };

    explicit SceneShader(const GlFunctions& gl) : gl_(gl) {}
    static std::size_t KindOf(bool lit, bool textured) { return (lit ? 1u : 0u) + (textured ? 2u : 0u); }

    const GlFunctions& gl_;
    std::array<Program, 4> programs_{};
};

}  // namespace Engine::Render
