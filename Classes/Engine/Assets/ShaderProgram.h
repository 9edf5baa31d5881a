#pragma once

#include "Engine/Core/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

// A vertex + fragment shader pair in GLSL ES 1.00, written without a #version line or precision
// statements: the renderer prepends the header its context needs.
//
// The interface every program uses:
//   attribute vec2 a_position;   // design points
//   attribute vec2 a_texCoord;
//   attribute vec4 a_color;      // vertex colour, 0..1
//   uniform mat4 u_projection;   // design points → clip space
//   uniform sampler2D u_texture;
//   uniform vec4 u_color;        // optional: a program that declares it gets the sprite's colour
//                                // here (and white, with the sprite's opacity, as a_color)
class ShaderProgram : public Object {
public:
    // Reads both files through Assets; null (and a log line) when either is missing or empty.
    static ShaderProgram* createFromFiles(const std::string& vertexFile, const std::string& fragmentFile);
    static ShaderProgram* createFromSources(std::string vertexSource, std::string fragmentSource);

    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    // True when either source declares the uniform "u_color".
    bool usesColorUniform() const { return usesColorUniform_; }

    // Back-end state: the renderer compiles on first use and records the outcome here.
    uint32_t getBackendHandle() const { return backendHandle_; }
    void setBackendHandle(uint32_t handle) { backendHandle_ = handle; }
    bool hasFailed() const { return failed_; }
    void setFailed(bool failed) { failed_ = failed; }

    // Called from every program's destructor, so that the render back end can delete its GL program
    // (Renderer::forgetProgram). One hook at a time; a renderer removes it (empty function) before it
    // is destroyed.
    static void setDestroyHook(std::function<void(ShaderProgram&)> hook);

    ShaderProgram() = default;

protected:
    ~ShaderProgram() override;

private:
    friend class ShaderCache;
    // A program owned by the caller (not handed to the release pool); null when a source is empty.
    static ShaderProgram* make(std::string vertexSource, std::string fragmentSource);

    std::string vertexSource_;
    std::string fragmentSource_;
    bool usesColorUniform_ = false;
    uint32_t backendHandle_ = 0;
    bool failed_ = false;
};

// Programs by name. "Default" always exists (the engine's textured, vertex-coloured program).
class ShaderCache {
public:
    static ShaderCache& instance();
    static constexpr const char* kDefaultProgram = "Default";

    // Replaces any program of the same name.
    void add(const std::string& name, ShaderProgram* program);
    // Null when no program has that name.
    ShaderProgram* get(const std::string& name) const;
    void remove(const std::string& name);
    // Drops every program but "Default".
    void clear();

private:
    ShaderCache();
    std::unordered_map<std::string, Ref<ShaderProgram>> programs_;
};

} // namespace engine
