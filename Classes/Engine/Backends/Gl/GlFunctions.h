/*
 * Declares a table of GL function pointers and the list it is generated from. The list is expanded
 * once here to declare the members and once in load to fill them, so the two cannot drift apart. A
 * caller loads the table with its GL context in place, checks the result, and then makes its GL
 * calls through the members. The GLES2 header supplies the constants and pointer types; the
 * prototypes are switched off before it is included, because a declared prototype that gets called
 * would need a GL library at link time.
 */
#pragma once

// The GL entry points the renderer uses, resolved at run time through the platform's loader
// (SDL_GL_GetProcAddress on the desktop), so that one binary draws on an ES 2.0 context and on a
// desktop GL 2.1 one, and nothing here links against a particular GL library.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <string>

namespace engine {

using GlProcLoader = void* (*)(const char* name);

// X-macro of every entry point: (type of the pointer, name without the "gl" prefix).
#define GLOOMHOLD_GL_FUNCTIONS(X)                                                                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                               \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                   \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLFINISHPROC, Finish)                                                                               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                     \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLSCISSORPROC, Scissor)                                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                 \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                 \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLVIEWPORTPROC, Viewport)

// A plain table of pointers with no link to the context they came from, so whoever holds it must
// keep that context usable for as long as calls are made. Calls read like the C API with the
// prefix moved to the object: gl.BindBuffer(...) stands for glBindBuffer(...). GlProgramStore
// keeps a reference to such a table, not a copy, so the table has to outlive the store. A load
// that fails part way leaves the entries before the missing one set, the missing one null and the
// later ones as they were, so a false result means the table must not be used.
struct GlFunctions {
// Turns a list entry such as (PFNGLCLEARPROC, Clear) into the member `PFNGLCLEARPROC Clear =
// nullptr;`. The null start means that a call made before load has run goes through a null
// pointer, which is undefined behaviour rather than a GL error that could be queried.
#define GLOOMHOLD_GL_MEMBER(type, name) type name = nullptr;
    // A new entry point needs just one more line in the list, with the pointer type that matches
    // its name: load casts whatever the loader returns to that type, so the compiler cannot notice
    // a mismatched pair. The order of the list is also the order of loading, and so decides which
    // name is reported when several are missing.
    GLOOMHOLD_GL_FUNCTIONS(GLOOMHOLD_GL_MEMBER)
#undef GLOOMHOLD_GL_MEMBER

    // Resolves every entry point. On failure returns false and names the first one missing in
    // `missing` ("glBlendFuncSeparate").
    bool load(GlProcLoader loader, std::string& missing);
};

} // namespace engine
