// The UI canvases reach the screen through the render system: over the world,
// in reference units spread over the whole view, anchors on its real edges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/view/Camera.h"
#include "platform/view/Shape.h"
#include "support/CaseNames.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// Share of pixels in a box (screen pixels) that pass a test.
template <class Test>
float share(const PixelImage& img, PixelRect box, Test test) {
    int hit = 0, all = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x, ++all) hit += test(img.at(x, y)) ? 1 : 0;
    return all ? float(hit) / float(all) : 0.0f;
}

bool red(Rgba8 c) { return c.r > 200 && c.g < 40 && c.b < 40; }
bool green(Rgba8 c) { return c.g > 200 && c.r < 40 && c.b < 40; }
bool blue(Rgba8 c) { return c.b > 200 && c.r < 40 && c.g < 40; }
bool bright(Rgba8 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool black(Rgba8 c) { return c.r < 10 && c.g < 10 && c.b < 10; }

GameObject* anchored(Scene& scene, GameObject* canvas, const std::string& name, Vec2 anchor, Vec2 size) {
    GameObject* o = scene.createObject(name, canvas);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    return o;
}

// A canvas rectangle's screen pixels, shrunk by `inset` pixels on each side.
PixelRect onScreen(const ViewTransform& v, Rect r, int inset) {
    const Vec2 tl = v.canvasToScreen({r.x, r.y + r.h}), br = v.canvasToScreen({r.x + r.w, r.y});
    const int x0 = int(std::lround(tl.x)) + inset, y0 = int(std::lround(tl.y)) + inset;
    const int x1 = int(std::lround(br.x)) - inset, y1 = int(std::lround(br.y)) - inset;
    return {x0, y0, x1 - x0, y1 - y0};
}

struct WindowCase {
    const char* name;
    PixelSize window;
    PixelRect view;  // where the view lands: the whole window from 4:3 to 21:9
};

class UiOverlay : public ::testing::TestWithParam<WindowCase> {};

// A green world box covers the whole view on the top sorting layer, below the
// canvases' order; a red
// image anchored to the canvas's bottom-left corner, a blue one to its
// bottom-right and a white caption in its middle still show over it, on the
// real corners of the view whatever the window's shape.
TEST_P(UiOverlay, CanvasDrawsOverTheWorldOnTheRealEdges) {
    const WindowCase wc = GetParam();
    auto offscreen = std::make_unique<OffscreenRenderer>(wc.window);
    OffscreenRenderer& out = *offscreen;
    ViewEngine v(std::move(offscreen));
    UiSystem ui;
    v.engine->addSystem(&ui);

    v.object("Main Camera")->addComponent<Camera>();
    auto* ground = v.object("Ground")->addComponent<Shape>();
    ground->size = {100.0f, 100.0f};
    ground->color = {0.0f, 1.0f, 0.0f, 1.0f};
    ground->sortingLayer = "UI";
    ground->sortingOrder = -1000;

    GameObject* canvas = v.object("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* badge = anchored(v.scene(), canvas, "Badge", {0, 0}, {192, 108});
    badge->addComponent<Image>()->color = {1, 0, 0, 1};
    GameObject* corner = anchored(v.scene(), canvas, "Corner", {1, 0}, {192, 108});
    corner->addComponent<Image>()->color = {0, 0, 1, 1};
    auto* caption = anchored(v.scene(), canvas, "Caption", {0.5f, 0.5f}, {800, 200})->addComponent<UiText>();
    caption->text = "HENLOOP";
    caption->fontSize = 160.0f;
    caption->alignment = TextAnchor::Center;

    v.frame();
    PixelImage img;
    ASSERT_TRUE(out.capture(img));
    out.saveScreenshot(screenshotPath(std::string("ui_overlay_") + wc.name + ".png"));
    const ViewTransform view = out.view(OrthoCamera{});
    ASSERT_EQ(view.viewport(), wc.view);

    const PixelRect badgeBox = onScreen(view, badge->getComponent<RectTransform>()->worldRect(), 2);
    EXPECT_EQ(badgeBox.x, wc.view.x + 2);
    EXPECT_EQ(badgeBox.y + badgeBox.h, wc.view.y + wc.view.h - 2);
    EXPECT_GT(share(img, badgeBox, red), 0.95f);
    const PixelRect cornerBox = onScreen(view, corner->getComponent<RectTransform>()->worldRect(), 2);
    EXPECT_EQ(cornerBox.x + cornerBox.w, wc.view.x + wc.view.w - 2);
    EXPECT_GT(share(img, cornerBox, blue), 0.95f);
    // The very last pixel of the view is the corner image's.
    EXPECT_TRUE(blue(img.at(wc.view.x + wc.view.w - 1, wc.view.y + wc.view.h - 1)));
    // Just outside the badge the world shows.
    const PixelRect beside{badgeBox.x + badgeBox.w + 4, badgeBox.y, badgeBox.w / 2, badgeBox.h};
    EXPECT_GT(share(img, beside, green), 0.95f);
    // The caption's box holds letters: some white, mostly still world between them.
    const PixelRect text = onScreen(view, caption->rectTransform()->worldRect(), 0);
    const float letters = share(img, text, bright);
    EXPECT_GT(letters, 0.05f);
    EXPECT_LT(letters, 0.7f);
    EXPECT_EQ(share(img, badgeBox, bright), 0.0f);
    // Bars outside the view (only past 21:9 or below 4:3) stay clear of all of it.
    if (wc.view.x > 0) {
        EXPECT_GT(share(img, {0, 0, wc.view.x, wc.window.height}, black), 0.99f);
        EXPECT_GT(share(img, {wc.view.x + wc.view.w, 0, wc.view.x, wc.window.height}, black), 0.99f);
    }
    if (wc.view.y > 0) {
        EXPECT_GT(share(img, {0, 0, wc.window.width, wc.view.y}, black), 0.99f);
    }

    v.engine->removeSystem(&ui);
}

INSTANTIATE_TEST_SUITE_P(Windows, UiOverlay,
                         ::testing::Values(WindowCase{"Wide16x9", {640, 360}, {0, 0, 640, 360}},
                                           WindowCase{"TallPhone", {780, 360}, {0, 0, 780, 360}},
                                           WindowCase{"Tablet", {640, 480}, {0, 0, 640, 480}},
                                           WindowCase{"UltraWide32x9", {1280, 360}, {220, 0, 840, 360}},
                                           WindowCase{"Portrait", {360, 640}, {0, 185, 360, 270}}),
                         NameOf{});

// A dying chicken moves to the "UI" sorting layer above the death screen: a
// world sprite on that layer sorts among the canvases by its order, so a
// full-screen canvas image hides the world but not a world sprite ordered above
// it, which still stands where the camera sees it; one ordered below stays hidden.
TEST(UiOverlayLayer, AWorldSpriteOnTheUiLayerSortsAmongTheCanvases) {
    auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{640, 360});
    OffscreenRenderer& out = *offscreen;
    ViewEngine v(std::move(offscreen));
    UiSystem ui;
    v.engine->addSystem(&ui);
    v.object("Main Camera")->addComponent<Camera>();
    auto* above = v.object("Dying chicken", {-3.0f, 0.0f})->addComponent<Shape>();
    above->size = {2.0f, 2.0f};
    above->color = {0.0f, 0.0f, 1.0f, 1.0f};
    above->sortingLayer = "UI";
    above->sortingOrder = 17;
    auto* below = v.object("Ground", {3.0f, 0.0f})->addComponent<Shape>();
    below->size = {2.0f, 2.0f};
    below->color = {0.0f, 1.0f, 0.0f, 1.0f};
    below->sortingLayer = "UI";
    below->sortingOrder = -200;

    GameObject* canvasObject = v.object("Death Canvas");
    canvasObject->addComponent<Canvas>()->sortingOrder = -100;
    GameObject* screen = v.scene().createObject("Death Screen", canvasObject);
    auto* rt = screen->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    screen->addComponent<Image>()->color = {1, 0, 0, 1};

    v.frame();
    PixelImage img;
    ASSERT_TRUE(out.capture(img));
    const ViewTransform view = v.view->view();
    const Vec2 chicken = view.worldToScreen({-3.0f, 0.0f});
    const Vec2 ground = view.worldToScreen({3.0f, 0.0f});
    EXPECT_GT(share(img, {int(chicken.x) - 10, int(chicken.y) - 10, 20, 20}, blue), 0.95f);
    EXPECT_GT(share(img, {int(ground.x) - 10, int(ground.y) - 10, 20, 20}, red), 0.95f);
    EXPECT_GT(share(img, {300, 20, 40, 20}, red), 0.95f);
    v.engine->removeSystem(&ui);
}

}  // namespace
}  // namespace hl::test
