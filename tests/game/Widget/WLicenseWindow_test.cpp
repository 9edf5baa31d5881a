/*
 * Opens the licence window on the shipped page and on missing, empty and malformed ones, and
 * checks what is shown, scrolled and logged. Each open makes a new window through the manager and
 * runs one frame before anything is checked. The second test steers which License.html is found by
 * changing the search paths, so the paths must be set before open is called.
 */
#include "Game/Widget/WLicenseWindow.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Scene/HtmlView.h"
#include "Engine/Scene/Label.h"
#include "game/Widget/WindowTestWorld.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class LicenseWindowTest : public windowtest::WindowWorld {
protected:
    // The test's own hold on the window is given up first, so that no window outlives the world it
    // was shown in.
    void TearDown() override {
        keep.reset();
        WindowWorld::TearDown();
    }
    void open() {
        window = WLicenseWindow::create();
        keep = window;
        manager->AddToViewport(window, 10000);
        stepFrames(1);
    }
    bool isOpen() const { return window->getParent() != nullptr; }
    // Counts the direct children of the page node, which stand for the pieces of text shown; 0
    // means a blank page.
    size_t labelsShown() const { return window->getHtmlView()->getPage()->getChildrenCount(); }

    WLicenseWindow* window = nullptr;
    engine::Ref<WLicenseWindow> keep;
};

TEST_F(LicenseWindowTest, ShowsTheShippedPageWhichScrollsUnderTheFingerAndATouchBesideItCloses) {
    open();
    const engine::HtmlView* page = window->getHtmlView();
    EXPECT_EQ(window->getNotice(), nullptr);
    EXPECT_GT(labelsShown(), 5u);
    EXPECT_EQ(page->getContentSize(), engine::Size(504.0f, 552.0f));
    EXPECT_EQ(middleOf(page), middleOf(window));

    const engine::ScreenPoint inside = middleOf(page);
    drag(inside, inside + engine::ScreenPoint(0.0f, 200.0f));
    EXPECT_FLOAT_EQ(page->getScrollOffset(), 200.0f);
    tap(inside);
    EXPECT_TRUE(isOpen());

    // The panel's edge above the page, then outside the window.
    tap(middleOf(window) + engine::ScreenPoint(0.0f, 290.0f));
    // The page ends 552 / 2 = 276 above the shared centre, so a tap 290 above it misses the page
    // by 14 and closes the window.
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(heardBelow, 0);
}

TEST_F(LicenseWindowTest, WithoutAPageToShowItSaysSoInOneLineAndStillCloses) {
    struct Case {
        const char* what;
        const char* content; // null: no "License.html" anywhere
        bool notice;
        const char* logged;
    };
    const std::string folder = scratchFolder();
    // The font without the shipped page.
    std::filesystem::create_directory_symlink(std::string(GLOOMHOLD_RESOURCES) + "/fonts",
                                              std::filesystem::path(folder) / "fonts");
    for (const Case& c :
         {Case{"missing", nullptr, true, "missing or empty"}, Case{"empty", "", true, "missing or empty"},
          Case{"malformed", "<p>Gloomhold<li>SDL2</b><pre>Copyright\t2024", false, "not well-formed"}}) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case wrote, so that the missing case really finds no file.
        std::filesystem::remove(std::filesystem::path(folder) / "License.html");
        // Null and "" are different cases: "" still writes a file, only an empty one. The scratch
        // folder is listed first so that its page is found before the shipped one; with no file of
        // its own it must be the only folder, or the shipped page would turn up.
        if (c.content) {
            std::ofstream(std::filesystem::path(folder) / "License.html") << c.content;
            engine::Assets::instance().setSearchPaths({folder, GLOOMHOLD_RESOURCES});
        } else {
            engine::Assets::instance().setSearchPaths({folder});
        }
        // Taken before open, so that exactly one new line can be demanded and back() is sure to be
        // that line.
        const size_t logged = log->lines().size();
        open();
        ASSERT_EQ(log->lines().size(), logged + 1);
        EXPECT_NE(log->lines().back().find("License.html"), std::string::npos);
        EXPECT_NE(log->lines().back().find(c.logged), std::string::npos) << log->lines().back();
        ASSERT_EQ(window->getNotice() != nullptr, c.notice);
        if (c.notice) {
            EXPECT_EQ(labelsShown(), 0u);
            EXPECT_EQ(window->getNotice()->getLineCount(), 1);
            EXPECT_LE(window->getNotice()->getContentSize().width, 504.0f);
        } else {
            // A malformed page is still shown as text, with the trouble going to the log and no
            // notice in the window.
            EXPECT_EQ(labelsShown(), 3u);
        }
        tap(engine::ScreenPoint(5.0f, 5.0f));
        EXPECT_FALSE(isOpen());
    }
}

} // namespace
