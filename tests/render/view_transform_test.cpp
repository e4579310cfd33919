#include <gtest/gtest.h>

#include "platform/render/ViewTransform.h"

namespace hl {
namespace {

struct LetterboxCase {
    const char* name;
    PixelSize window;
    PixelRect expected;
};

TEST(ViewTransform, LetterboxKeepsTheAskedAspectCentred) {
    const LetterboxCase cases[] = {
        {"exact 16:9", {1920, 1080}, {0, 0, 1920, 1080}},
        {"19.5:9 at 16:9 gets side bars", {2340, 1080}, {210, 0, 1920, 1080}},
        {"4:3 at 16:9 gets top and bottom bars", {1024, 768}, {0, 96, 1024, 576}},
        {"portrait", {1080, 1920}, {0, 656, 1080, 608}},
        {"odd sizes round to whole pixels", {1001, 500}, {56, 0, 889, 500}},
        {"empty window", {0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewTransform::letterbox(c.window), c.expected);
    }
}

struct ScreenCase {
    const char* name;
    PixelSize window;
    PixelRect viewport;
    Rect canvas;
};

// The view fills every window from 4:3 to 21:9; the canvas keeps 1080 units
// of height on wide screens and 1920 of width on narrow ones, the reference
// area centred.
TEST(ViewTransform, ViewFillsScreensFromFourByThreeToTwentyOneByNine) {
    const ScreenCase cases[] = {
        {"16:9", {1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {"19.5:9 phone", {2340, 1080}, {0, 0, 2340, 1080}, {-210, 0, 2340, 1080}},
        {"small 19.5:9", {780, 360}, {0, 0, 780, 360}, {-210, 0, 2340, 1080}},
        {"21:9 is the widest that fills", {2520, 1080}, {0, 0, 2520, 1080}, {-300, 0, 2520, 1080}},
        {"4:3 tablet", {1440, 1080}, {0, 0, 1440, 1080}, {0, -180, 1920, 1440}},
        {"32:9 is pillarboxed to 21:9", {3840, 1080}, {660, 0, 2520, 1080}, {-300, 0, 2520, 1080}},
        {"portrait is letterboxed to 4:3", {1080, 1920}, {0, 555, 1080, 810}, {0, -180, 1920, 1440}},
        {"empty window", {0, 0}, {0, 0, 0, 0}, {0, 0, 1920, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewTransform::viewportFor(c.window), c.viewport);
        const Rect r = ViewTransform::canvasRectFor(c.window);
        EXPECT_NEAR(r.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(r.y, c.canvas.y, 1e-3);
        EXPECT_NEAR(r.w, c.canvas.w, 1e-3);
        EXPECT_NEAR(r.h, c.canvas.h, 1e-3);

        // The canvas rectangle lands exactly on the viewport's corners.
        const ViewTransform v(c.window, OrthoCamera{});
        if (c.viewport.w == 0) continue;
        const Vec2 bl = v.canvasToScreen({r.x, r.y}), tr = v.canvasToScreen({r.x + r.w, r.y + r.h});
        EXPECT_NEAR(bl.x, c.viewport.x, 1e-2);
        EXPECT_NEAR(bl.y, c.viewport.y + c.viewport.h, 1e-2);
        EXPECT_NEAR(tr.x, c.viewport.x + c.viewport.w, 1e-2);
        EXPECT_NEAR(tr.y, c.viewport.y, 1e-2);
        // Canvas units are square on screen, and the reference centre is the screen's centre.
        EXPECT_NEAR(v.pixelsPerCanvasUnit(), c.viewport.w / r.w, 1e-4);
        const Vec2 mid = v.canvasToScreen({960, 540});
        EXPECT_NEAR(mid.x, c.window.width * 0.5f, 0.51f);
        EXPECT_NEAR(mid.y, c.window.height * 0.5f, 0.51f);
    }
}

TEST(ViewTransform, WiderScreenSeesMoreWorldSidewaysAtTheSameHeight) {
    OrthoCamera cam;
    cam.position = {10.0f, 2.0f};
    cam.orthographicSize = 5.0f;  // 10 units of height across 1080 pixels
    const ViewTransform reference({1920, 1080}, cam);
    const ViewTransform v({2340, 1080}, cam);
    EXPECT_FLOAT_EQ(v.pixelsPerWorldUnit(), 108.0f);
    EXPECT_FLOAT_EQ(reference.pixelsPerWorldUnit(), 108.0f);

    const Vec2 centre = v.worldToScreen(cam.position);
    EXPECT_NEAR(centre.x, 1170, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);
    // One unit up and right: right on screen, up (smaller y) on screen.
    const Vec2 p = v.worldToScreen({11.0f, 3.0f});
    EXPECT_NEAR(p.x, 1170 + 108, 1e-3);
    EXPECT_NEAR(p.y, 540 - 108, 1e-3);
    // The top edge of the view is orthographicSize above the camera.
    EXPECT_NEAR(v.worldToScreen({10.0f, 7.0f}).y, 0.0f, 1e-3);

    const Rect seen = v.visibleWorldBounds();
    EXPECT_NEAR(seen.h, 10.0f, 1e-4);
    EXPECT_NEAR(seen.w, 10.0f * 2340.0f / 1080.0f, 1e-4);
    EXPECT_NEAR(reference.visibleWorldBounds().w, 10.0f * 16.0f / 9.0f, 1e-4);

    // The real screen edges are the edges of the world view; canvas edges meet them there.
    const float half = 5.0f * 2340.0f / 1080.0f;
    const Vec2 left = v.screenToWorld({0, 540}), right = v.screenToWorld({2340, 0});
    EXPECT_NEAR(left.x, 10.0f - half, 1e-3);
    EXPECT_NEAR(left.y, 2.0f, 1e-3);
    EXPECT_NEAR(right.x, 10.0f + half, 1e-3);
    EXPECT_NEAR(right.y, 7.0f, 1e-3);
    const Vec2 canvasRight = v.canvasToWorld({2130, 540});
    EXPECT_NEAR(canvasRight.x, 10.0f + half, 1e-3);
    const Vec2 wc = v.worldToCanvas({10.0f - half, 2.0f});
    EXPECT_NEAR(wc.x, -210.0f, 1e-2);
    EXPECT_NEAR(wc.y, 540.0f, 1e-2);
}

TEST(ViewTransform, RolledCameraAndRoundTrips) {
    OrthoCamera cam;
    cam.orthographicSize = 2.0f;
    cam.rotation = 90.0f;  // camera rolled counter-clockwise: the world turns clockwise, +x points down
    ViewTransform v({1280, 720}, cam);
    const Vec2 p = v.worldToScreen({1.0f, 0.0f});
    EXPECT_NEAR(p.x, 640.0f, 1e-3);
    EXPECT_NEAR(p.y, 360.0f + 180.0f, 1e-3);

    for (Vec2 s : {Vec2{0, 0}, Vec2{100.5f, 700.0f}, Vec2{1279, 1}}) {
        const Vec2 w = v.screenToWorld(s);
        const Vec2 back = v.worldToScreen(w);
        EXPECT_NEAR(back.x, s.x, 1e-2);
        EXPECT_NEAR(back.y, s.y, 1e-2);
    }
}

TEST(ViewTransform, TallScreenMatchesWidthAndUltraWideGetsBars) {
    // 4:3: the same 1920 canvas units across, more of them up and down; the
    // world keeps its height (the view is the window's), so it shows less sideways.
    ViewTransform tablet({1280, 960}, OrthoCamera{});
    EXPECT_EQ(tablet.viewport(), (PixelRect{0, 0, 1280, 960}));
    EXPECT_FLOAT_EQ(tablet.pixelsPerCanvasUnit(), 1280.0f / 1920.0f);
    Vec2 c = tablet.screenToCanvas({640, 480});
    EXPECT_NEAR(c.x, 960, 1e-3);
    EXPECT_NEAR(c.y, 540, 1e-3);
    c = tablet.screenToCanvas({0, 0});
    EXPECT_NEAR(c.x, 0, 1e-3);
    EXPECT_NEAR(c.y, 1260, 1e-3);
    EXPECT_NEAR(tablet.visibleWorldBounds().w, 10.0f * 4.0f / 3.0f, 1e-4);
    const Vec2 wc = tablet.canvasToWorld({960, 540});
    EXPECT_NEAR(wc.x, 0.0f, 1e-4);
    EXPECT_NEAR(wc.y, 0.0f, 1e-4);

    // 32:9: drawn at 21:9 between bars; a touch in a bar lies outside the canvas, not clamped onto it.
    ViewTransform ultra({3840, 1080}, OrthoCamera{});
    EXPECT_FLOAT_EQ(ultra.aspect(), 21.0f / 9.0f);
    EXPECT_NEAR(ultra.visibleWorldBounds().w, 10.0f * 21.0f / 9.0f, 1e-3);
    EXPECT_FALSE(ultra.insideView({100, 540}));
    EXPECT_TRUE(ultra.insideView({660, 540}));
    EXPECT_FALSE(ultra.insideView({3180, 540}));
    EXPECT_LT(ultra.screenToCanvas({100, 540}).x, -300.0f);
    EXPECT_NEAR(ultra.screenToCanvas({3180, 540}).x, 2220.0f, 1e-2);
}

}  // namespace
}  // namespace hl
