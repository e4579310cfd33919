#include <gtest/gtest.h>

#include "platform/render/ViewTransform.h"

namespace hl {
namespace {

struct LetterboxCase {
    const char* name;
    PixelSize window;
    PixelRect expected;
};

TEST(ViewTransform, LetterboxKeepsSixteenByNineCentred) {
    const LetterboxCase cases[] = {
        {"exact 16:9", {1920, 1080}, {0, 0, 1920, 1080}},
        {"phone 19.5:9 gets side bars", {2340, 1080}, {210, 0, 1920, 1080}},
        {"4:3 gets top and bottom bars", {1024, 768}, {0, 96, 1024, 576}},
        {"portrait", {1080, 1920}, {0, 656, 1080, 608}},
        {"odd sizes round to whole pixels", {1001, 500}, {56, 0, 889, 500}},
        {"empty window", {0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewTransform::letterbox(c.window), c.expected);
    }
}

TEST(ViewTransform, WorldToPixelFollowsOrthographicSize) {
    OrthoCamera cam;
    cam.position = {10.0f, 2.0f};
    cam.orthographicSize = 5.0f;  // 10 units of height across 1080 pixels
    ViewTransform v({2340, 1080}, cam);
    EXPECT_FLOAT_EQ(v.pixelsPerWorldUnit(), 108.0f);

    const Vec2 centre = v.worldToScreen(cam.position);
    EXPECT_NEAR(centre.x, 210 + 960, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);
    // One unit up and right: right on screen, up (smaller y) on screen.
    const Vec2 p = v.worldToScreen({11.0f, 3.0f});
    EXPECT_NEAR(p.x, 1170 + 108, 1e-3);
    EXPECT_NEAR(p.y, 540 - 108, 1e-3);
    // The top edge of the view is orthographicSize above the camera.
    EXPECT_NEAR(v.worldToScreen({10.0f, 7.0f}).y, 0.0f, 1e-3);

    const Rect seen = v.visibleWorldBounds();
    EXPECT_NEAR(seen.h, 10.0f, 1e-4);
    EXPECT_NEAR(seen.w, 10.0f * 16.0f / 9.0f, 1e-4);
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

TEST(ViewTransform, CanvasCoversTheLetterboxedArea) {
    ViewTransform v({2340, 1080}, OrthoCamera{});
    // Canvas origin is bottom-left of the 16:9 view, y up.
    Vec2 bl = v.canvasToScreen({0, 0}), tr = v.canvasToScreen({1920, 1080});
    EXPECT_NEAR(bl.x, 210, 1e-3);
    EXPECT_NEAR(bl.y, 1080, 1e-3);
    EXPECT_NEAR(tr.x, 2130, 1e-3);
    EXPECT_NEAR(tr.y, 0, 1e-3);

    // A touch in the side bar lies outside the canvas, not clamped onto it.
    const Vec2 inBar = v.screenToCanvas({100, 540});
    EXPECT_LT(inBar.x, 0.0f);
    EXPECT_FALSE(v.insideView({100, 540}));
    EXPECT_TRUE(v.insideView({1170, 540}));

    ViewTransform small({1280, 960}, OrthoCamera{});
    EXPECT_FLOAT_EQ(small.pixelsPerCanvasUnit(), 1280.0f / 1920.0f);
    const Vec2 c = small.screenToCanvas({640, 480});
    EXPECT_NEAR(c.x, 960, 1e-3);
    EXPECT_NEAR(c.y, 540, 1e-3);
    // World and canvas meet through the screen: the camera centre is the canvas centre.
    const Vec2 wc = small.canvasToWorld({960, 540});
    EXPECT_NEAR(wc.x, 0.0f, 1e-4);
    EXPECT_NEAR(wc.y, 0.0f, 1e-4);
}

}  // namespace
}  // namespace hl
