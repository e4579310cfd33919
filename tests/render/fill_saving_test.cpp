#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCoverage.h"
#include "platform/render/TexturePage.h"

namespace hl {
namespace {

constexpr std::uint32_t kClear = 0x00000000u, kSolid = 0xFF336699u, kHalf = 0x80336699u;

// A 40x20 page whose sprite region is x 10..29, y 0..19: `paint` fills the texels
// of the given box (page texels, top-left origin) and everything else is clear.
PixelImage pageWith(int x0, int y0, int x1, int y1, std::uint32_t paint, std::uint32_t rest = kClear) {
    PixelImage img(40, 20, rest);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) img.raw(x, y) = paint;
    return img;
}

TEST(SpriteCoverage, ReadsThePaintedBoxWithTheFilterReachAndWhetherItIsOpaque) {
    const Rect region{10, 0, 20, 20};
    struct Case {
        const char* name;
        PixelImage page;
        Rect painted;  // sprite space, y up
        bool opaque;
    };
    const Case cases[] = {
        {"opaque all over", pageWith(10, 0, 30, 20, kSolid), {0, 0, 1, 1}, true},
        {"half alpha all over", pageWith(10, 0, 30, 20, kHalf), {0, 0, 1, 1}, false},
        // Paint in texels x 20..23 and y 4..7 of the page: widened by two texels each way,
        // the box is sprite x 8..16 of 20 and page rows 2..10, i.e. y up 10..18 of 20.
        {"a dab in the middle", pageWith(20, 4, 24, 8, kSolid), {0.4f, 0.5f, 0.4f, 0.4f}, false},
        // Paint in the page's columns outside the region does not count.
        {"paint only beside the region", pageWith(0, 0, 10, 20, kSolid), {0, 0, 0, 0}, false},
        {"nothing painted", pageWith(0, 0, 0, 0, kSolid), {0, 0, 0, 0}, false},
        // The reach is held to the sprite's own edge.
        {"paint at the corner", pageWith(10, 0, 12, 2, kSolid), {0, 0.8f, 0.2f, 0.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteCoverage cov = SpriteCoverage::measure(c.page, region);
        EXPECT_NEAR(cov.painted.x, c.painted.x, 1e-6f);
        EXPECT_NEAR(cov.painted.y, c.painted.y, 1e-6f);
        EXPECT_NEAR(cov.painted.w, c.painted.w, 1e-6f);
        EXPECT_NEAR(cov.painted.h, c.painted.h, 1e-6f);
        EXPECT_EQ(cov.opaque, c.opaque);
    }
    EXPECT_TRUE(SpriteCoverage{}.whole());
    EXPECT_FALSE(SpriteCoverage{}.opaque);  // until pixels were read, nothing is taken as opaque
}

// Triangle area in output pixels of one plan item.
float itemArea(const PlanPass& pass, const PlanItem& it) {
    float a = 0;
    for (std::size_t i = it.firstIndex; i + 2 < it.firstIndex + it.indexCount; i += 3) {
        const MeshVertex& p = pass.mesh.vertices[it.firstVertex + pass.mesh.indices[i]];
        const MeshVertex& q = pass.mesh.vertices[it.firstVertex + pass.mesh.indices[i + 1]];
        const MeshVertex& r = pass.mesh.vertices[it.firstVertex + pass.mesh.indices[i + 2]];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

struct FillScene {
    TexturePage page;
    Sprite wholeOpaque, leftHalf, clearSprite;

    FillScene() {
        page.id = TexturePage::nextId();
        page.image = PixelImage(64, 16, kSolid);
        auto make = [&](Sprite& s, float x) {
            s.page = &page;
            s.region = {x, 0, 16, 16};
            s.pixelSize = {16, 16};
            s.size = {1, 1};
            s.pivot = {0, 0};
        };
        make(wholeOpaque, 0);
        make(leftHalf, 16);
        make(clearSprite, 32);
        for (int y = 0; y < 16; ++y)
            for (int x = 24; x < 48; ++x) page.image.raw(x, y) = kClear;  // right half of leftHalf, all of clearSprite
        for (Sprite* s : {&wholeOpaque, &leftHalf, &clearSprite}) s->coverage = SpriteCoverage::measure(page.image, s->region);
    }

    static SpriteCommand at(const Sprite& s, float x, Vec2 uvScale = {1, 1}) {
        SpriteCommand c;
        c.sprite = &s;
        c.position = {x, 0};
        c.uvScale = uvScale;
        c.scale = uvScale;  // a tiled sprite is stretched over as many repeats
        return c;
    }

    FramePlan build(const DrawList& list, bool saveFill) const {
        OrthoCamera cam;  // 10 world units over 1080 pixels: a sprite is 108 pixels square
        FramePlan plan;
        FrameBuilder::build(list, ViewTransform({1920, 1080}, cam), {}, plan, -1, saveFill);
        return plan;
    }
};

TEST(FrameBuilder, SavingFillCutsSpritesToTheirPaintAndDrawsOpaqueOnesUnblended) {
    FillScene scene;
    DrawList list;
    list.addSprite(FillScene::at(scene.leftHalf, -4));
    list.addSprite(FillScene::at(scene.wholeOpaque, -2));
    list.addSprite(FillScene::at(scene.clearSprite, 0));
    list.addSprite(FillScene::at(scene.leftHalf, 2, {3, 1}));  // three repeats side by side
    const float full = 108.0f * 108.0f;

    // Off (the software rasteriser): one batch for the page, every quad whole.
    const FramePlan off = scene.build(list, false);
    ASSERT_EQ(off.world.items.size(), 1u);
    EXPECT_FALSE(off.world.items[0].opaque);
    EXPECT_NEAR(itemArea(off.world, off.world.items[0]), full * 6, 1.0f);

    // On: the half-painted sprite keeps its left half and the filter's reach (10 of 16
    // texels), the clear one draws nothing, each repeat is cut alike, and the opaque
    // sprite sits in a batch of its own between the blended ones, in draw order.
    const FramePlan on = scene.build(list, true);
    ASSERT_EQ(on.world.items.size(), 3u);
    const float kept = full * 10.0f / 16.0f;
    EXPECT_FALSE(on.world.items[0].opaque);
    EXPECT_NEAR(itemArea(on.world, on.world.items[0]), kept, 1.0f);
    EXPECT_TRUE(on.world.items[1].opaque);
    EXPECT_NEAR(itemArea(on.world, on.world.items[1]), full, 1.0f);
    EXPECT_FALSE(on.world.items[2].opaque);
    EXPECT_NEAR(itemArea(on.world, on.world.items[2]), kept * 3, 3.0f);
    EXPECT_EQ(on.stats.visible, off.stats.visible);  // cut, not culled: the counts stay those of the list

    // What is kept shows the same texels at the same places: the texture coordinate
    // still runs from the sprite's left edge, over the same screen span.
    const PlanItem& cut = on.world.items[0];
    float maxU = 0;
    for (std::size_t i = 0; i < cut.vertexCount; ++i) maxU = std::max(maxU, on.world.mesh.vertices[cut.firstVertex + i].u);
    EXPECT_NEAR(maxU, (16.0f + 10.0f) / 64.0f, 1e-5f);

    // A see-through tint is never drawn unblended.
    DrawList faded;
    SpriteCommand c = FillScene::at(scene.wholeOpaque, 0);
    c.color.a = 0.5f;
    faded.addSprite(c);
    EXPECT_FALSE(scene.build(faded, true).world.items.at(0).opaque);
}

}  // namespace
}  // namespace hl
