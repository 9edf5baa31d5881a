#include "game/content/ContentFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ContentLicense, NamesTheGameFirstAndThenEveryComponentItShipsOrLinks) {
    const std::string page = content::ReadShippedFile("License.html");
    ASSERT_FALSE(page.empty());
    const size_t ownNotice = page.find("<h1>Gloomhold</h1>");
    ASSERT_NE(ownNotice, std::string::npos);
    EXPECT_LT(ownNotice, page.find("<h3>")) << "the game's own notice comes first";
    for (const char* component :
         {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "yaml-cpp", "RapidJSON", "pugixml", "libuuid",
          "FreeType", "libunibreak", "Gumbo", "HarfBuzz", "libpng", "zlib", "stb", "mpg123", "M PLUS"}) {
        EXPECT_NE(page.find(std::string("<h3>") + component), std::string::npos)
            << component << " has no licence";
    }
    // The page is shown by a small viewer, so it must be plain and whole.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
}

} // namespace
