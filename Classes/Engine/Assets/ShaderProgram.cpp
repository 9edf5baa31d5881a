/*
 * Builds shader programs as plain source pairs and scans the text to learn whether either source
 * declares the uniform "u_color". No compiling happens here. The public creators end in make(),
 * which returns a program its caller owns; createFromSources() then hands that reference to the
 * release pool. A single shared hook is told of each program's destruction.
 */
#include "Engine/Assets/ShaderProgram.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"

#include <cctype>
#include <utility>

namespace engine {
namespace {

// Never destroyed: programs held by the shader cache die during exit, after ordinary statics.
std::function<void(ShaderProgram&)>& destroyHook() {
    static auto* hook = new std::function<void(ShaderProgram&)>();
    return *hook;
}

// The source without comments and preprocessor lines, so that a name mentioned there declares nothing
// and a directive does not run into the declaration after it.
std::string codeOnly(const std::string& source) {
    std::string out;
    out.reserve(source.size());
    // True while only white space has been seen since the last newline, so an indented "#" still
    // starts a directive.
    bool lineStart = true;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (source.compare(i, 2, "//") == 0 || (lineStart && c == '#')) {
            // Moves to the newline, which the append below then keeps: lines stay separate and
            // lineStart becomes true again.
            i = source.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) {
                break;
            }
            ++i;
            out += ' ';
            continue;
        }
        out += source[i];
        lineStart = source[i] == '\n' || (lineStart && std::isspace(static_cast<unsigned char>(source[i])));
    }
    return out;
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// True when a declaration "uniform ... <name> ...;" exists at the top level of the source.
bool declaresUniform(const std::string& source, const std::string& name) {
    const std::string code = codeOnly(source);
    // Statements end at ";", "{" or "}". In "uniform vec4 u_color;" the first word sets inUniform
    // and the third matches. Whole words are compared, so "u_color2" does not count, while a comma
    // keeps the statement open and "uniform vec4 a, u_color;" does.
    bool statementStart = true;
    bool inUniform = false;
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == ';' || c == '{' || c == '}') {
            statementStart = true;
            inUniform = false;
            ++i;
            continue;
        }
        if (!isIdentifierChar(c)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < code.size() && isIdentifierChar(code[end])) {
            ++end;
        }
        const std::string word = code.substr(i, end - i);
        if (statementStart) {
            inUniform = word == "uniform";
            statementStart = false;
        } else if (inUniform && word == name) {
            return true;
        }
        i = end;
    }
    return false;
}

} // namespace

ShaderProgram* ShaderProgram::createFromFiles(const std::string& vertexFile,
                                              const std::string& fragmentFile) {
    std::string vertex = Assets::instance().readText(vertexFile);
    std::string fragment = Assets::instance().readText(fragmentFile);
    // An empty text stands for a missing file too; when both are empty, the log names the vertex
    // file.
    if (vertex.empty() || fragment.empty()) {
        log("ShaderProgram: shader file \"%s\" is missing or empty",
            vertex.empty() ? vertexFile.c_str() : fragmentFile.c_str());
        return nullptr;
    }
    return createFromSources(std::move(vertex), std::move(fragment));
}

ShaderProgram* ShaderProgram::createFromSources(std::string vertexSource, std::string fragmentSource) {
    ShaderProgram* program = make(std::move(vertexSource), std::move(fragmentSource));
    if (program) {
        program->autorelease();
    }
    return program;
}

ShaderProgram* ShaderProgram::make(std::string vertexSource, std::string fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("ShaderProgram: a program needs both a vertex and a fragment source");
        return nullptr;
    }
    ShaderProgram* program = new ShaderProgram();
    // Must come before the moves below, which take the text out of both parameters.
    program->usesColorUniform_ =
        declaresUniform(vertexSource, "u_color") || declaresUniform(fragmentSource, "u_color");
    program->vertexSource_ = std::move(vertexSource);
    program->fragmentSource_ = std::move(fragmentSource);
    return program;
}

ShaderProgram::~ShaderProgram() {
    // An empty hook means that no renderer is listening. The program's fields are still intact
    // during the call, so the hook can read its back-end handle.
    if (destroyHook()) {
        destroyHook()(*this);
    }
}

void ShaderProgram::setDestroyHook(std::function<void(ShaderProgram&)> hook) {
    destroyHook() = std::move(hook);
}

} // namespace engine
