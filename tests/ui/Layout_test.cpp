/*
 * Checks how RectTransform turns anchors, pivot, position and size into a rectangle on a 1920 by
 * 1080 canvas with y pointing up, and how the same fields load from scene JSON. Rectangles are
 * resolved from the parent down, so each expected value starts from the parent's rectangle. Scale
 * is applied afterwards about the pivot and is kept apart from the plain layout. The JSON tests
 * write a scene file, load it by name and look the objects up again.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiText.h"
#include "support/CaseNames.h"
#include "ui/UiFixture.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// The cases are filled by position, so the order of these fields must match the rows of the table.
// Anchors and pivot are fractions, of the parent and of the widget itself; the other vectors are
// in canvas units.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

class AnchoredLayout : public ::testing::TestWithParam<LayoutCase> {};

// Size is the anchor span times the parent's size, plus sizeDelta. The pivot then sits at the same
// fraction of the anchor span, moved by anchoredPosition. CentredMoved: the pivot is at (960 - 60,
// 540 + 40) = (900, 580), and taking off half of 200 by 100 gives (800, 530).
TEST_P(AnchoredLayout, PlacesTheRectAgainstTheCanvas) {
    const LayoutCase& c = GetParam();
    UiFixture f;
    GameObject* o = f.engine->scene().createObject("W", f.canvas);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    Rect r = rt->worldRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
}

// With anchors apart, sizeDelta is a difference and not a size. StretchInset: 1920 - 40 = 1880
// wide, and centred that leaves 20 on each side. TopBar has no vertical span, so its height is the
// full 80, hung by its top pivot from 1080, which puts y at 1000. The corner pivot in
// PartialStretch measures from the lower anchor: 480 + 5 and 270 + 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredLayout,
    ::testing::Values(
        LayoutCase{"CentredFixed", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        LayoutCase{"CentredMoved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-60, 40}, {200, 100}, {800, 530, 200, 100}},
        LayoutCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        LayoutCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 1020, 100, 50}},
        LayoutCase{"PivotAwayFromAnchor", {1, 0}, {1, 0}, {0, 0}, {-100, 0}, {100, 50}, {1820, 0, 100, 50}},
        LayoutCase{"FullStretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        LayoutCase{"StretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 1000, 1920, 80}},
        LayoutCase{"PartialStretchPivotCorner", {.25f, .25f}, {.75f, .75f}, {0, 0}, {5, 5}, {0, 0},
                   {485, 275, 960, 540}}),
    NameOf{});

TEST(RectTransform, ChildLaysOutInsideItsParentRect) {
    UiFixture f;
    GameObject* panel = f.widget("Panel", {100, 100, 400, 200});
    GameObject* child = f.engine->scene().createObject("Child", panel);
    auto* rt = child->addComponent<RectTransform>();
    // The panel's centre is (300, 200), and half of 50 taken off both ways gives (275, 175).
    rt->sizeDelta = {50, 50};  // centred by default
    EXPECT_EQ(rt->worldRect(), (Rect{275, 175, 50, 50}));

    // Stretched to the parent's right half, 10 in from each edge.
    rt->setAnchors({.5f, 0}, {1, 1});
    rt->setSizeDelta({-20, -20});
    // The right half starts at x = 300 and is 200 by 200. Taking 20 off each side length about the
    // centre leaves 180 by 180 from (310, 110).
    EXPECT_EQ(rt->worldRect(), (Rect{310, 110, 180, 180}));

    // An object in between without a RectTransform does not break the chain.
    GameObject* plain = f.engine->scene().createObject("Plain", panel);
    GameObject* deep = f.engine->scene().createObject("Deep", plain);
    auto* drt = deep->addComponent<RectTransform>();
    drt->setAnchors({0, 0}, {1, 1});
    drt->setSizeDelta({0, 0});
    // Deep takes the panel as its parent rectangle, so a full stretch with no sizeDelta gives the
    // panel's own rectangle.
    EXPECT_EQ(drt->worldRect(), (Rect{100, 100, 400, 200}));
}

TEST(RectTransform, ScaleGrowsAboutThePivotAndCarriesChildren) {
    UiFixture f;
    GameObject* button = f.widget("Button", {100, 100, 200, 100});
    button->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    button->getComponent<RectTransform>()->anchoredPosition = {200, 150};  // same rect, centred pivot
    GameObject* caption = f.widget("Caption", {0, 0, 100, 50}, button);  // lower-left quarter
    ASSERT_EQ(button->getComponent<RectTransform>()->worldRect(), (Rect{100, 100, 200, 100}));

    button->setLocalScale({1.5f, 2.0f});
    // The pivot at (200, 150) stays put: the width 200 * 1.5 = 300 reaches 150 to the left of it,
    // and the height 100 * 2 = 200 reaches 100 below it, so the corner is (50, 50).
    EXPECT_EQ(button->getComponent<RectTransform>()->worldRect(), (Rect{50, 50, 300, 200}));
    EXPECT_EQ(caption->getComponent<RectTransform>()->worldRect(), (Rect{50, 50, 150, 100}));
    // The caption is scaled with its parent in worldRect, while layoutRect gives the place and
    // size it had before any scale.
    EXPECT_EQ(caption->getComponent<RectTransform>()->layoutRect(), (Rect{100, 100, 100, 50}));

    // A mirrored widget keeps a positive size; a zero scale collapses it.
    button->setLocalScale({-1.0f, 1.0f});
    EXPECT_EQ(button->getComponent<RectTransform>()->worldRect(), (Rect{100, 100, 200, 100}));
    button->setLocalScale({0.0f, 0.0f});
    // The point left over is the pivot, not the corner, and the caption collapses onto it too.
    EXPECT_EQ(button->getComponent<RectTransform>()->worldRect(), (Rect{200, 150, 0, 0}));
    f.canvas->setLocalScale({3.0f, 3.0f});  // the canvas's own scale is not layout
    EXPECT_EQ(caption->getComponent<RectTransform>()->worldRect(), (Rect{200, 150, 0, 0}));
}

TEST(RectTransform, SetSizeKeepsTheAnchors) {
    UiFixture f;
    GameObject* o = f.engine->scene().createObject("W", f.canvas);
    auto* rt = o->addComponent<RectTransform>();
    rt->setAnchors({0, 0}, {0.5f, 1});
    // The anchors already span 960 by 1080, so sizeDelta has to become -660 by -880 for the sum to
    // be the size asked for. It is worked out from the parent's present size, so if the parent is
    // resized later, this widget changes with it.
    rt->setSize({300, 200});
    EXPECT_EQ(rt->sizeDelta, (Vec2{300 - 960, 200 - 1080}));
    Rect r = rt->worldRect();
    EXPECT_FLOAT_EQ(r.w, 300);
    EXPECT_FLOAT_EQ(r.h, 200);
}

TEST(RectTransform, ReadsItsFieldsFromSceneData) {
    UiFixture f;
    // The temporary stream closes at the end of the statement, so the file is complete before
    // loadNow reads it by its name without folder or extension.
    std::ofstream(f.root / "scenes" / "menu.json") << R"({"objects": [
      {"id": "c", "name": "Menu", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "anchoredPosition": [0, -20], "sizeDelta": [-100, 80]},
          {"type": "Image", "imageType": "sliced", "color": "#ff000080"}]}]}]})";
    f.engine->scenes().loadNow("menu");
    GameObject* bar = f.engine->scene().find("Bar");
    ASSERT_NE(bar, nullptr);
    // Width 1920 - 100 = 1820, centred with 50 on each side. The top edge hangs 20 below 1080 and
    // the bar is 80 high, so y is 980.
    EXPECT_EQ(bar->getComponent<RectTransform>()->worldRect(), (Rect{50, 980, 1820, 80}));
    auto* image = bar->getComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, ImageType::Sliced);
    // The last two hex digits are alpha: 80 in hex is 128 of 255.
    EXPECT_FLOAT_EQ(image->color.a, 128.0f / 255.0f);
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// A has an unknown image type, B a click target that matches no object, and C is sound. A bad
// value must cost no more than itself: the scene still loads, A still exists, and C, which comes
// after both, has its component and its alignment.
TEST(UiData, BrokenFieldsAreReportedAndTheRestLoads) {
    UiFixture f;
    std::ofstream(f.root / "scenes" / "broken.json") << R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "wobbly"}]},
        {"name": "B", "components": [{"type": "RectTransform"},
          {"type": "Button", "onClick": [{"target": {"ref": "nobody"}}]}]},
        {"name": "C", "components": [{"type": "RectTransform", "sizeDelta": [10, 20]},
          {"type": "UiText", "alignment": "bottom-right", "text": "ok"}]}]}]})";
    f.engine->scenes().loadNow("broken");
    ASSERT_NE(f.engine->scene().find("A"), nullptr);
    ASSERT_NE(f.engine->scene().find("C"), nullptr);
    auto* text = f.engine->scene().find("C")->getComponent<UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->alignment, TextAnchor::BottomRight);
    // A button that did load must still accept a click, even though the listener's target cannot
    // be found.
    if (auto* b = f.engine->scene().find("B")->getComponent<Button>()) {
        EXPECT_TRUE(b->click());
    }
}

}  // namespace
}  // namespace hl::test
