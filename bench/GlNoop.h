/*
 * Stands in for the GL driver by answering a renderer's lookups by name. loadNoopGl is the loader
 * to pass to GlRenderer::create; it returns a hand-written stub where the caller needs a
 * believable result, and otherwise one stamped from the pointer type in the function list. The
 * renderer made that way then moves into NoopGlBackend, which owns it and reports a fixed frame
 * size.
 */
#pragma once

// A GL that does nothing, for measuring the renderer's own CPU time apart from the driver's:
// every entry point returns at once; shaders compile and link, names are handed out.
#include "Engine/Backends/Gl/GlFunctions.h"
#include "Engine/Backends/Gl/GlRenderer.h"
#include "Engine/Runtime/Backend.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace engine::bench {

template <typename Function> struct GlNoop;
// Takes the pointer type apart so that the stub has the same parameters and result; Result() gives
// zero or null, and is valid for void too.
template <typename Result, typename... Arguments> struct GlNoop<Result (*)(Arguments...)> {
    static Result call(Arguments...) { return Result(); }
};

// Textures, buffers, shaders and programs share one counter. It starts at 1, since GL keeps 0 for
// "no object".
inline GLuint nextGlName() {
    static GLuint name = 0;
    return ++name;
}
inline void noopGenNames(GLsizei count, GLuint* names) {
    for (GLsizei i = 0; i < count; ++i) {
        names[i] = nextGlName();
    }
}
// Compile and link status both read GL_TRUE; a log length of 0 says there is no message to fetch.
inline void noopStatus(GLuint, GLenum property, GLint* value) {
    *value = property == GL_INFO_LOG_LENGTH ? 0 : GL_TRUE;
}
inline const GLubyte* noopString(GLenum) {
    return reinterpret_cast<const GLubyte*>("OpenGL ES 2.0 (no-op)");
}

inline void* loadNoopGl(const char* name) {
    // These cases precede the list because the first match returns: a generic stub would leave the
    // names array unwritten.
    if (std::strcmp(name, "glGenTextures") == 0 || std::strcmp(name, "glGenBuffers") == 0) {
        return reinterpret_cast<void*>(&noopGenNames);
    }
    if (std::strcmp(name, "glCreateShader") == 0) {
        // The unary plus turns the lambda into a plain function pointer, which the cast needs.
        return reinterpret_cast<void*>(+[](GLenum) { return nextGlName(); });
    }
    if (std::strcmp(name, "glCreateProgram") == 0) {
        return reinterpret_cast<void*>(+[]() { return nextGlName(); });
    }
    if (std::strcmp(name, "glGetShaderiv") == 0 || std::strcmp(name, "glGetProgramiv") == 0) {
        return reinterpret_cast<void*>(&noopStatus);
    }
    if (std::strcmp(name, "glGetString") == 0) {
        return reinterpret_cast<void*>(&noopString);
    }
// An entry Clear would match "glClear"; a name matching nothing falls through to null.
#define GLOOMHOLD_GL_NOOP(type, function)                                                                    \
    if (std::strcmp(name, "gl" #function) == 0) {                                                            \
        return reinterpret_cast<void*>(&GlNoop<type>::call);                                                 \
    }
    GLOOMHOLD_GL_FUNCTIONS(GLOOMHOLD_GL_NOOP)
#undef GLOOMHOLD_GL_NOOP
    return nullptr;
}

// A window-less back end around a renderer on the do-nothing GL; its clock stands still.
class NoopGlBackend : public Backend {
public:
    // The renderer must not be null, as getRenderer dereferences it unchecked.
    NoopGlBackend(std::unique_ptr<GlRenderer> renderer, const Size& framePixels)
        : renderer_(std::move(renderer)), framePixels_(framePixels) {}
    Size getFramePixels() const override { return framePixels_; }
    double now() const override { return 0.0; }
    void pollEvents(std::vector<PlatformEvent>&) override {}
    Renderer& getRenderer() override { return *renderer_; }
    void present() override {}
    bool isHeadless() const override { return false; }

private:
    std::unique_ptr<GlRenderer> renderer_;
    Size framePixels_;
};

} // namespace engine::bench
