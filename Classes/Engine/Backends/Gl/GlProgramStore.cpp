/*
 * Turns shader sources into linked GL programs and looks them up again for each batch drawn.
 * resolve is the way in: it answers from programs_ by the handle stored in the ShaderProgram, or
 * builds the program and records it in programs_ and owners_ under the same GL name. Anything that
 * cannot be built falls back to default_, so init has to succeed before resolve is used. A
 * ShaderProgram must be passed to forget before it dies, because owners_ keeps a plain pointer to
 * it. The calls need the GL context to be current.
 */
#include "Engine/Backends/Gl/GlProgramStore.h"

#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Core/Log.h"

#include <vector>

namespace engine {
namespace {

// A driver's info log spans several lines; the game's log wants one line per fault.
std::string oneLine(const std::string& text) {
    constexpr size_t kMaxLength = 400;
    std::string line;
    for (char c : text) {
        // A run of line breaks becomes one separator, as the first leaves a space at the end:
        // "a\r\nb\n" turns into "a | b | ", and the trimming below makes it "a | b".
        if (c == '\n' || c == '\r') {
            if (!line.empty() && line.back() != ' ') {
                line += " | ";
            }
        } else if (c != '\0') {
            line += c;
        }
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '|')) {
        line.pop_back();
    }
    if (line.size() > kMaxLength) {
        line.resize(kMaxLength);
        line += "...";
    }
    return line.empty() ? std::string("no message from the driver") : line;
}

} // namespace

GlProgramStore::GlProgramStore(const GlFunctions& gl, bool openGlEs) : gl_(gl), openGlEs_(openGlEs) {}

// The handles are reset because the ShaderProgram objects may outlive the store, and would
// otherwise keep names of deleted GL programs.
GlProgramStore::~GlProgramStore() {
    for (auto& [handle, owner] : owners_) {
        owner->setBackendHandle(0);
    }
    for (auto& [handle, info] : programs_) {
        gl_.DeleteProgram(info.program);
    }
    if (default_.program != 0) {
        gl_.DeleteProgram(default_.program);
    }
}

// GLSL wants #version ahead of any other code, so compile passes this text as the first string and
// the shader's own source as the second.
std::string GlProgramStore::header(bool openGlEs, bool fragment) {
    if (openGlEs) {
        // Only fragments get mediump: vertex positions stay at the ES default highp, since half
        // floats cannot place a vertex to the pixel beyond 1024 design points.
        return fragment ? "#version 100\nprecision mediump float;\n" : "#version 100\n";
    }
    // GLSL 1.20 has no precision qualifiers; the same sources compile once they mean nothing.
    return "#version 120\n#define lowp\n#define mediump\n#define highp\n";
}

bool GlProgramStore::init() {
    defaultProgram_ = ShaderCache::instance().get(ShaderCache::kDefaultProgram);
    // Stands for the case of a null default program; a failing build replaces it with the driver's
    // message.
    std::string error = "the shader cache has no default program";
    if (!defaultProgram_ ||
        !build(defaultProgram_->getVertexSource(), defaultProgram_->getFragmentSource(), default_, error)) {
        log("Render: the built-in sprite program does not compile on this context: %s", error.c_str());
        return false;
    }
    return true;
}

// The result refers to the stored entry, so the projectionVersion the renderer writes is
// remembered. References into an unordered_map survive later insertions, and this one holds until
// forget erases the entry.
GlProgramInfo& GlProgramStore::resolve(ShaderProgram* program) {
    if (!program || program == defaultProgram_ || program->hasFailed()) {
        return default_;
    }
    if (program->getBackendHandle() != 0) {
        auto found = programs_.find(program->getBackendHandle());
        if (found != programs_.end()) {
            return found->second;
        }
    }
    GlProgramInfo info;
    std::string error;
    if (!build(program->getVertexSource(), program->getFragmentSource(), info, error)) {
        log("Render: a shader program failed to compile, its sprites use the default program: %s",
            error.c_str());
        // Without the flag the same broken source would be compiled and logged again at each batch
        // that uses it.
        program->setFailed(true);
        return default_;
    }
    program->setBackendHandle(info.program);
    owners_[info.program] = program;
    return programs_[info.program] = info;
}

// Does nothing for a program that has no handle or whose handle is recorded for another owner. The
// default program is in the first group, since resolve returns before giving it a handle.
void GlProgramStore::forget(ShaderProgram& program) {
    const GLuint handle = program.getBackendHandle();
    auto found = owners_.find(handle);
    if (handle == 0 || found == owners_.end() || found->second != &program) {
        return;
    }
    gl_.DeleteProgram(handle);
    programs_.erase(handle);
    owners_.erase(found);
    program.setBackendHandle(0);
}

bool GlProgramStore::build(const std::string& vertexSource, const std::string& fragmentSource,
                           GlProgramInfo& out, std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        error = "vertex shader: " + error;
        return false;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        gl_.DeleteShader(vertex);
        error = "fragment shader: " + error;
        return false;
    }
    const GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vertex);
    gl_.AttachShader(program, fragment);
    // Attribute locations take effect at the next link, so they have to be bound before
    // LinkProgram.
    gl_.BindAttribLocation(program, kPositionSlot, "a_position");
    gl_.BindAttribLocation(program, kTexCoordSlot, "a_texCoord");
    gl_.BindAttribLocation(program, kColorSlot, "a_color");
    gl_.LinkProgram(program);
    // Flagged for deletion now, freed with the program.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);

    GLint linked = GL_FALSE;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        gl_.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        // At least one zero byte, so that text.data() is a terminated string even when the driver
        // reports no log.
        std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        gl_.GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error = "link: " + oneLine(text.data());
        gl_.DeleteProgram(program);
        return false;
    }
    out.program = program;
    out.projection = gl_.GetUniformLocation(program, "u_projection");
    out.color = gl_.GetUniformLocation(program, "u_color");
    out.projectionVersion = 0;
    return true;
}

GLuint GlProgramStore::compile(GLenum kind, const std::string& source, std::string& error) {
    if (source.empty()) {
        error = "the source is empty";
        return 0;
    }
    const std::string head = header(openGlEs_, kind == GL_FRAGMENT_SHADER);
    const GLchar* parts[] = {head.c_str(), source.c_str()};
    const GLuint shader = gl_.CreateShader(kind);
    // Null lengths tell GL that both strings are zero-terminated.
    gl_.ShaderSource(shader, 2, parts, nullptr);
    gl_.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = oneLine(text.data());
    gl_.DeleteShader(shader);
    return 0;
}

} // namespace engine
