/*
 * Builds small widget trees, has the UI append its draw commands to a DrawList and checks what
 * each command carries: colour, rectangle, fill, borders and order. Nothing is rendered. Tests
 * change a component's fields between passes and use a new list for each, since commands are
 * appended and an old list would still hold those of the pass before. Only the press test runs a
 * frame, because input has to reach the button before drawing can show it.
 */
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiText.h"
#include "ui/UiFixture.h"

namespace hl::test {
namespace {

// Returns copies in sorted order and leaves out text, so index 0 is the quad drawn first and the
// result does not depend on the list staying alive.
std::vector<QuadCommand> quads(const DrawList& list) {
    std::vector<QuadCommand> out;
    for (const auto& e : list.sorted())
        if (e.kind == DrawKind::Quad) out.push_back(list.quad(e));
    return out;
}

TEST(UiDraw, CanvasGroupAlphaMultipliesDownTheTree) {
    UiFixture f;
    GameObject* outer = f.widget("Outer", {0, 0, 400, 400});
    outer->addComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = f.widget("Inner", {0, 0, 200, 200}, outer);
    inner->addComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = inner->addComponent<Image>();
    image->color = {1, 0, 0, 0.8f};
    f.widget("Plain", {500, 0, 10, 10})->addComponent<Image>();

    DrawList list;
    f.ui->setSortingLayer(3);
    f.ui->appendDrawCommands(list, nullptr);
    auto q = quads(list);
    ASSERT_EQ(q.size(), 2u);
    // 0.5 from each group times the image's own 0.8 gives 0.2. Groups scale alpha only, so red
    // stays at 1.
    EXPECT_FLOAT_EQ(q[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(q[0].color.r, 1.0f);
    EXPECT_EQ(q[0].space, DrawSpace::Canvas);
    EXPECT_EQ(q[0].layer, 3);
    EXPECT_FLOAT_EQ(q[1].color.a, 1.0f);
    // The first quad belongs to the tree created first; later siblings get a higher order and are
    // drawn over it.
    EXPECT_LT(q[0].order, q[1].order);

    // A disabled group stops counting; a group at zero hides its subtree entirely.
    inner->getComponent<CanvasGroup>()->setEnabled(false);
    outer->getComponent<CanvasGroup>()->alpha = 0.0f;
    DrawList hidden;
    f.ui->appendDrawCommands(hidden, nullptr);
    // With the inner group off, only the outer zero counts. The image is left out of the list, not
    // added with alpha 0, so the plain widget is the only quad.
    ASSERT_EQ(quads(hidden).size(), 1u);
    EXPECT_EQ(quads(hidden)[0].rect, (Rect{500, 0, 10, 10}));
}

TEST(UiDraw, RadialFillCarriesTheClampedAmount) {
    UiFixture f;
    GameObject* dial = f.widget("Dial", {100, 200, 80, 80});
    auto* image = dial->addComponent<Image>();
    image->type = ImageType::Filled;

    struct Case {
        float amount;
        int drawn;
        float expected;
    };
    // Amounts are clamped to 0..1: 1.7 draws as a full 1, while 0 and -0.5 both end at 0 and
    // produce no quad at all.
    for (Case c : {Case{0.25f, 1, 0.25f}, Case{1.7f, 1, 1.0f}, Case{0.0f, 0, 0.0f}, Case{-0.5f, 0, 0.0f}}) {
        image->fillAmount = c.amount;
        DrawList list;
        f.ui->appendDrawCommands(list, nullptr);
        auto q = quads(list);
        ASSERT_EQ(static_cast<int>(q.size()), c.drawn) << c.amount;
        // An undrawn case has no q[0] to look at.
        if (!c.drawn) continue;
        EXPECT_FLOAT_EQ(q[0].fillAmount, c.expected);
        // The rectangle keeps its full size at every amount: the fill travels as a number beside
        // it and does not cut it down.
        EXPECT_EQ(q[0].rect, (Rect{100, 200, 80, 80}));
        EXPECT_FALSE(q[0].sliced);
    }

    // A simple image ignores a leftover fill amount.
    image->type = ImageType::Simple;
    image->fillAmount = 0.3f;
    DrawList list;
    f.ui->appendDrawCommands(list, nullptr);
    EXPECT_FLOAT_EQ(quads(list).at(0).fillAmount, 1.0f);
}

// A 64x32 panel drawing with 8-pixel borders, at 200 pixels per unit.
SpriteLibrary panelLibrary(UiFixture& f) {
    std::filesystem::create_directories(f.root / "ui");
    // Each stream is a temporary, closed at the end of its statement, so both files are complete
    // on disk before lib.load reads them. The directory has to exist first, as an ofstream does
    // not create it.
    std::ofstream(f.root / "ui" / "panel.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect width="64" height="32"/></svg>)";
    std::ofstream(f.root / "ui" / "ui.json")
        << R"({"name": "ui", "pixelsPerUnit": 200,
              "sprites": [{"name": "panel", "svg": "panel.svg", "border": [8, 8, 8, 8]}]})";
    SpriteLibrary lib;
    AtlasLoadOptions headless;
    // These tests need the sprite's size, border and density, not its pixels.
    headless.rasterize = false;
    lib.load((f.root / "ui" / "ui.json").string(), headless);
    return lib;
}

TEST(UiDraw, SlicedBordersAndPreservedAspectFollowTheSprite) {
    UiFixture f;
    // Must outlive the draw lists: a quad points at the sprite inside the library, as the pointer
    // comparison below shows.
    SpriteLibrary lib = panelLibrary(f);
    ASSERT_NE(lib.find("ui/panel"), nullptr);
    GameObject* o = f.widget("Panel", {0, 0, 200, 200});
    auto* image = o->addComponent<Image>();
    image->sprite = "ui/panel";
    image->type = ImageType::Sliced;
    image->pixelsPerUnitMultiplier = 2.0f;

    DrawList list;
    f.ui->appendDrawCommands(list, &lib);
    QuadCommand q = quads(list).at(0);
    EXPECT_EQ(q.sprite, lib.find("ui/panel"));
    EXPECT_TRUE(q.sliced);
    // Works out to 0.25: doubling either the sprite's density or the multiplier halves the border
    // scale.
    EXPECT_FLOAT_EQ(q.borderScale, 100.0f / 200.0f / 2.0f);  // a denser sprite and a larger multiplier: thinner

    // Kept in shape: a 2:1 drawing in a square sits across it, at the pivot (bottom-left here).
    image->type = ImageType::Simple;
    image->preserveAspect = true;
    DrawList kept;
    f.ui->appendDrawCommands(kept, &lib);
    EXPECT_EQ(quads(kept).at(0).rect, (Rect{0, 0, 200, 100}));
    // Moving the pivot to the middle and the position to (100, 100) leaves the box at 0, 0, 200,
    // 200. The drawing is 100 high, so the 100 left over is shared by the pivot: 50 below and 50
    // above.
    o->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    o->getComponent<RectTransform>()->anchoredPosition = {100, 100};
    DrawList centred;
    f.ui->appendDrawCommands(centred, &lib);
    EXPECT_EQ(quads(centred).at(0).rect, (Rect{0, 50, 200, 100}));

    // An unknown sprite draws the plain colour rather than nothing.
    image->sprite = "ui/missing";
    DrawList plain;
    f.ui->appendDrawCommands(plain, &lib);
    EXPECT_EQ(quads(plain).at(0).sprite, nullptr);
}

TEST(UiDraw, ButtonTintsItsImageWhilePressed) {
    UiFixture f;
    Button* b = f.button("B", {0, 0, 100, 100});
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    f.input->setTouch(1, {10, 10}, true);
    // The touch reaches the button only when a frame is run; without it the image would still have
    // its normal tint.
    f.frame();
    DrawList list;
    f.ui->appendDrawCommands(list, nullptr);
    EXPECT_FLOAT_EQ(quads(list).at(0).color.r, 0.5f);
    // The finger is still down and no frame follows, so the tint is chosen while drawing, and
    // being disabled wins over being pressed.
    b->interactable = false;
    DrawList locked;
    f.ui->appendDrawCommands(locked, nullptr);
    EXPECT_EQ(quads(locked).at(0).color, b->disabledColor);
}

TEST(UiDraw, TextAndRawImageCommands) {
    UiFixture f;
    GameObject* label = f.widget("Label", {10, 20, 300, 60});
    label->addComponent<CanvasGroup>()->alpha = 0.5f;
    auto* text = label->addComponent<UiText>();
    text->text = "Score <color=#ffcc00>12</color>";
    text->fontSize = 48;
    text->alignment = TextAnchor::BottomRight;
    text->outlineWidth = 2;
    GameObject* sky = f.widget("Sky", {0, 0, 1920, 1080});
    auto* raw = sky->addComponent<RawImage>();
    raw->uvRect = {0.25f, 0, 2, 1};

    EXPECT_FALSE(text->raycastTarget);
    EXPECT_EQ(f.ui->raycast({20, 30})->gameObject().name(), "Sky");

    DrawList list;
    f.ui->appendDrawCommands(list, nullptr);
    // One command per widget, with the label first because it was created first.
    ASSERT_EQ(list.size(), 2u);
    const auto& entries = list.sorted();
    ASSERT_EQ(entries[0].kind, DrawKind::Text);
    const TextCommand& t = list.text(entries[0]);
    // The colour tags stay in the command's text as written; collecting commands does not parse or
    // strip them.
    EXPECT_EQ(t.text, text->text);
    EXPECT_EQ(t.box, (Rect{10, 20, 300, 60}));
    EXPECT_EQ(t.anchor, TextAnchor::BottomRight);
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);
    // The group's alpha reaches the outline as well as the letters, so both fade together.
    EXPECT_FLOAT_EQ(t.outlineColor.a, 0.5f);
    ASSERT_EQ(entries[1].kind, DrawKind::Quad);
    EXPECT_EQ(list.quad(entries[1]).uvRect, (Rect{0.25f, 0, 2, 1}));
}

}  // namespace
}  // namespace hl::test
