/*
 * Keeps one list of OpenGL functions and expands it with different macros: here into the pointers
 * of a table, and in Load into the lookups that fill them. A list line holds the function's
 * pointer type and its name without the "gl" prefix, which Load puts back, so that name is both
 * the member and the text asked of the driver. A new function therefore needs one new line and
 * nothing else. The type and the name must belong together: Load casts the address to whatever
 * type stands there, and the compiler cannot notice a mismatched pair.
 */
#pragma once

#include <functional>
#include <string>

#include <GL/glcorearb.h>

namespace Engine::Render {

// The OpenGL entry points the world's drawing uses. The driver hands them out per context, so
// they are looked up once the context is made instead of being linked.
#define HALVORAN_GL_FUNCTIONS(X)                               \
    X(PFNGLGETSTRINGPROC, GetString)                           \
    X(PFNGLGETERRORPROC, GetError)                             \
    X(PFNGLENABLEPROC, Enable)                                 \
    X(PFNGLDISABLEPROC, Disable)                               \
    X(PFNGLCULLFACEPROC, CullFace)                             \
    X(PFNGLFRONTFACEPROC, FrontFace)                           \
    X(PFNGLVIEWPORTPROC, Viewport)                             \
    X(PFNGLSCISSORPROC, Scissor)                               \
    X(PFNGLCLEARCOLORPROC, ClearColor)                         \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                         \
    X(PFNGLCLEARPROC, Clear)                                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                           \
    X(PFNGLDEPTHMASKPROC, DepthMask)                           \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                           \
    X(PFNGLFINISHPROC, Finish)                                 \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                       \
    X(PFNGLCREATESHADERPROC, CreateShader)                     \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                   \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)             \
    X(PFNGLDELETESHADERPROC, DeleteShader)                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                     \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                       \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)             \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)             \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                         \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                           \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)         \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                     \
    X(PFNGLGENTEXTURESPROC, GenTextures)                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                         \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                   \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                 \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)

// A plain table of pointers, called as gl.Viewport(...). It may be used only after Load has
// returned true and while the context it was loaded for is current. GpuCache and SceneShader hold
// a reference to it rather than a copy, so the table has to outlive them and stay at its address.
struct GlFunctions {
    // A driver's entry point as it hands it out, before it is given its own type.
    using Proc = void (*)();

// Null until loaded. Load tests each pointer it fetches, so after a success no caller needs to
// test one before calling; after a failure the missing entry is null.
#define HALVORAN_GL_MEMBER(type, name) type name = nullptr;
    // Becomes one line per entry, for example PFNGLCLEARPROC Clear = nullptr; for the Clear line
    // of the list.
    HALVORAN_GL_FUNCTIONS(HALVORAN_GL_MEMBER)
#undef HALVORAN_GL_MEMBER

    // Fills every entry through the driver's lookup ("glViewport" gives its address); false,
    // with the first name the driver lacks in `missing`, when one is not there.
    bool Load(const std::function<Proc(const char* name)>& lookup, std::string& missing);
};

}  // namespace Engine::Render
