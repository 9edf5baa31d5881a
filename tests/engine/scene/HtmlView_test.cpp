/*
 * Writes HTML pages to a temporary folder, loads them into an HtmlView inside a running scene and
 * reads back the labels the view made. Labels are compared in page coordinates, measured down from
 * the top, while drags and positions on screen use world coordinates, where y grows upwards.
 * Several tests depend on lazy layout: a page starts with estimated heights, pieces near the view
 * are laid out as it scrolls, and the page height and scroll offset are corrected on the way.
 * Values such as the page height therefore have to be read again after a scroll.
 */
#include "Engine/Assets/TextLayout.h"
#include "Engine/Scene/HtmlView.h"
#include "Engine/Scene/Label.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

const char* const kFont = "fonts/mplus-2p-regular.ttf";
// The width less two margins limits the lines, and the height decides how far a page can scroll.
const Size kViewSize(504.0f, 552.0f);

// A page's label as it lies on the page: top and bottom measured down from the page's top.
struct PlacedLabel {
    // Borrowed from the page. Scrolling can drop a label that has moved far from the view, so a
    // list of these is good only until the next scroll or step.
    Label* label;
    float top;
    float bottom;
};

// An HTML view of 504 × 552 points with its bottom-left corner at (68, 204), over pages the test
// writes into a folder of its own, in front of the shipped resources (the font, License.html).
class HtmlViewTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the six X in place, which is why the pattern is a writable string and
        // is copied to the folder member afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "gloomhold-html-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The order matters: a test's own page is found before a shipped file of the same name,
        // while the font and License.html are still found in the second folder.
        Assets::instance().setSearchPaths({folder, GLOOMHOLD_RESOURCES});
        scene = runScene();
        view = HtmlView::create(kViewSize, kFont);
        view->setPosition(ScreenPoint(68.0f, 204.0f));
        scene->addChild(view);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The layout object is shared by the whole process, so what it holds would otherwise carry
        // over into the next test.
        TextLayout::instance().clear();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }

    void write(const std::string& name, const std::string& content) const {
        // Binary mode keeps line ends as given. The temporary stream closes at the end of the
        // statement, so the file is complete before a test loads it.
        std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << content;
    }
    std::vector<PlacedLabel> placedLabels() const {
        std::vector<PlacedLabel> placed;
        for (Node* child : view->getPage()->getChildren()) {
            auto* label = dynamic_cast<Label*>(child);
            EXPECT_NE(label, nullptr);
            // Labels hang below the page's origin and have negative y: one at y = -30 with a
            // height of 20 runs from 30 to 50.
            const float top = -label->getPosition().y;
            placed.push_back({label, top, top + label->getContentSize().height});
        }
        // Reading order is taken from the positions rather than from the order of the children.
        // The overlap check relies on this, as it compares each label with the one before it.
        std::sort(placed.begin(), placed.end(),
                  [](const PlacedLabel& a, const PlacedLabel& b) { return a.top < b.top; });
        return placed;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const PlacedLabel& placed : placedLabels()) {
            all.push_back(placed.label->getString());
        }
        return all;
    }
    // A page shorter than the view would give a negative difference; such a page has no offset but
    // 0.
    float maxOffset() const { return std::max(0.0f, view->getPageHeight() - kViewSize.height); }
    // A finger moving by `dy` per frame in the middle of the view (up: the page scrolls on).
    void drag(float dy, int frames) {
        // The view covers y from 204 to 756. Starting near the end the finger moves away from
        // keeps the whole drag inside: 120 points over 4 frames goes from 250 to 730.
        ScreenPoint finger(320.0f, dy > 0.0f ? 250.0f : 700.0f);
        runtime().injectTouchBegan(finger);
        for (int i = 0; i < frames; ++i) {
            finger.y += dy;
            runtime().injectTouchMoved(finger);
            // One step per move, so that the view handles each movement in a frame of its own.
            stepFrames(1);
        }
        runtime().injectTouchEnded(finger);
        stepFrames(1);
    }
    // Every label lies within the page's margins, and no two overlap.
    void expectLaidOutSideBySide() const {
        const std::vector<PlacedLabel> placed = placedLabels();
        for (size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(placed[i].label->getString());
            EXPECT_GE(placed[i].label->getPosition().x, HtmlView::kMargin);
            EXPECT_LE(placed[i].label->getPosition().x + placed[i].label->getContentSize().width,
                      kViewSize.width - HtmlView::kMargin + 0.01f);
            EXPECT_LE(placed[i].bottom - placed[i].top, HtmlView::kMaxLabelHeight);
            if (i > 0) {
                // The small allowance is for float rounding where one label begins just where the
                // one above ends.
                EXPECT_GE(placed[i].top, placed[i - 1].bottom - 0.01f);
            }
        }
    }

    std::string folder;
    Scene* scene = nullptr;
    HtmlView* view = nullptr;
};

TEST_F(HtmlViewTest, ShowsEveryBlockInReadingOrderStyledByItsKind) {
    write("page.html", "<!DOCTYPE html><h1>Title</h1><p>Some <a href=\"#\">linked</a> text.</p>"
                       "<ul><li>first</li><li>second</li></ul><h3>Part</h3><pre>line 1\n  line 2</pre>");
    ASSERT_TRUE(view->loadFile("page.html"));
    EXPECT_TRUE(logLines.empty());
    const std::vector<std::string> expected = {"Title", "Some linked text.", "• first", "• second",
                                               "Part",  "line 1\n  line 2"};
    EXPECT_EQ(texts(), expected);
    expectLaidOutSideBySide();

    const std::vector<PlacedLabel> placed = placedLabels();
    EXPECT_FLOAT_EQ(placed[0].top, HtmlView::kMargin);
    EXPECT_FLOAT_EQ(placed[0].label->getFontSize(), view->getTextStyle(HtmlBlockKind::Heading1).fontSize);
    EXPECT_EQ(placed[2].label->getTextColor(), view->getTextStyle(HtmlBlockKind::ListItem).color);
    // Index 2 is the first list item, after the title and the paragraph; index 5 below is the
    // preformatted block.
    EXPECT_FLOAT_EQ(placed[2].label->getPosition().x,
                    HtmlView::kMargin + view->getTextStyle(HtmlBlockKind::ListItem).indent);
    EXPECT_EQ(placed[5].label->getLineCount(), 2);
    // A short page is all laid out, and the view does not scroll past it.
    EXPECT_EQ(view->getLaidOutPieceCount(), view->getPieceCount());
    EXPECT_FLOAT_EQ(view->getPageHeight(), placed.back().bottom + HtmlView::kMargin);
    // The container is as large as the view, not as small as the page, which leaves the drag below
    // nothing to move.
    EXPECT_EQ(view->getInnerContainerSize(), kViewSize);
    drag(40.0f, 5);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 0.0f);
}

TEST_F(HtmlViewTest, WrapsTextToTheViewAndKeepsJapanesePunctuationOffTheLineStart) {
    std::string paragraph;
    for (int i = 0; i < 12; ++i) {
        // Twenty characters without a space, repeated to 240, so lines have to break between
        // characters and punctuation gets several chances to land at a line start.
        paragraph += "霜に閉ざされた砦を、一階ずつ降りていく。";
    }
    write("page.html", "<!DOCTYPE html><p>" + paragraph + "</p>");
    ASSERT_TRUE(view->loadFile("page.html"));
    const std::vector<PlacedLabel> placed = placedLabels();
    ASSERT_EQ(placed.size(), 1u);
    const TextLayoutResult& layout = placed[0].label->getLayout();
    ASSERT_GT(layout.lines.size(), 3u);
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, kViewSize.width - 2.0f * HtmlView::kMargin);
        // Searching backwards from position 0 can match only at the start, so the result is 0
        // exactly when the line begins with the mark.
        EXPECT_NE(line.text.rfind("、", 0), 0u) << line.text;
        EXPECT_NE(line.text.rfind("。", 0), 0u) << line.text;
    }
}

TEST_F(HtmlViewTest, NothingToShowIsSaidOnceAndLeavesAnEmptyViewThatDoesNotScroll) {
    struct Case {
        const char* what;
        const char* file;
        const char* content; // null: no such file
        const char* logged;
    };
    for (const Case& c :
         {Case{"missing", "none.html", nullptr, "missing or empty"},
          Case{"empty", "empty.html", "", "missing or empty"},
          Case{"no text", "blank.html", "<html><head><title>T</title></head><body> </body></html>",
               "holds no text"}}) {
        SCOPED_TRACE(c.what);
        if (c.content) {
            write(c.file, c.content);
        }
        // The three cases share one view and one log, so the log is emptied to count the lines of
        // this load alone.
        logLines.clear();
        EXPECT_FALSE(view->loadFile(c.file));
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
        EXPECT_EQ(view->getPage()->getChildrenCount(), 0u);
        EXPECT_EQ(view->getInnerContainerSize(), kViewSize);
        drag(40.0f, 5);
        EXPECT_FLOAT_EQ(view->getScrollOffset(), 0.0f);
    }
}

TEST_F(HtmlViewTest, AMalformedPageIsShownAsFarAsItCouldBeReadWithOneLogLine) {
    write("broken.html", "<p>one<p>two</b></div><li>three<pre>four\n\tfive");
    EXPECT_TRUE(view->loadFile("broken.html"));
    // One line for the page, although several of its tags need repair.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("not well-formed"), std::string::npos) << logLines[0];
    const std::vector<std::string> expected = {"one", "two", "• three", "four\n        five"};
    EXPECT_EQ(texts(), expected);
}

TEST_F(HtmlViewTest, ATallBlockIsCutIntoLabelsNoTallerThanATextureTakes) {
    std::string pre;
    for (int i = 0; i < 200; ++i) {
        pre += "line " + std::to_string(i) + "\n";
    }
    std::string paragraph;
    for (int i = 0; i < 400; ++i) {
        paragraph += "word" + std::to_string(i) + " ";
    }
    write("tall.html", "<!DOCTYPE html><p>" + paragraph + "</p><pre>" + pre + "</pre>");
    ASSERT_TRUE(view->loadFile("tall.html"));
    // The end is worked out again in each round, because the page height changes as estimates give
    // way to measured labels. The limit of 100 rounds turns an end that keeps moving away into a
    // failed check below instead of a hang.
    for (int step = 0; step < 100 && view->getScrollOffset() < maxOffset(); ++step) {
        view->setScrollOffset(view->getScrollOffset() + kViewSize.height / 2.0f);
        expectLaidOutSideBySide();
    }
    const std::vector<PlacedLabel> placed = placedLabels();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.back().label->getString(),
              "line 192\nline 193\nline 194\nline 195\nline 196\nline 197\nline 198\nline 199");
    // Scrolled to its end, the page's last line sits at the bottom of the view, estimates corrected.
    EXPECT_FLOAT_EQ(view->getScrollOffset(), maxOffset());
    EXPECT_FLOAT_EQ(view->getPageHeight(), placed.back().bottom + HtmlView::kMargin);
    const Label* last = placed.back().label;
    // The view's bottom edge is at 204, and a label's local origin is its bottom-left corner, so
    // one margin lies between them.
    EXPECT_NEAR(last->convertToWorldSpace(ScreenPoint()).y, 204.0f + HtmlView::kMargin, 0.01f);
}

// The shipped licence page: 1.2 MB, mostly preformatted licence texts.
TEST_F(HtmlViewTest, ALongPageIsLaidOutOnlyNearWhatIsSeen) {
    ASSERT_TRUE(view->loadFile("License.html"));
    ASSERT_GT(view->getPieceCount(), 1000u);
    EXPECT_LT(view->getLaidOutPieceCount(), 50u);
    EXPECT_GT(view->getPageHeight(), 100.0f * kViewSize.height);

    view->setScrollOffset(view->getPageHeight() / 2.0f);
    // Read back rather than computed, since laying out pieces around the new place can change
    // heights and shift the offset.
    const float offset = view->getScrollOffset();
    // Pieces still count as laid out after their labels are gone, so this limit covers those at
    // the top of the page as well as those in the middle.
    EXPECT_LT(view->getLaidOutPieceCount(), 100u);
    const std::vector<PlacedLabel> placed = placedLabels();
    ASSERT_FALSE(placed.empty());
    // What is seen is covered, and nothing far from it is made.
    EXPECT_LE(placed.front().top, offset);
    EXPECT_GE(placed.back().bottom, offset + kViewSize.height);
    for (const PlacedLabel& label : placed) {
        // Labels may reach at most one view height beyond either edge: at offset 10000 they have
        // to lie between 9448 and 11104.
        EXPECT_GT(label.bottom, offset - kViewSize.height);
        EXPECT_LT(label.top, offset + 2.0f * kViewSize.height);
        // Only what is in sight is drawn (and so rasterised).
        EXPECT_EQ(label.label->isVisible(), label.bottom > offset && label.top < offset + kViewSize.height);
    }
    expectLaidOutSideBySide();
}

TEST_F(HtmlViewTest, TheTextFollowsTheFingerWhilePiecesAboveItAreLaidOut) {
    // Words of two thirds of a line each: every line holds one, so each paragraph wraps to more
    // lines than its width alone suggests, and the estimates fall short.
    const std::string word(40, 'm');
    std::string page = "<!DOCTYPE html>";
    for (int i = 0; i < 200; ++i) {
        page += "<p>" + std::to_string(i) + word + " " + word + " " + word + " " + word + "</p>";
    }
    write("words.html", page);
    ASSERT_TRUE(view->loadFile("words.html"));
    // Jumping to the middle leaves most pieces above with estimated heights, which the drag then
    // replaces one after another.
    view->setScrollOffset(view->getPageHeight() / 2.0f);
    const float estimatedHeight = view->getPageHeight();
    constexpr float kStep = -45.0f; // the finger moves down: the page comes down, what was above appears
    ScreenPoint finger(320.0f, 700.0f);
    runtime().injectTouchBegan(finger);
    stepFrames(1);
    for (int frame = 0; frame < 60; ++frame) {
        // A label in the middle of the view before the move, and where it is after it.
        Label* seen = nullptr;
        for (const PlacedLabel& placed : placedLabels()) {
            const float y = placed.label->convertToWorldSpace(ScreenPoint()).y;
            // Well inside the view's 204 to 756, so the label is still in sight after moving down
            // 45 points.
            if (y > 300.0f && y < 600.0f) {
                seen = placed.label;
                break;
            }
        }
        ASSERT_NE(seen, nullptr) << "frame " << frame;
        const Ref<Label> kept(seen); // a label dropped by the move would be freed with the frame
        const float before = seen->convertToWorldSpace(ScreenPoint()).y;
        finger.y += kStep;
        runtime().injectTouchMoved(finger);
        stepFrames(1);
        // From 700 the finger reaches 205 after eleven moves, just above the view's bottom edge,
        // and is then lifted and set down again at the top. The extra frame falls between the two
        // measurements, so the release must not move the page either.
        if (finger.y < 250.0f) {
            runtime().injectTouchEnded(finger);
            finger.y = 700.0f;
            runtime().injectTouchBegan(finger);
            stepFrames(1);
        }
        // Without a parent the label has been taken off the page, and its world position would
        // mean nothing.
        ASSERT_NE(seen->getParent(), nullptr) << "frame " << frame;
        EXPECT_NEAR(seen->convertToWorldSpace(ScreenPoint()).y - before, kStep, 0.01f) << "frame " << frame;
    }
    runtime().injectTouchEnded(finger);
    stepFrames(1);
    // Pieces above turned out taller or shorter than estimated, and the text did not jump for it.
    EXPECT_NE(view->getPageHeight(), estimatedHeight);
    expectLaidOutSideBySide();
}

TEST_F(HtmlViewTest, ScrollingThroughAPageKeepsOnlyTheLabelsNearTheView) {
    std::string page = "<!DOCTYPE html>";
    for (int section = 0; section < 30; ++section) {
        page += "<h2>Section " + std::to_string(section) +
                "</h2><p>A paragraph that runs long enough to wrap "
                "over two lines at this width, or perhaps three.</p><pre>";
        for (int line = 0; line < 40; ++line) {
            page += "preformatted line " + std::to_string(line) +
                    " of a licence text, wide enough to wrap at "
                    "thirteen points\n";
        }
        page += "</pre>";
    }
    write("long.html", page);
    ASSERT_TRUE(view->loadFile("long.html"));
    size_t mostLabels = 0;
    for (int drags = 0; drags < 1000 && view->getScrollOffset() < maxOffset(); ++drags) {
        // A drag covers 480 points, less than the view's height of 552, so no part of the page is
        // skipped by the drag itself.
        drag(120.0f, 4);
        mostLabels = std::max(mostLabels, view->getPage()->getChildrenCount());
    }
    EXPECT_EQ(view->getLaidOutPieceCount(), view->getPieceCount());
    // The limit is on labels alive at once; the check above shows that by then the whole page had
    // been laid out.
    EXPECT_LE(mostLabels, 40u);
    const std::vector<PlacedLabel> placed = placedLabels();
    // With no estimates left, the page height has to match the last label exactly.
    EXPECT_FLOAT_EQ(view->getPageHeight(), placed.back().bottom + HtmlView::kMargin);
    expectLaidOutSideBySide();
}

} // namespace
