/*
 * Checks how shader programs are made from files or source text, how a cache holds them by name,
 * and how a hook reports their destruction. The tests get programs as raw pointers they do not
 * release themselves: a new program lives until the release pool is drained, unless the cache
 * holds it too. Cache, pool and hook are shared by the whole process, so the fixture empties the
 * cache and resets the hook after each test.
 */
#include "Engine/Assets/ShaderProgram.h"

#include "Engine/Assets/Assets.h"
#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::fixturePath;
using test::LogCapture;

class ShaderProgramTest : public test::SearchPathsTest {
protected:
    ShaderProgramTest() : SearchPathsTest({fixturePath("shaders")}) {}
    // A program or hook left behind would reach the next test. The hook lambda refers to a local
    // vector of the test that set it, so an empty hook replaces it here. The base class runs last,
    // after this fixture's own state is gone.
    void TearDown() override {
        ShaderCache::instance().clear();
        ShaderProgram::setDestroyHook({});
        SearchPathsTest::TearDown();
    }
};

const char* const kPlainVertex =
    "attribute vec2 a_position;\nvoid main() { gl_Position = vec4(a_position, 0.0, 1.0); }\n";

TEST_F(ShaderProgramTest, ReadsBothFilesThroughAssets) {
    ShaderProgram* program = ShaderProgram::createFromFiles("Overlay.vert", "Overlay.frag");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getVertexSource(), Assets::instance().readText("Overlay.vert"));
    EXPECT_EQ(program->getFragmentSource(), Assets::instance().readText("Overlay.frag"));
    EXPECT_TRUE(program->usesColorUniform());
    // A handle of 0 is the normal state right after creation and does not count as a failure, as
    // the next check shows.
    EXPECT_EQ(program->getBackendHandle(), 0u);
    EXPECT_FALSE(program->hasFailed());
}

TEST_F(ShaderProgramTest, AMissingFileGivesNullAndNamesTheFile) {
    LogCapture capture;
    EXPECT_EQ(ShaderProgram::createFromFiles("Overlay.vert", "Missing.frag"), nullptr);
    EXPECT_EQ(ShaderProgram::createFromFiles("Missing.vert", "Overlay.frag"), nullptr);
    // An empty vertex source is refused even beside a usable second source. It accounts for the
    // third log line, whose wording is not checked.
    EXPECT_EQ(ShaderProgram::createFromSources("", kPlainVertex), nullptr);
    ASSERT_EQ(capture.lines.size(), 3u);
    EXPECT_NE(capture.lines[0].find("Missing.frag"), std::string::npos);
    EXPECT_NE(capture.lines[1].find("Missing.vert"), std::string::npos);
}

TEST_F(ShaderProgramTest, ColourUniformCountsOnlyWhenDeclared) {
    struct Case {
        const char* fragment;
        bool uses;
    };
    // The answer depends on a real declaration, not on the name turning up in the text. A
    // precision qualifier may stand before the type and code or comments before the declaration,
    // while a commented-out line, a longer name such as u_colorize, a varying or a local variable
    // does not count.
    const Case cases[] = {
        {"uniform vec4 u_color;\nvoid main() { gl_FragColor = u_color; }", true},
        {"uniform lowp vec4 u_color;\nvoid main() {}", true},
        {"#ifdef GL_ES\n#endif\nuniform vec4 u_color;\nvoid main() {}", true},
        {"void helper() {}\nuniform vec4 u_color;\nvoid main() {}", true},
        {"/* a block\n comment */ uniform vec4 u_color;", true},
        {"// uniform vec4 u_color;\nvoid main() {}", false},
        {"/* uniform vec4 u_color; */\nvoid main() {}", false},
        {"uniform vec4 u_colorize;\nvoid main() {}", false},
        {"varying vec4 u_color;\nvoid main() {}", false},
        {"void main() { vec4 u_color = vec4(1.0); gl_FragColor = u_color; }", false},
    };
    for (const Case& c : cases) {
        ShaderProgram* program = ShaderProgram::createFromSources(kPlainVertex, c.fragment);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->usesColorUniform(), c.uses) << c.fragment;
    }
    // Declared in the vertex stage only is enough.
    EXPECT_TRUE(ShaderProgram::createFromSources("uniform vec4 u_color;\nvoid main() {}", "void main() {}")
                    ->usesColorUniform());
}

TEST_F(ShaderProgramTest, DefaultProgramIsAlwaysThereAndLeavesTheHeaderToTheRenderer) {
    ShaderCache& cache = ShaderCache::instance();
    ShaderProgram* program = cache.get(ShaderCache::kDefaultProgram);
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->usesColorUniform());
    for (const char* name : {"a_position", "a_texCoord", "a_color", "u_projection"}) {
        EXPECT_NE(program->getVertexSource().find(name), std::string::npos) << name;
    }
    EXPECT_NE(program->getFragmentSource().find("u_texture"), std::string::npos);
    // GLSL wants #version ahead of other code, so a header put in front of a source that carries
    // its own would not compile.
    for (const std::string& source : {program->getVertexSource(), program->getFragmentSource()}) {
        EXPECT_EQ(source.find("#version"), std::string::npos);
        EXPECT_EQ(source.find("precision"), std::string::npos);
    }

    LogCapture capture;
    // Neither call may drop the default program: the same pointer must come back, and the three
    // calls together log a single line.
    cache.remove(ShaderCache::kDefaultProgram);
    cache.clear();
    EXPECT_EQ(cache.get(ShaderCache::kDefaultProgram), program);
    EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(ShaderProgramTest, CacheKeepsProgramsByNameUntilRemovedOrCleared) {
    ShaderCache& cache = ShaderCache::instance();
    ShaderProgram* custom = ShaderProgram::createFromFiles("Overlay.vert", "Overlay.frag");
    cache.add("Custom", custom);
    // The drain gives up the pool's hold on the program, so from here the cache's own hold is what
    // keeps it alive.
    ReleasePool::instance().drain();
    EXPECT_EQ(cache.get("Custom"), custom);
    EXPECT_EQ(cache.get("Other"), nullptr);

    ShaderProgram* replacement = ShaderProgram::createFromSources(kPlainVertex, "void main() {}");
    cache.add("Custom", replacement);
    EXPECT_EQ(cache.get("Custom"), replacement);
    cache.remove("Custom");
    EXPECT_EQ(cache.get("Custom"), nullptr);

    // The replacement can be added again after its removal because the pool has not been drained
    // since it was created and still keeps it alive.
    cache.add("Custom", replacement);
    cache.clear();
    EXPECT_EQ(cache.get("Custom"), nullptr);

    LogCapture capture;
    // Null is refused with a logged assertion that lets the test carry on, and no entry is left
    // under the name.
    cache.add("Broken", nullptr);
    EXPECT_EQ(cache.get("Broken"), nullptr);
    EXPECT_EQ(capture.countContaining("[ASSERT] ShaderCache::add"), 1);
}

TEST_F(ShaderProgramTest, DestroyHookHearsOfEveryProgramThatDies) {
    std::vector<const ShaderProgram*> destroyed;
    // The vector keeps addresses only. The programs are gone when they are compared, so they must
    // not be dereferenced.
    ShaderProgram::setDestroyHook([&](ShaderProgram& program) { destroyed.push_back(&program); });
    ShaderProgram* program = ShaderProgram::createFromSources(kPlainVertex, "void main() {}");
    // Nothing but the pool holds this program, so the drain destroys it and the hook runs before
    // the next line.
    ReleasePool::instance().drain();
    EXPECT_EQ(destroyed, (std::vector<const ShaderProgram*>{program}));
}

} // namespace
} // namespace engine
