#pragma once

#include "Engine/Backends/Gl/GlFunctions.h"

#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram;

// Where the renderer's uniforms live in one linked program. u_texture is left at its initial value,
// unit 0, which is the only unit the renderer binds.
struct GlProgramInfo {
    GLuint program = 0;
    GLint projection = -1;
    GLint color = -1; // -1 when the program does not declare u_color
    // Bumped by the renderer whenever it loads u_projection, so that a program only gets the
    // matrix again after the view changed.
    unsigned projectionVersion = 0;
};

// Compiles ShaderProgram sources into GL programs on first use and keeps them until the program is
// forgotten. Sources carry no #version line: the header for the context is prepended here.
class GlProgramStore {
public:
    // Attribute slots every program is linked with; the renderer's vertex layout points at them.
    static constexpr GLuint kPositionSlot = 0;
    static constexpr GLuint kTexCoordSlot = 1;
    static constexpr GLuint kColorSlot = 2;

    GlProgramStore(const GlFunctions& gl, bool openGlEs);
    ~GlProgramStore();
    GlProgramStore(const GlProgramStore&) = delete;
    GlProgramStore& operator=(const GlProgramStore&) = delete;

    // Builds the shader cache's default program, which draws whatever names no program of its own.
    // False means this context cannot draw at all.
    bool init();

    // The program to draw with: `program` compiled, or the default one for null, for a program
    // whose compile failed (logged once, when it fails) and for one that fails now.
    GlProgramInfo& resolve(ShaderProgram* program);
    void forget(ShaderProgram& program);

    // The text put before a shader's own source on this kind of context.
    static std::string header(bool openGlEs, bool fragment);

private:
    bool build(const std::string& vertexSource, const std::string& fragmentSource, GlProgramInfo& out,
               std::string& error);
    GLuint compile(GLenum kind, const std::string& source, std::string& error);

    const GlFunctions& gl_;
    bool openGlEs_;
    GlProgramInfo default_;
    const ShaderProgram* defaultProgram_ = nullptr; // the cache keeps it for the whole run
    // Keyed by GL program name, the handle each ShaderProgram carries.
    std::unordered_map<GLuint, GlProgramInfo> programs_;
    std::unordered_map<GLuint, ShaderProgram*> owners_;
};

} // namespace engine
