/*
 * Checks the order in which draw commands come out of the list and how layer names become the
 * numbers that order sorts by. Commands of different kinds go in through their own add calls,
 * sorted() gives one sequence of entries, and each entry is handed back to the list to reach its
 * data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"

namespace hl {
namespace {

TEST(DrawList, SortsByLayerThenOrderThenSubmission) {
    SortingLayers layers({"Background", "Default", "Foreground", "UI"});
    const int bg = layers.index("Background"), def = layers.index("Default"), fg = layers.index("Foreground"),
              ui = layers.index("UI");
    DrawList list;
    // (layer, order) submitted out of order; the tag in `rect.x` says who it is.
    struct Item { int layer, order; float tag; };
    // Background gives 3 and 6, both at order 10 and so in submission order. Default gives 4 at
    // order -1, then 2 and 5. Foreground gives 1 and 7, and UI comes last with 0 although it was
    // submitted first.
    const Item items[] = {{ui, 0, 0}, {fg, 5, 1}, {def, 0, 2}, {bg, 10, 3}, {def, -1, 4}, {def, 0, 5}, {bg, 10, 6}, {fg, 5, 7}};
    for (const Item& it : items) {
        RectCommand r;
        r.layer = it.layer;
        r.order = it.order;
        r.rect.x = it.tag;
        list.addRect(r);
    }
    std::vector<float> got;
    for (const DrawEntry& e : list.sorted()) got.push_back(list.rect(e).rect.x);
    EXPECT_EQ(got, (std::vector<float>{3, 6, 4, 2, 5, 1, 7, 0}));
}

TEST(DrawList, KindsShareOneOrderAndKeepTheirData) {
    DrawList list;
    SpriteCommand s;
    // Submitted first but on the higher layer, the sprite must come out last, after the text and
    // the line on layer 0.
    s.layer = 1;
    list.addSprite(s);
    TextCommand t;
    t.text = "안녕";
    t.layer = 0;
    list.addText(t);
    const Vec2 pts[] = {{0, 0}, {1, 1}, {2, 0}};
    LineCommand l;
    l.layer = 0;
    l.order = 1;
    list.addLine(l, pts);
    const auto& order = list.sorted();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].kind, DrawKind::Text);
    EXPECT_EQ(list.text(order[0]).text, "안녕");
    EXPECT_EQ(order[1].kind, DrawKind::Line);
    EXPECT_EQ(list.linePoints(order[1]).size(), 3u);
    EXPECT_EQ(order[2].kind, DrawKind::Sprite);
    list.clear();
    EXPECT_TRUE(list.sorted().empty());
}

TEST(SortingLayers, UnknownNameFallsBackToDefaultWithOneWarning) {
    SortingLayers layers({"Background", "Default", "UI"});
    const auto since = Log::nextIndex();
    // The misspelt name gets index 1, the position of Default in the list above. Asking again
    // gives the same index without a second warning.
    EXPECT_EQ(layers.index("Backgroud"), 1);
    EXPECT_EQ(layers.index("Backgroud"), 1);
    const auto lines = Log::since(since);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Backgroud"), std::string::npos);
    EXPECT_EQ(layers.index("UI"), 2);
}

}  // namespace
}  // namespace hl
