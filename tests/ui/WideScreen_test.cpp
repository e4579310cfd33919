// Widgets follow the real screen edges on screens that are not 16:9, and
// touches land on what is drawn there.
#include <gtest/gtest.h>

#include "platform/render/NullRenderer.h"
#include "platform/render/ViewTransform.h"
#include "platform/view/RenderSystem.h"
#include "support/CaseNames.h"
#include "ui/UiFixture.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

struct Screen {
    const char* name;
    PixelSize size;
};

class WideScreen : public ::testing::TestWithParam<Screen> {};

GameObject* anchored(UiFixture& f, const std::string& name, Vec2 anchor, Vec2 size) {
    GameObject* o = f.engine->scene().createObject(name, f.canvas);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    return o;
}

// A button anchored bottom-right sits in the real bottom-right corner of the
// view; a touch on the last pixel of that corner clicks it, one just left of
// it reaches the backdrop stretched over the whole canvas instead.
TEST_P(WideScreen, CornerButtonTouchesTheRealEdgeAndAnswersThere) {
    UiFixture f;
    NullRenderer renderer(GetParam().size);
    RenderSystem view(renderer);
    const ViewTransform vt = view.view();
    const PixelRect vp = vt.viewport();
    const Rect canvas = vt.canvasRect();
    EXPECT_EQ(RectTransform::canvasRect(), canvas);

    GameObject* backdrop = f.engine->scene().createObject("Backdrop", f.canvas);
    auto* brt = backdrop->addComponent<RectTransform>();
    brt->setAnchors({0, 0}, {1, 1});
    brt->setSizeDelta({0, 0});
    backdrop->addComponent<Image>();
    EXPECT_EQ(brt->worldRect(), canvas);

    GameObject* corner = anchored(f, "Corner", {1, 0}, {200, 100});
    corner->addComponent<Image>();
    auto* button = corner->addComponent<Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    GameObject* middle = anchored(f, "Middle", {0.5f, 0.5f}, {200, 100});

    const Rect r = corner->getComponent<RectTransform>()->worldRect();
    EXPECT_FLOAT_EQ(r.x + r.w, canvas.x + canvas.w);
    EXPECT_FLOAT_EQ(r.y, canvas.y);
    const Vec2 screenCorner = vt.canvasToScreen({r.x + r.w, r.y});
    EXPECT_NEAR(screenCorner.x, vp.x + vp.w, 1e-2);
    EXPECT_NEAR(screenCorner.y, vp.y + vp.h, 1e-2);
    // The reference centre stays the screen's centre.
    EXPECT_EQ(middle->getComponent<RectTransform>()->worldRect(), (Rect{860, 490, 200, 100}));

    const Vec2 lastPixel = vt.screenToCanvas({vp.x + vp.w - 0.5f, vp.y + vp.h - 0.5f});
    EXPECT_EQ(&f.ui->raycast(lastPixel)->gameObject(), corner);
    const Vec2 leftOfIt = vt.screenToCanvas({vp.x + vp.w - 0.5f - 210.0f * vt.pixelsPerCanvasUnit(), vp.y + vp.h - 0.5f});
    EXPECT_EQ(&f.ui->raycast(leftOfIt)->gameObject(), backdrop);

    f.input->setTouch(1, lastPixel, true);
    f.frame();
    f.input->setTouch(1, lastPixel, false);
    f.frame();
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, WideScreen,
                         ::testing::Values(Screen{"Reference16x9", {1920, 1080}}, Screen{"Phone2340x1080", {2340, 1080}},
                                           Screen{"Tablet4x3", {1440, 1080}}, Screen{"UltraWide32x9", {3840, 1080}}),
                         NameOf{});

TEST(WideScreenLayout, PhoneCanvasIsWiderAndFollowsAResize) {
    UiFixture f;
    // Without anything drawing, widgets lay out on the reference canvas.
    GameObject* bar = f.engine->scene().createObject("TopBar", f.canvas);
    auto* rt = bar->addComponent<RectTransform>();
    rt->setAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1.0f};
    rt->sizeDelta = {0, 80};
    EXPECT_EQ(rt->worldRect(), (Rect{0, 1000, 1920, 80}));

    NullRenderer renderer({2340, 1080});
    {
        RenderSystem view(renderer);
        EXPECT_EQ(rt->worldRect(), (Rect{-210, 1000, 2340, 80}));
        // A window turned to 4:3 takes the bar to the new top edge at once.
        renderer.setOutputSize({1440, 1080});
        EXPECT_EQ(rt->worldRect(), (Rect{0, 1180, 1920, 80}));
    }
    EXPECT_EQ(rt->worldRect(), (Rect{0, 1000, 1920, 80}));
}

}  // namespace
}  // namespace hl::test
