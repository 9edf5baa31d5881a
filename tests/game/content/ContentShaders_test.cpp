#include "game/content/ContentFiles.h"

#include "Engine/Assets/ShaderProgram.h"
#include "Game/GameInstance.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kVertex = "Shaders/CustomOverlay.vert";
const std::string kFragment = "Shaders/CustomOverlay.frag";

bool Declares(const std::string& source, const std::string& qualifier, const std::string& type,
              const std::string& name) {
    return std::regex_search(source,
                             std::regex("(^|\\n)\\s*" + qualifier + "\\s+" + type + "\\s+" + name + "\\s*;"));
}

// The renderer puts its own "#version" and precision lines in front of both files; a second one of
// either fails to compile.
TEST(ContentShaders, LeaveTheHeaderToTheRenderer) {
    for (const std::string& file : {kVertex, kFragment}) {
        const std::string source = content::ReadShippedFile(file);
        ASSERT_FALSE(source.empty()) << file;
        EXPECT_EQ(source.find("#version"), std::string::npos) << file;
        EXPECT_FALSE(std::regex_search(source, std::regex("(^|\\n)\\s*precision\\s"))) << file;
    }
}

TEST(ContentShaders, UseTheRenderersInterface) {
    const std::string vertex = content::ReadShippedFile(kVertex);
    const std::string fragment = content::ReadShippedFile(kFragment);
    EXPECT_TRUE(Declares(vertex, "attribute", "vec2", "a_position"));
    EXPECT_TRUE(Declares(vertex, "attribute", "vec2", "a_texCoord"));
    EXPECT_TRUE(Declares(vertex, "attribute", "vec4", "a_color"));
    EXPECT_TRUE(Declares(vertex, "uniform", "mat4", "u_projection"));
    EXPECT_TRUE(Declares(fragment, "uniform", "sampler2D", "u_texture"));
    EXPECT_TRUE(Declares(fragment, "uniform", "vec4", "u_color"));
    // The two stages get different default precisions, and a uniform declared in both with
    // different precisions does not link.
    for (const char* uniform : {"u_projection", "u_texture", "u_color"}) {
        const std::regex declared(std::string("uniform\\s+\\w+\\s+") + uniform + "\\b");
        EXPECT_FALSE(std::regex_search(vertex, declared) && std::regex_search(fragment, declared)) << uniform;
    }
}

// Actors take the program "Custom" from the cache; without u_color the renderer would not hand it
// the sprite's colour and every enemy would show its bare body.
TEST(ContentShaders, GameInstanceRegistersTheOverlayThatReceivesTheSpriteColour) {
    content::ShippedResources resources;
    GameInstance::getInstance();
    const engine::ShaderProgram* overlay = engine::ShaderCache::instance().get("Custom");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->usesColorUniform());
}

} // namespace
