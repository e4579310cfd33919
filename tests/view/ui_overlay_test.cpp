// The UI canvases reach the screen through the render system: over the world,
// in reference units spread over the 16:9 view of any window.
#include <gtest/gtest.h>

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
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

GameObject* widget(Scene& scene, GameObject* canvas, const std::string& name, Rect r) {
    GameObject* o = scene.createObject(name, canvas);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
    return o;
}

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
bool bright(Rgba8 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool black(Rgba8 c) { return c.r < 10 && c.g < 10 && c.b < 10; }

struct WindowCase {
    const char* name;
    PixelSize window;
    PixelRect view;  // where the 16:9 canvas lands
};

class UiOverlay : public ::testing::TestWithParam<WindowCase> {};

// A green world box covers the whole view on the top sorting layer; a red
// image in the canvas's bottom-left tenth and a white caption in its middle
// still show over it, in place for the window's shape.
TEST_P(UiOverlay, CanvasDrawsOverTheWorldScaledToTheView) {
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
    ground->sortingOrder = 1000;

    GameObject* canvas = v.object("Canvas");
    canvas->addComponent<Canvas>();
    widget(v.scene(), canvas, "Badge", {0, 0, 192, 108})->addComponent<Image>()->color = {1, 0, 0, 1};
    auto* caption = widget(v.scene(), canvas, "Caption", {560, 440, 800, 200})->addComponent<UiText>();
    caption->text = "HENLOOP";
    caption->fontSize = 160.0f;
    caption->alignment = TextAnchor::Center;

    v.frame();
    PixelImage img;
    ASSERT_TRUE(out.capture(img));
    out.saveScreenshot(screenshotPath(std::string("ui_overlay_") + wc.name + ".png"));

    const int w = wc.view.w, h = wc.view.h;
    const PixelRect badge{wc.view.x + 2, wc.view.y + h - h / 10 + 2, w / 10 - 4, h / 10 - 4};
    EXPECT_GT(share(img, badge, red), 0.95f);
    // Just outside the badge the world shows.
    const PixelRect beside{wc.view.x + w / 10 + 2, wc.view.y + h - h / 10 + 2, w / 20, h / 10 - 4};
    EXPECT_GT(share(img, beside, green), 0.95f);
    // The caption's box holds letters: some white, mostly still world between them.
    const PixelRect text{wc.view.x + w * 560 / 1920, wc.view.y + h - h * 640 / 1080, w * 800 / 1920, h * 200 / 1080};
    const float letters = share(img, text, bright);
    EXPECT_GT(letters, 0.05f);
    EXPECT_LT(letters, 0.7f);
    EXPECT_EQ(share(img, badge, bright), 0.0f);
    // Bars outside the view stay clear of both.
    if (wc.view.x > 0) {
        EXPECT_GT(share(img, {0, 0, wc.view.x, wc.window.height}, black), 0.99f);
    }
    if (wc.view.y > 0) {
        EXPECT_GT(share(img, {0, 0, wc.window.width, wc.view.y}, black), 0.99f);
    }

    v.engine->removeSystem(&ui);
}

INSTANTIATE_TEST_SUITE_P(Windows, UiOverlay,
                         ::testing::Values(WindowCase{"Wide16x9", {640, 360}, {0, 0, 640, 360}},
                                           WindowCase{"TallPhone", {780, 360}, {70, 0, 640, 360}},
                                           WindowCase{"Tablet", {640, 480}, {0, 60, 640, 360}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hl::test
