/*
 * Draws small frames into a 64 × 64 offscreen window and judges the renderer by the pixels read
 * back, the frame's statistics and the captured log. The fixture opens a window on the context its
 * parameter asks for, and draw() wraps a test's calls in beginFrame and endFrame before it reads
 * the frame. Quads are queued and batched, so many tests change or free something while a quad is
 * still waiting. Textures and programs are reference counted: a test that needs one beyond a drain
 * of the ReleasePool, or after the window closes, retains it first.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Backends/Gl/GlRenderer.h"
#include "Engine/Core/Object.h"
#include "LogCapture.h"
#include "OffscreenWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace engine::test {
namespace {

constexpr int kFrame = 64;
// Blue differs from the red, green and white the tests mostly draw, so a pixel that nothing
// touched is easy to recognise.
const Color4B kClear{0, 0, 255, 255};

// Builds an upright quad with one colour at all four corners. The vertical texture coordinate is 1
// at the bottom and 0 at the top, because y points up while texture rows are stored from the top
// down.
Quad rectQuad(const Rect& r, Color4B color) {
    Quad q;
    q.bottomLeft = {r.minX(), r.minY(), 0.0f, 1.0f, color};
    q.bottomRight = {r.maxX(), r.minY(), 1.0f, 1.0f, color};
    q.topLeft = {r.minX(), r.maxY(), 0.0f, 0.0f, color};
    q.topRight = {r.maxX(), r.maxY(), 1.0f, 0.0f, color};
    return q;
}

const Color4B kWhite{255, 255, 255, 255};
const Color4B kRed{255, 0, 0, 255};

// Quads that show this texture are drawn with white vertices, which leave its colour unchanged
// when the two are multiplied.
Texture* solidTexture(int width, int height, Color4B color) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    }
    return Texture::createFromPixels(width, height, std::move(rgba));
}

// Every case runs on an ES 2.0 context and on the desktop GL 2.1 fall-back.
class GlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    // The last assertion makes sure that the requested context really was opened. Otherwise both
    // parameter runs could exercise the same one unnoticed.
    void SetUp() override {
        backend_ = openOffscreenWindow(kFrame, kFrame, GetParam());
        ASSERT_TRUE(backend_);
        renderer_ = &backend_->getGlRenderer();
        ASSERT_EQ(renderer_->isOpenGlEs(), GetParam());
    }
    // The window closes first, so pooled textures and programs are destroyed after their context
    // has gone. ClosingTheContextClearsTheHandlesItGaveOut checks that their handles are 0 by
    // then.
    void TearDown() override {
        backend_.reset();
        ReleasePool::instance().drain();
    }

    // One frame of `visible` design points on the 64 × 64 pixel window.
    // `viewport` (pixels from the bottom left) letterboxes the picture; empty: the whole window.
    FramePixels draw(const std::function<void(Renderer&)>& body, Size visible = Size(kFrame, kFrame),
                     Rect viewport = Rect()) {
        // The fields are the window's size in pixels, the visible size in design points, the clear
        // colour and the viewport. The first two differ when a test wants scaling: 32 points
        // across 64 pixels give a scale of 2.
        renderer_->beginFrame({Size(kFrame, kFrame), visible, kClear, viewport});
        body(*renderer_);
        renderer_->endFrame();
        return readFrame(*renderer_);
    }

    // Owns the window and the renderer in it; renderer_ is a borrowed pointer that must not be
    // used once this is reset.
    std::unique_ptr<SdlBackend> backend_;
    GlRenderer* renderer_ = nullptr;
};

TEST_P(GlRendererTest, BlendsVertexColourOverTheClearColour) {
    struct Case {
        const char* name;
        BlendMode blend;
        Color4B color;
        Color4B expected;
    };
    // With alpha 128, normal blending gives red 255 × 128 / 255 = 128 and keeps 255 × 127 / 255 =
    // 127 of the blue. Premultiplied blending scales the blue alike but adds the red unscaled,
    // hence 255 and 127.
    const Case cases[] = {
        {"opaque", BlendMode::Normal, kRed, {255, 0, 0, 255}},
        {"half alpha, normal", BlendMode::Normal, {255, 0, 0, 128}, {128, 0, 127, 255}},
        // Straight-alpha colour taken as premultiplied: the source is added at full strength.
        {"half alpha, premultiplied", BlendMode::Premultiplied, {255, 0, 0, 128}, {255, 0, 127, 255}},
        {"transparent, normal", BlendMode::Normal, {255, 0, 0, 0}, kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawState state;
        state.blend = c.blend;
        const FramePixels frame =
            draw([&](Renderer& r) { r.drawQuad(state, rectQuad(Rect(16, 16, 32, 32), c.color)); });
        // The quad covers pixels 16 to 48 both ways, so 32, 32 is its centre and 4, 4 lies well
        // outside.
        EXPECT_TRUE(colorNear(frame.at(32, 32), c.expected));
        EXPECT_TRUE(colorNear(frame.at(4, 4), kClear)) << "outside the quad";
    }
}

TEST_P(GlRendererTest, TextureRowsRunTopToBottomAndYPointsUp) {
    // 2 × 2 texture: red, green on the top row; blue, white below.
    Texture* texture =
        Texture::createFromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    ASSERT_NE(texture, nullptr);
    DrawState state;
    state.texture = texture;
    const FramePixels frame =
        draw([&](Renderer& r) { r.drawQuad(state, rectQuad(Rect(0, 0, 64, 64), kWhite)); });
    // Each texel covers 32 pixels with its centre at 16 or 48. The samples at 8 and 56 lie on the
    // outer side of those centres, where filtering does not blend in the neighbouring texel. Rows
    // of the frame count from the top.
    EXPECT_TRUE(colorNear(frame.at(8, 8), {255, 0, 0, 255}, 12)) << "top left";
    EXPECT_TRUE(colorNear(frame.at(56, 8), {0, 255, 0, 255}, 12)) << "top right";
    EXPECT_TRUE(colorNear(frame.at(8, 56), {0, 0, 255, 255}, 12)) << "bottom left";
    EXPECT_TRUE(colorNear(frame.at(56, 56), kWhite, 12)) << "bottom right";
}

TEST_P(GlRendererTest, BatchesConsecutiveQuadsThatShareTheirState) {
    Texture* a = Texture::createFromPixels(1, 1, {255, 255, 255, 255});
    Texture* b = Texture::createFromPixels(1, 1, {255, 255, 255, 255});
    // Too large for the shared atlas: textures of their own.
    Texture* largeA = Texture::createFromPixels(1100, 1, std::vector<uint8_t>(1100 * 4, 255));
    Texture* largeB = Texture::createFromPixels(1100, 1, std::vector<uint8_t>(1100 * 4, 255));
    // The fragment shader reads u_color, which makes the uniform colour part of what separates one
    // batch from the next. It ignores the texture and the vertex colour.
    ShaderProgram* tinted = ShaderProgram::createFromSources(
        "attribute vec2 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;"
        "uniform mat4 u_projection; void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0); }",
        "uniform vec4 u_color; void main() { gl_FragColor = u_color; }");
    ASSERT_TRUE(a && b && largeA && largeB && tinted);
    const auto with = [](Texture* texture, BlendMode blend, ShaderProgram* program, Color4B uniform) {
        DrawState s;
        s.texture = texture;
        s.blend = blend;
        s.program = program;
        s.uniformColor = uniform;
        return s;
    };
    const DrawState plainA = with(a, BlendMode::Normal, nullptr, kWhite);
    const DrawState plainB = with(b, BlendMode::Normal, nullptr, kWhite);
    const DrawState untextured = with(nullptr, BlendMode::Normal, nullptr, kWhite);
    const DrawState plainLargeA = with(largeA, BlendMode::Normal, nullptr, kWhite);
    const DrawState plainLargeB = with(largeB, BlendMode::Normal, nullptr, kWhite);
    struct Case {
        const char* name;
        std::vector<DrawState> states;
        int drawCalls;
    };
    // Batches form from neighbours in drawing order. The large textures alternate A, B, A and cost
    // three calls, because joining the two A quads would change which quad lies on top. Plain
    // rectangles use the atlas page too, so they do not break a run of small textures.
    const Case cases[] = {
        {"one texture", {plainA, plainA, plainA}, 1},
        {"small textures and plain rectangles share the atlas", {plainA, plainB, untextured, plainA}, 1},
        {"large textures alternate", {plainLargeA, plainLargeB, plainLargeA}, 3},
        {"blend changes", {plainA, with(a, BlendMode::Premultiplied, nullptr, kWhite)}, 2},
        {"uniform colour ignored by the default program",
         {plainA, with(a, BlendMode::Normal, nullptr, kRed)},
         1},
        {"uniform colour splits a program that reads it",
         {with(a, BlendMode::Normal, tinted, kWhite), with(a, BlendMode::Normal, tinted, kWhite),
          with(a, BlendMode::Normal, tinted, kRed)},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw([&](Renderer& r) {
            for (const DrawState& s : c.states) {
                r.drawQuad(s, rectQuad(Rect(8, 8, 8, 8), kWhite));
            }
        });
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.drawCalls);
        // Merging must not lose quads: the count stays at the number drawn, however few calls
        // carry them.
        EXPECT_EQ(renderer_->lastFrameStats().quads, static_cast<int>(c.states.size()));
    }
}

TEST_P(GlRendererTest, AtlasTexturesShowTheirOwnPixelsUpToTheirEdges) {
    // 4 × 4 images stretched to 32 × 64: filtering at their borders must find their own edge
    // pixels, not a neighbour in the atlas.
    DrawState red;
    red.texture = solidTexture(4, 4, kRed);
    DrawState green;
    green.texture = solidTexture(4, 4, {0, 255, 0, 255});
    const FramePixels frame = draw([&](Renderer& r) {
        r.drawQuad(red, rectQuad(Rect(0, 0, 32, 64), kWhite));
        r.drawQuad(green, rectQuad(Rect(32, 0, 32, 64), kWhite));
    });
    // A single call shows that both images lie on one atlas page. On separate textures, the edge
    // checks below would prove nothing about neighbours.
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    // Four texels span 32 pixels, so the centre of column 0 falls at 0.5 × 4 / 32 = 0.0625 texels
    // from the border. That is within half a texel, where linear filtering reaches beyond the
    // image. Columns 31 and 32 test the two inner edges the same way.
    for (int y : {0, 32, 63}) {
        EXPECT_TRUE(colorNear(frame.at(0, y), kRed)) << "left edge, row " << y;
        EXPECT_TRUE(colorNear(frame.at(31, y), kRed)) << "red's right edge, row " << y;
        EXPECT_TRUE(colorNear(frame.at(32, y), {0, 255, 0, 255})) << "green's left edge, row " << y;
        EXPECT_TRUE(colorNear(frame.at(63, y), {0, 255, 0, 255})) << "right edge, row " << y;
    }
}

TEST_P(GlRendererTest, AtlasRoomFreedMidFrameIsReusedOnlyAfterWhatWasQueued) {
    // A label rasterised again in the middle of a frame: the new image may take the old one's room
    // while the old quad is still queued.
    Texture* old = solidTexture(8, 8, kRed);
    // Keeps the texture alive until the test gives it up in the middle of the frame, after its
    // quad has been queued.
    old->retain();
    DrawState oldState;
    oldState.texture = old;
    const FramePixels frame = draw([&](Renderer& r) {
        r.drawQuad(oldState, rectQuad(Rect(0, 0, 32, 64), kWhite));
        old->release(); // freed: the destroy hook hands its room back
        // Drops what the pool still holds, so the old texture is gone before the new one asks for
        // room.
        ReleasePool::instance().drain();
        DrawState fresh;
        // The size equals that of the freed image, so its slot fits exactly and is likely to be
        // taken again.
        fresh.texture = solidTexture(8, 8, {0, 255, 0, 255});
        r.drawQuad(fresh, rectQuad(Rect(32, 0, 32, 64), kWhite));
    });
    // If the upload overwrote the slot before the waiting quad was drawn, this half would come out
    // green as well.
    EXPECT_TRUE(colorNear(frame.at(16, 32), kRed)) << "the quad queued before the new upload";
    EXPECT_TRUE(colorNear(frame.at(48, 32), {0, 255, 0, 255}));
}

TEST_P(GlRendererTest, LabelsRasterisedAgainAndAgainKeepSharingOnePage) {
    // Far more images than the atlas holds at once, each freed when the next replaces it.
    Texture* kept = solidTexture(100, 30, {0, 255, 0, 255});
    kept->retain();
    // The loop's frames are not read back, so their pixels need not be kept. It is switched on
    // again below because draw() reads its frame.
    renderer_->setKeepFramePixels(false);
    for (int i = 0; i < 600; ++i) {
        DrawState label;
        // Widths cycle through 180 to 219 and heights through 30 to 36, so a freed slot seldom
        // matches the next label exactly and the allocator has to cope with varying sizes.
        label.texture = solidTexture(180 + i % 40, 30 + i % 7, {static_cast<uint8_t>(i % 256), 0, 0, 255});
        renderer_->beginFrame({Size(kFrame, kFrame), Size(kFrame, kFrame), kClear, Rect()});
        renderer_->drawQuad(label, rectQuad(Rect(0, 0, 8, 8), kWhite));
        renderer_->endFrame();
        // Frees this round's label. Without it, all 600 would stay in the pool and fill the atlas.
        ReleasePool::instance().drain();
    }
    renderer_->setKeepFramePixels(true);
    DrawState last;
    last.texture = solidTexture(200, 36, kRed);
    DrawState keptState;
    keptState.texture = kept;
    const FramePixels frame = draw([&](Renderer& r) {
        r.drawQuad(last, rectQuad(Rect(0, 0, 32, 64), kWhite));
        r.drawQuad(keptState, rectQuad(Rect(32, 0, 32, 64), kWhite));
    });
    // The kept texture was uploaded early and the last one after all the others. They can share a
    // call only if the page still serves both, and the green checked below shows that the kept
    // image was not overwritten.
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1) << "both still in the atlas";
    EXPECT_TRUE(colorNear(frame.at(16, 32), kRed));
    EXPECT_TRUE(colorNear(frame.at(48, 32), {0, 255, 0, 255}));
    kept->release();
}

TEST_P(GlRendererTest, SplitsABatchTooLargeForSixteenBitIndices) {
    // The quad lies on screen, so none of the 10000 is dropped as invisible. They need 40000
    // vertices at four each, and two calls mean that a full batch holds at least 5000 quads but
    // fewer than 10000.
    draw([&](Renderer& r) {
        for (int i = 0; i < 10000; ++i) {
            r.drawQuad(DrawState(), rectQuad(Rect(1, 1, 2, 2), kRed));
        }
    });
    EXPECT_EQ(renderer_->lastFrameStats().quads, 10000);
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2);
}

TEST_P(GlRendererTest, ClipsToTheIntersectionOfNestedClips) {
    // 32 design points across 64 pixels: clips scale with the view.
    const Size visible(32, 32);
    const FramePixels frame = draw(
        [&](Renderer& r) {
            // At two pixels per point, the outer clip spans columns 8 to 40 and the inner one 24
            // to 64, which leaves 24 to 40. The inner clip is taller than the outer, so replacing
            // the outer clip instead of intersecting would let red through above it.
            r.pushClip(Rect(4, 4, 16, 16));  // pixels 8..40
            r.pushClip(Rect(12, 0, 20, 32)); // narrows to pixels 24..40 across
            r.drawQuad(DrawState(), rectQuad(Rect(0, 0, 32, 32), kRed));
            r.popClip();
            r.popClip();
            // Points 30 to 32 from the bottom are the top four pixel rows. Both clips exclude this
            // corner, so white appears there only if popping removed them.
            r.drawQuad(DrawState(), rectQuad(Rect(0, 30, 2, 2), kWhite)); // unclipped again
        },
        visible);
    // Rows count from the top: design y 4..20 is pixel rows 24..56.
    EXPECT_TRUE(colorNear(frame.at(24, 24), kRed)) << "inside both, top-left corner";
    // Ranges are half-open: column 39 and row 55 are the last inside, while column 40 is already
    // outside.
    EXPECT_TRUE(colorNear(frame.at(39, 55), kRed)) << "inside both, bottom-right corner";
    EXPECT_TRUE(colorNear(frame.at(23, 40), kClear)) << "inside the outer clip only";
    EXPECT_TRUE(colorNear(frame.at(30, 23), kClear)) << "above the outer clip";
    EXPECT_TRUE(colorNear(frame.at(40, 40), kClear)) << "right of both";
    EXPECT_TRUE(colorNear(frame.at(1, 1), kWhite)) << "after the clips were popped";
}

TEST_P(GlRendererTest, ALetterboxedPictureAndItsClipsStayInTheViewportWithBarsBeside) {
    // 16 × 32 design points at scale 1 in the middle of the 64-pixel-wide window: bars 24 pixels wide.
    const Size visible(16, 32);
    const FramePixels frame = draw(
        [&](Renderer& r) {
            r.drawQuad(DrawState(), rectQuad(Rect(0, 0, 16, 32), kWhite));
            // A clip is given in design points and must be moved along with the viewport. It lands
            // on columns 24 to 32 and rows 40 to 48 from the top; without the shift it would cover
            // the window's own corner and no red would show in the picture.
            r.pushClip(Rect(0, 0, 8, 8)); // the picture's bottom-left corner only
            r.drawQuad(DrawState(), rectQuad(Rect(0, 0, 16, 32), kRed));
            r.popClip();
        },
        visible, Rect(24, 16, 16, 32));
    EXPECT_TRUE(colorNear(frame.at(25, 17), kWhite)) << "the picture's top-left corner";
    EXPECT_TRUE(colorNear(frame.at(38, 46), kWhite)) << "its bottom-right corner, beside the clip";
    EXPECT_TRUE(colorNear(frame.at(25, 46), kRed)) << "the clip, at the picture's bottom left";
    EXPECT_TRUE(colorNear(frame.at(33, 46), kWhite)) << "right of the clip";
    // One pixel beyond the picture on the left, right, top and bottom. The viewport starts 16
    // pixels above the window's bottom and is 32 high, so the picture fills rows 16 to 48 and
    // columns 24 to 40.
    for (const auto& [x, y] : {std::pair{23, 30}, std::pair{40, 30}, std::pair{30, 15}, std::pair{30, 48}}) {
        EXPECT_TRUE(colorNear(frame.at(x, y), kClear)) << "a bar at " << x << "," << y;
    }
}

TEST_P(GlRendererTest, DropsQuadsOutsideTheVisibleAreaOrTheClip) {
    struct Case {
        const char* name;
        bool clipped;
        Rect quad;
        int quads;
    };
    // The quad above the screen begins exactly at the edge, y 64, and touching does not count as
    // visible. The one outside the clip is on screen, so the clip alone must drop it. A partly
    // visible quad is kept and counted whole.
    const Case cases[] = {
        {"left of the screen", false, Rect(-20, 10, 10, 10), 0},
        {"above the screen", false, Rect(10, 64, 10, 10), 0},
        {"partly on screen", false, Rect(-5, -5, 10, 10), 1},
        {"outside the clip", true, Rect(40, 40, 10, 10), 0},
        {"inside the clip", true, Rect(2, 2, 4, 4), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw([&](Renderer& r) {
            if (c.clipped) {
                r.pushClip(Rect(0, 0, 20, 20));
            }
            r.drawQuad(DrawState(), rectQuad(c.quad, kRed));
            if (c.clipped) {
                r.popClip();
            }
        });
        EXPECT_EQ(renderer_->lastFrameStats().quads, c.quads);
        // With at most one quad in the frame, calls and quads must agree: a dropped quad may not
        // leave an empty draw call behind.
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.quads);
    }
}

TEST_P(GlRendererTest, UnbalancedClipsAreReportedAndDoNotLeakIntoTheNextFrame) {
    LogCapture log;
    // Two mistakes in one frame: a pop with nothing pushed, then a push that is still open when
    // the frame ends. Both are logged and drawing goes on.
    draw([&](Renderer& r) {
        r.popClip();
        r.pushClip(Rect(0, 0, 1, 1));
    });
    EXPECT_EQ(log.countContaining("[ASSERT] GlRenderer::popClip"), 1);
    EXPECT_EQ(log.countContaining("[ASSERT] GlRenderer::endFrame"), 1);
    const FramePixels frame =
        draw([&](Renderer& r) { r.drawQuad(DrawState(), rectQuad(Rect(0, 0, 64, 64), kRed)); });
    // This pixel is near the top right corner, far from the 1 × 1 clip at the bottom left, so it
    // turns red only if the open clip was discarded.
    EXPECT_TRUE(colorNear(frame.at(60, 4), kRed));
}

// A valid vertex shader that passes texture coordinates and colour through. The broken-program
// cases pair it with faulty fragment shaders, so that the fragment or the link is what fails.
const char* const kVertexSource =
    "attribute vec2 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;"
    "uniform mat4 u_projection; varying vec2 v_texCoord; varying vec4 v_color;"
    "void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0);"
    "  v_texCoord = a_texCoord; v_color = a_color; }";

TEST_P(GlRendererTest, ProgramGetsTheSpriteColourAsUniform) {
    // mediump and lowp must compile on both contexts.
    ShaderProgram* program = ShaderProgram::createFromSources(
        kVertexSource,
        "uniform sampler2D u_texture; uniform lowp vec4 u_color; varying mediump vec2 v_texCoord;"
        "varying vec4 v_color;"
        "void main() { vec4 t = texture2D(u_texture, v_texCoord) * v_color;"
        "  gl_FragColor = vec4(t.rgb + u_color.rgb * t.a, t.a); }");
    ASSERT_NE(program, nullptr);
    DrawState state;
    state.program = program;
    state.uniformColor = {0, 200, 0, 255};
    const FramePixels frame = draw([&](Renderer& r) {
        r.drawQuad(state, rectQuad(Rect(0, 0, 32, 64), {100, 0, 0, 255}));
        // The state is changed while the first quad may still be queued. The renderer must have
        // kept the colour as it was at the call, or both halves would show the second one.
        state.uniformColor = {0, 0, 0, 255};
        r.drawQuad(state, rectQuad(Rect(32, 0, 32, 64), {100, 0, 0, 255}));
    });
    EXPECT_FALSE(program->hasFailed());
    // No texture is set, so the sampler has to read as white: the vertex red of 100 passes through
    // and the uniform adds green 200 × 1.
    EXPECT_TRUE(colorNear(frame.at(16, 32), {100, 200, 0, 255}));
    EXPECT_TRUE(colorNear(frame.at(48, 32), {100, 0, 0, 255}));
}

TEST_P(GlRendererTest, BrokenProgramLogsOnceAndDrawsWithTheDefault) {
    struct Case {
        const char* name;
        std::string vertex;
        std::string fragment;
    };
    // Covers failures at different stages: a missing semicolon, an undeclared name in the vertex
    // shader, a varying that the vertex shader does not supply and is found at link time, and an
    // empty source.
    const Case cases[] = {
        {"fragment does not compile", kVertexSource, "void main() { gl_FragColor = vec4(1.0) }"},
        {"vertex does not compile", "void main() { gl_Position = nonsense; }",
         "void main() { gl_FragColor = vec4(1.0); }"},
        {"varyings do not match", kVertexSource,
         "varying vec3 v_missing; void main() { gl_FragColor = vec4(v_missing, 1.0); }"},
        {"empty fragment", kVertexSource, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderProgram* program = ShaderProgram::createFromSources(c.vertex, c.fragment);
        if (!program) {
            continue; // refused before it reached the renderer, which is fine too
        }
        // Capturing starts after the program is created and anew for each case, so the single
        // expected line comes from drawing.
        LogCapture log;
        DrawState state;
        state.program = program;
        // The second frame uses the failed program again. It must neither log a second time nor
        // stop the quad from being drawn in its vertex colour.
        for (int frame = 0; frame < 2; ++frame) {
            const FramePixels pixels =
                draw([&](Renderer& r) { r.drawQuad(state, rectQuad(Rect(0, 0, 64, 64), kRed)); });
            EXPECT_TRUE(colorNear(pixels.at(32, 32), kRed));
        }
        EXPECT_TRUE(program->hasFailed());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("failed to compile"), std::string::npos) << log.lines()[0];
        // The message has to fit one log line, even when the text a driver returns contains line
        // breaks.
        EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
    }
}

TEST_P(GlRendererTest, ForgettingATextureMidFrameDrawsWhatWasQueuedFirst) {
    Texture* texture = Texture::createFromPixels(1, 1, {0, 255, 0, 255});
    texture->retain();
    DrawState state;
    state.texture = texture;
    const FramePixels frame = draw([&](Renderer& r) {
        r.drawQuad(state, rectQuad(Rect(0, 0, 64, 64), kWhite));
        // The quad is still queued at this point, so the renderer has to draw it before it lets go
        // of the texture. Afterwards the handle is 0, which stands for no backend texture.
        r.forgetTexture(*texture);
    });
    EXPECT_EQ(texture->getBackendHandle(), 0u);
    EXPECT_TRUE(colorNear(frame.at(32, 32), {0, 255, 0, 255}));
    texture->release();
}

TEST_P(GlRendererTest, ClosingTheContextClearsTheHandlesItGaveOut) {
    Texture* texture = Texture::createFromPixels(1, 1, {0, 255, 0, 255});
    ShaderProgram* program =
        ShaderProgram::createFromSources(kVertexSource, "void main() { gl_FragColor = vec4(1.0); }");
    // The extra references keep both objects alive past the closing of the window, so that their
    // handles can still be read.
    texture->retain();
    program->retain();
    DrawState state;
    state.texture = texture;
    state.program = program;
    // Using them in a frame is what gives both objects their backend handles, so the check after
    // the reset starts from values other than 0.
    draw([&](Renderer& r) { r.drawQuad(state, rectQuad(Rect(0, 0, 8, 8), kWhite)); });
    EXPECT_NE(texture->getBackendHandle(), 0u);
    EXPECT_NE(program->getBackendHandle(), 0u);
    backend_.reset();
    EXPECT_EQ(texture->getBackendHandle(), 0u);
    EXPECT_EQ(program->getBackendHandle(), 0u);
    texture->release();
    program->release();
}

TEST_P(GlRendererTest, TheGamesOwnShadersBuildOnThisContext) {
    // The search paths live in a shared instance, so tests that load files set their own and do
    // not rely on what an earlier test left.
    Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    LogCapture log;
    ShaderProgram* program =
        ShaderProgram::createFromFiles("Shaders/CustomOverlay.vert", "Shaders/CustomOverlay.frag");
    ASSERT_NE(program, nullptr);
    DrawState state;
    state.program = program;
    state.uniformColor = {0, 100, 0, 255};
    const FramePixels frame =
        draw([&](Renderer& r) { r.drawQuad(state, rectQuad(Rect(0, 0, 64, 64), kWhite)); });
    // On failure the first log line is printed, which carries the reason; the guard covers a log
    // that is still empty.
    EXPECT_FALSE(program->hasFailed()) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_NE(program->getBackendHandle(), 0u);
}

TEST_P(GlRendererTest, ATextureThatCannotBeDecodedIsLoggedOnceAndNotDrawn) {
    Assets::instance().setSearchPaths({GLOOMHOLD_FIXTURES "/render"});
    // Creation reads just the header and succeeds. The pixels are decoded when the texture is
    // first drawn, so that is where the failure shows.
    Texture* broken = Texture::createFromFile("corrupt.png");
    ASSERT_NE(broken, nullptr) << "the header alone reads fine";
    DrawState brokenState;
    brokenState.texture = broken;
    LogCapture log;
    size_t linesAfterFirstFrame = 0;
    for (int frame = 0; frame < 2; ++frame) {
        // Notes, before the second frame draws, how many lines the first one logged. The
        // comparison after the loop then shows that the second frame added none.
        linesAfterFirstFrame = frame == 1 ? log.lines().size() : 0;
        const FramePixels pixels = draw([&](Renderer& r) {
            r.drawQuad(brokenState, rectQuad(Rect(0, 0, 32, 64), kWhite));
            r.drawQuad(DrawState(), rectQuad(Rect(32, 0, 32, 64), kRed));
        });
        EXPECT_TRUE(colorNear(pixels.at(16, 32), kClear)) << "nothing drawn for the broken texture";
        EXPECT_TRUE(colorNear(pixels.at(48, 32), kRed)) << "the rest of the frame is drawn";
        // The broken quad must not cost a draw call either; the single one belongs to the red
        // rectangle.
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    }
    EXPECT_EQ(log.countContaining("its sprites are not drawn"), 1);
    EXPECT_EQ(log.lines().size(), linesAfterFirstFrame) << "the second frame logs nothing new";
}

// Runs every TEST_P above twice, with true for ES 2.0 and false for desktop GL 2.1. The function
// turns the parameter into a readable suffix such as OpenGlEs2; GoogleTest requires these names to
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OpenGlEs2" : "DesktopGl21";
                         });

} // namespace
} // namespace engine::test
