/*
 * Searches the shipped licence page as plain text for the notices it must and must not carry. One
 * heading splits the page: the component notices stand before it and the full common licence texts
 * after it. Two helpers collect the licence names from either side, and the last test compares the
 * two sets both ways.
 */
#include "game/content/ContentFiles.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

// Found by exact match, so rewording this heading in the page means changing it here as well.
const char* const kCommonLicencesHeading = "<h2>共通ライセンスの全文</h2>";

std::string ReadPage() {
    return content::ReadShippedFile("License.html");
}

// The names a common licence text answers to: its heading is "GPL / GPL-3 / GPL-3.0" when the
// copyright files refer to one text by several names.
std::set<std::string> CommonLicenceNames(const std::string& page) {
    std::set<std::string> names;
    // substr() throws when the heading is not found, so the caller asserts that it is there first.
    const std::string texts = page.substr(page.find(kCommonLicencesHeading));
    static const std::regex heading("<h3>([^<]*)</h3>");
    for (auto it = std::sregex_iterator(texts.begin(), texts.end(), heading); it != std::sregex_iterator();
         ++it) {
        const std::string title = (*it)[1];
        size_t start = 0;
        // For "GPL / GPL-3 / GPL-3.0" the separators are found at 3 and 11, so the names start at
        // 0, 6 and 14.
        for (size_t slash; (slash = title.find(" / ", start)) != std::string::npos; start = slash + 3) {
            names.insert(title.substr(start, slash - start));
        }
        // The last name has no separator behind it; a title with a single name is added whole
        // here.
        names.insert(title.substr(start));
    }
    return names;
}

std::set<std::string> ReferencedCommonLicences(const std::string& page) {
    std::set<std::string> names;
    const std::string notices = page.substr(0, page.find(kCommonLicencesHeading));
    // The name has to end in a letter or digit, so a full stop closing the sentence is left out:
    // "common-licenses/GPL-2." gives "GPL-2".
    static const std::regex reference("common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9])");
    for (auto it = std::sregex_iterator(notices.begin(), notices.end(), reference);
         it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

TEST(ContentLicense, NamesTheGameFirstAndThenEveryComponentItShipsOrLinks) {
    const std::string page = ReadPage();
    ASSERT_FALSE(page.empty());
    const size_t ownNotice = page.find("<h1>Gloomhold</h1>");
    ASSERT_NE(ownNotice, std::string::npos);
    EXPECT_LT(ownNotice, page.find("<h3>")) << "the game's own notice comes first";
    // What the desktop program links or loads, and what the browser build compiles in.
    for (const char* component :
         {"SDL2", "SDL2_mixer", "yaml-cpp", "RapidJSON", "pugixml", "stb", "mpg123", "M PLUS", "libc6",
          "libstdc++6", "libglvnd", "mesa", "PulseAudio", "Emscripten", "musl libc", "libc++", "libc++abi",
          "compiler-rt", "dlmalloc"}) {
        // Only the start of the heading is compared, so more text may follow the name.
        EXPECT_NE(page.find(std::string("<h3>") + component), std::string::npos)
            << component << " has no licence";
    }
    // The page is shown by a small viewer, so it must be plain and whole.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
}

TEST(ContentLicense, CreditsNothingTheGameNoLongerShips) {
    const std::string page = ReadPage();
    ASSERT_FALSE(page.empty());
    for (const char* component : {"SDL2_image", "SDL2_ttf", "libuuid", "FreeType", "HarfBuzz", "libunibreak",
                                  "Gumbo", "libpng", "zlib", "libjpeg-turbo", "LibTIFF", "libwebp", "brotli",
                                  "graphite", "jbigkit", "lerc", "libdeflate"}) {
        EXPECT_EQ(page.find(std::string("<h3>") + component), std::string::npos)
            << component << " is still credited";
        // A component can be credited by a heading or by a list entry, so both forms are searched.
        EXPECT_EQ(page.find(std::string("<li>") + component), std::string::npos)
            << component << " is still listed";
    }
}

TEST(ContentLicense, CarriesEveryCommonLicenceTextItRefersToAndNoOther) {
    const std::string page = ReadPage();
    ASSERT_NE(page.find(kCommonLicencesHeading), std::string::npos);
    const std::set<std::string> texts = CommonLicenceNames(page);
    const std::set<std::string> referenced = ReferencedCommonLicences(page);
    // Without any reference the first loop would have nothing to check.
    ASSERT_FALSE(referenced.empty());
    for (const std::string& name : referenced) {
        EXPECT_EQ(texts.count(name), 1u) << "the text of " << name << " is missing";
    }
    // Every alias counts on its own: a heading "GPL / GPL-3" needs a reference to each of the two
    // names.
    for (const std::string& name : texts) {
        EXPECT_EQ(referenced.count(name), 1u) << name << " is carried but nothing refers to it";
    }
}

} // namespace
