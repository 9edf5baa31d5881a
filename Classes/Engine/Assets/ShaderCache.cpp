#include "Engine/Assets/ShaderProgram.h"

#include "Engine/Core/Log.h"

namespace engine {
namespace {

// A textured quad times its vertex colour: what every sprite and label draws with unless it asks for
// another program. No #version or precision lines; the renderer adds the ones its context needs.
const char* const kDefaultVertexSource = R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kDefaultFragmentSource = R"(uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

} // namespace

ShaderCache::ShaderCache() {
    ShaderProgram* program = ShaderProgram::make(kDefaultVertexSource, kDefaultFragmentSource);
    programs_[kDefaultProgram] = program;
    program->release();
}

ShaderCache& ShaderCache::instance() {
    static ShaderCache cache;
    return cache;
}

void ShaderCache::add(const std::string& name, ShaderProgram* program) {
    if (!program) {
        logAssert("ShaderCache::add", "no program for \"%s\"", name.c_str());
        return;
    }
    programs_[name] = program;
}

ShaderProgram* ShaderCache::get(const std::string& name) const {
    const auto found = programs_.find(name);
    return found == programs_.end() ? nullptr : found->second.get();
}

void ShaderCache::remove(const std::string& name) {
    if (name == kDefaultProgram) {
        logAssert("ShaderCache::remove", "\"%s\" cannot be removed", kDefaultProgram);
        return;
    }
    programs_.erase(name);
}

void ShaderCache::clear() {
    Ref<ShaderProgram> keep = get(kDefaultProgram);
    programs_.clear();
    programs_[kDefaultProgram] = keep;
}

} // namespace engine
