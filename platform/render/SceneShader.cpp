/*
 * Builds four OpenGL programs from one vertex and one fragment source by putting different LIT and
 * TEXTURED defines in front of them. Uniform values belong to a program and stay until set again,
 * so SetCamera and SetLight write theirs to all four, while Use writes an object's values only to
 * the program it selects. Camera and light must be set before the first draw, and Use comes last,
 * because the other two leave another program current. Uniforms a kind does not use have location
 * -1, which OpenGL ignores, so nothing here tests for them.
 */
#include "platform/render/SceneShader.h"

#include <cmath>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace Engine::Render {

namespace {

// GLSL wants the version ahead of everything but comments and blanks, so Compile passes this
// first, then the defines, then the body.
constexpr const char* Version = "#version 330 core\n";

// Directional light on a diffuse surface depends on the normal alone, so it is worked out per
// corner and blended across the triangle: exact on flat faces, smooth enough on round ones, and
// it leaves the rasteriser's pixels a texture lookup and a multiply.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec2 uv;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec4 color;
// A perspective camera's position (w 1), or the way back to an orthographic one (w 0).
uniform vec4 eye;
uniform vec3 towardLight;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 shade;
out vec2 texCoord;
void main() {
    vec4 world = model * vec4(position, 1.0);
    shade = color * vertexColor;
#if LIT
    vec3 n = normalMatrix * normal;
    float length2 = dot(n, n);
    n = length2 > 1e-12 ? n * inversesqrt(length2) : towardLight;
    vec3 toEye = eye.w > 0.5 ? eye.xyz - world.xyz : eye.xyz;
    n = dot(n, toEye) < 0.0 ? -n : n;
    shade.rgb *= ambient + lightColor * max(dot(n, towardLight), 0.0);
#endif
    texCoord = uv;
    gl_Position = viewProjection * world;
}
)";

// Its inputs must keep the names and types of the vertex shader's outputs, or the link fails. The
// flat and the lit kinds are alike here, as the light is already in shade.
constexpr const char* FragmentSource = R"(
in vec4 shade;
in vec2 texCoord;
uniform sampler2D mainTexture;
out vec4 fragmentColor;
void main() {
#if TEXTURED
    fragmentColor = shade * texture(mainTexture, texCoord);
#else
    fragmentColor = shade;
#endif
}
)";

// The driver's message about a shader or a program that failed.
template <typename GetLog>
std::string InfoLog(GetLog getLog, GLuint name) {
    // A longer message is cut to 1023 characters and its closing zero. The zeros the vector starts
    // with give an empty string if the driver writes nothing.
    std::vector<char> log(1024);
    getLog(name, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// Returns 0 on failure, a name OpenGL never gives a shader, with the message in `error`. A shader
// that compiled belongs to the caller.
GLuint Compile(const GlFunctions& gl, GLenum kind, const std::string& defines, const char* body, std::string& error) {
    const GLuint shader = gl.CreateShader(kind);
    const char* parts[] = {Version, defines.c_str(), body};
    // With no lengths given, each of the three parts is read up to its closing zero.
    gl.ShaderSource(shader, 3, parts, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    error = std::string(kind == GL_VERTEX_SHADER ? "the vertex shader" : "the fragment shader") +
            " does not compile: " + InfoLog(gl.GetShaderInfoLog, shader);
    gl.DeleteShader(shader);
    return 0;
}

// Leaves no shader behind on any path: on success and on failure alike, what was made and is not
// returned gets deleted.
GLuint Link(const GlFunctions& gl, const std::string& defines, std::string& error) {
    const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, defines, VertexSource, error);
    if (!vertex) return 0;
    const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, defines, FragmentSource, error);
    if (!fragment) {
        gl.DeleteShader(vertex);
        return 0;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // The program keeps what it linked; the shaders go once it lets go of them.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    error = "the shaders do not link: " + InfoLog(gl.GetProgramInfoLog, program);
    gl.DeleteProgram(program);
    return 0;
}

}  // namespace

std::unique_ptr<SceneShader> SceneShader::Create(const GlFunctions& gl, std::string& error) {
    std::unique_ptr<SceneShader> shader(new SceneShader(gl));
    for (const bool lit : {false, true}) {
        for (const bool textured : {false, true}) {
            // Numbers rather than a bare define, because the sources test the value with #if: the
            // lit kind without a texture gets LIT 1 and TEXTURED 0.
            const std::string defines = std::string("#define LIT ") + (lit ? "1" : "0") + "\n#define TEXTURED " +
                                        (textured ? "1" : "0") + "\n";
            // Indexed by KindOf, as in Use: flat is 0, lit 1, flat with texture 2 and lit with
            // texture 3.
            Program& program = shader->programs_[KindOf(lit, textured)];
            program.name = Link(gl, defines, error);
            // The destructor of the half-built object deletes the programs already linked and
            // passes over those still named 0.
            if (!program.name) return nullptr;
            const auto at = [&](const char* name) { return gl.GetUniformLocation(program.name, name); };
            program.model = at("model");
            program.normalMatrix = at("normalMatrix");
            program.viewProjection = at("viewProjection");
            program.eye = at("eye");
            program.color = at("color");
            program.towardLight = at("towardLight");
            program.lightColor = at("lightColor");
            program.ambient = at("ambient");
            program.texture = at("mainTexture");
            // Uniform1i writes to the current program. The sampler stays on unit 0 for good, so
            // drawing only has to bind a texture there.
            gl.UseProgram(program.name);
            gl.Uniform1i(program.texture, 0);
        }
    }
    return shader;
}

SceneShader::~SceneShader() {
    for (const Program& program : programs_)
        if (program.name) gl_.DeleteProgram(program.name);
}

void SceneShader::SetCamera(const glm::mat4& viewProjection, const glm::vec3& position, const glm::vec3& forward,
                            bool orthographic) const {
    // The shader tells the two apart by w. An orthographic camera looking along (0, 0, 1) gives
    // (0, 0, -1, 0), the same way back for each corner; a perspective one gives its place, from
    // which the shader subtracts the corner.
    const glm::vec4 eye = orthographic ? glm::vec4(-forward, 0.0f) : glm::vec4(position, 1.0f);
    for (const Program& program : programs_) {
        gl_.UseProgram(program.name);
        // GL_FALSE means no transposing: glm stores matrices by columns, as OpenGL expects.
        gl_.UniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        gl_.Uniform4fv(program.eye, 1, glm::value_ptr(eye));
    }
}

void SceneShader::SetLight(const glm::vec3& direction, const glm::vec3& color, const glm::vec3& ambient) const {
    // The light's way is turned round to point at its source: light falling along (0, -2, 0)
    // becomes (0, 1, 0), and a face looking straight up gets all of it. The direction may have any
    // length but zero.
    const glm::vec3 toward = -glm::normalize(direction);
    for (const Program& program : programs_) {
        gl_.UseProgram(program.name);
        gl_.Uniform3fv(program.towardLight, 1, glm::value_ptr(toward));
        gl_.Uniform3fv(program.lightColor, 1, glm::value_ptr(color));
        gl_.Uniform3fv(program.ambient, 1, glm::value_ptr(ambient));
    }
}

void SceneShader::Use(const glm::mat4& model, const glm::vec4& color, bool lit, bool textured) const {
    const Program& program = programs_[KindOf(lit, textured)];
    gl_.UseProgram(program.name);
    gl_.UniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
    // Normals follow the inverse transpose, so that a stretched object keeps them square to its
    // faces; an object squashed flat has none, and keeps its matrix.
    const glm::mat3 linear(model);
    // Stretching x by 2 has determinant 2 and halves the normal's x. An object scaled to 0.001 on
    // each axis has about 1e-9 and is still inverted. The lengths do not matter, as the shader
    // normalises them.
    const glm::mat3 normalMatrix =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    gl_.UniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    gl_.Uniform4fv(program.color, 1, glm::value_ptr(color));
}

}  // namespace Engine::Render
