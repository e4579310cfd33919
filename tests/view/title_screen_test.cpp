// A fixed farm postcard (chicken, logo, caption) drawn from its scene file with the real art.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"
#include "support/CaseNames.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

bool whiteish(Rgba8 c) { return c.r > 225 && c.g > 225 && c.b > 225; }

// Pixels inside a screen box that differ between two frames.
int changedPixels(const PixelImage& a, const PixelImage& b, PixelRect box) {
    int n = 0;
    for (int y = std::max(0, box.y); y < std::min(a.height, box.y + box.h); ++y)
        for (int x = std::max(0, box.x); x < std::min(a.width, box.x + box.w); ++x)
            if (a.raw(x, y) != b.raw(x, y)) ++n;
    return n;
}

PixelRect around(Vec2 screen, float halfW, float halfH) {
    return {int(screen.x - halfW), int(screen.y - halfH), int(2 * halfW), int(2 * halfH)};
}

struct TitleSize {
    const char* name;  // also names the picture, title_<name>.png
    PixelSize size;
    int barWidth;              // pillarbox bars each side
    float pixelScale = 0.0f;   // atlas density; 0 picks it from the size
};

class TitleScreen : public ::testing::TestWithParam<TitleSize> {};

TEST_P(TitleScreen, DrawsChickenLogoAndTextInsideTheView) {
    const TitleSize p = GetParam();
    auto offscreen = std::make_unique<OffscreenRenderer>(p.size);
    ASSERT_TRUE(offscreen->valid());
    OffscreenRenderer& out = *offscreen;
    ViewEngine v(std::move(offscreen), 1, postcardAssets());
    v.view->setPixelScale(p.pixelScale);

    const auto logFrom = Log::nextIndex();
    v.engine->scenes().loadNow("FarmPostcard");
    ASSERT_EQ(v.engine->scenes().activeName(), "FarmPostcard");
    v.frame();
    ASSERT_TRUE(out.saveScreenshot(screenshotPath(std::string("title_") + p.name + ".png")));
    // The scene names only sprites, layers and fields that exist.
    EXPECT_TRUE(v.engine->loader().problems().empty());
    for (const auto& line : Log::since(logFrom)) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    EXPECT_EQ(v.view->lastStats().texts, 1);

    PixelImage full;
    ASSERT_TRUE(out.capture(full));
    const ViewTransform view = v.view->view();

    // The chicken: white feathers over its body, gone when it is switched off.
    GameObject* chicken = v.scene().find("Chicken");
    ASSERT_NE(chicken, nullptr);
    const float ppu = view.pixelsPerWorldUnit();
    const PixelRect body = around(view.worldToScreen(chicken->position() + Vec2{0, 0.9f}), 0.6f * ppu, 0.6f * ppu);
    int white = 0;
    for (int y = body.y; y < body.y + body.h; ++y)
        for (int x = body.x; x < body.x + body.w; ++x) white += whiteish(full.at(x, y));
    EXPECT_GT(white, body.w * body.h / 5);

    // The big backdrop quads are whole: green hills right across the view
    // behind the barn's roof line, and the sun's disc.
    int hills = 0, samples = 0;
    for (float x = 10.0f; x < 1920.0f; x += 20.0f, ++samples) {
        const Vec2 at = view.canvasToScreen({x, 400.0f});
        const Rgba8 c = full.at(int(at.x), int(at.y));
        hills += c.g > c.r && c.g > c.b;
    }
    EXPECT_GT(hills, samples / 2) << hills << " of " << samples << " samples green";
    const Vec2 sun = view.canvasToScreen({1507.0f, 856.0f});
    const Rgba8 sunColour = full.at(int(sun.x), int(sun.y));
    EXPECT_TRUE(sunColour.r > 200 && sunColour.g > 200 && sunColour.b < 190)
        << int(sunColour.r) << "," << int(sunColour.g) << "," << int(sunColour.b);

    chicken->setActive(false);
    v.scene().find("Touch To Start")->setActive(false);
    v.frame();
    PixelImage bare;
    ASSERT_TRUE(out.capture(bare));
    EXPECT_GT(changedPixels(full, bare, body), body.w * body.h / 4);

    // The Korean line under the logo.
    const float ppc = view.pixelsPerCanvasUnit();
    const PixelRect caption = around(view.canvasToScreen({960, 560}), 600 * ppc, 50 * ppc);
    EXPECT_GT(changedPixels(full, bare, caption), caption.w * caption.h / 20);

    // The view fills a phone as it fills a 16:9 screen; only past 21:9 are there bars.
    EXPECT_EQ(view.viewport().x, p.barWidth);
    for (int y = 0; y < full.height; y += 7) {
        if (p.barWidth > 0) {
            EXPECT_EQ(full.at(0, y), (Rgba8{0, 0, 0, 255}));
            EXPECT_EQ(full.at(p.barWidth - 1, y), (Rgba8{0, 0, 0, 255}));
            EXPECT_EQ(full.at(full.width - 1, y), (Rgba8{0, 0, 0, 255}));
        }
        EXPECT_NE(full.at(p.barWidth + 1, y), (Rgba8{0, 0, 0, 255})) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleScreen,
                         ::testing::Values(TitleSize{"1920x1080", {1920, 1080}, 0},
                                           TitleSize{"1280x720", {1280, 720}, 0},
                                           // Big background quads on pages drawn at an odd density.
                                           TitleSize{"1280x720_density_2_3", {1280, 720}, 0, 2.0f / 3.0f},
                                           TitleSize{"2340x1080", {2340, 1080}, 0},
                                           TitleSize{"1280x360", {1280, 360}, 220}),
                         NameOf{});

}  // namespace
}  // namespace hl::test
