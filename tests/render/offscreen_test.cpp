/*
 * Draws small scenes through several renderers and checks chosen pixels, frame statistics or whole
 * pictures. The fixture loads an atlas, sets the camera and sky, and can fill a DrawList with four
 * items. Its tests pass a list and the FrameSettings to render(), read the result back with
 * capture(), and use the renderer's view() to turn world or canvas points into pixels to sample.
 * The other tests step the glitch generator without a renderer, judge the null renderer by its
 * counts, and check one pixel of a real window. Saved screenshots are not compared with anything.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/WindowRenderer.h"

namespace hl {
namespace {

const std::string kData = std::string(HENLOOP_SOURCE_DIR) + "/tests/render/data/";
constexpr Color kSky{0.1f, 0.1f, 0.3f, 1.0f};
// kSky as it reads back in bytes: 0.1 * 255 = 25.5 becomes 26 and 0.3 * 255 = 76.5 becomes 77.
// Change the two together.
constexpr Rgba8 kSky8{26, 26, 77, 255};

// Creating a folder that already exists does nothing, so a test can save its picture whichever
// test ran first.
std::string screenshotPath(const std::string& name) {
    const auto dir = std::filesystem::path(HENLOOP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Each colour channel may be off by tol, which absorbs rounding. Alpha is not compared, so a match
// says nothing about opacity.
bool near(Rgba8 a, Rgba8 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// The cast drops the fraction: a point at x = 530.7 reads column 530, the pixel that contains it.
Rgba8 at(const PixelImage& img, Vec2 p) { return img.at(int(p.x), int(p.y)); }

class OffscreenScene : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so tests can use body without
    // checking it for null. The orthographic size of 5 makes the view 10 world units high.
    void SetUp() override {
        ASSERT_TRUE(sprites.load(kData + "chicken_brown.json"));
        body = sprites.find("chicken_brown/body");
        ASSERT_NE(body, nullptr);
        settings.camera.orthographicSize = 5.0f;
        settings.clearColor = kSky;
    }

    // A red block, a rolled chicken, a UI cooldown ring and a Korean caption.
    void buildScene(DrawList& list) {
        const int bg = layers.index("Background"), def = layers.index("Default"), ui = layers.index("UI");
        RectCommand block;
        block.space = DrawSpace::World;
        // Spans x from -8 to -5 and y from -4 to -1, so its centre, sampled later, is (-6.5,
        // -2.5).
        block.rect = {-8, -4, 3, 3};
        block.color = {1, 0, 0, 1};
        block.layer = bg;
        list.addRect(block);

        SpriteCommand chicken;
        chicken.sprite = body;
        chicken.position = {2, -1};
        chicken.rotation = 45.0f;
        chicken.scale = {1.5f, 1.5f};
        chicken.layer = def;
        list.addSprite(chicken);

        QuadCommand ring;
        // In canvas units with y up, the centre is (1700, 200). A quarter fill, clockwise from the
        // top, therefore covers x 1700 to 1800 and y 200 to 300.
        ring.rect = {1600, 100, 200, 200};
        ring.color = {0, 1, 0, 1};
        ring.fillAmount = 0.25f;
        ring.layer = ui;
        list.addQuad(ring);

        TextCommand caption;
        caption.text = "안녕, <color=#ffd700>닭</color>들아!";
        // Takes the top 200 of the canvas's 1080 units. The pixel scan below relies on this
        // height.
        caption.box = {0, 880, 1920, 200};
        caption.fontSize = 96;
        caption.anchor = TextAnchor::Center;
        caption.outlineWidth = 4;
        caption.layer = ui;
        list.addText(caption);
    }

    SortingLayers layers{{"Background", "Default", "Foreground", "UI"}};
    SpriteLibrary sprites;
    const Sprite* body = nullptr;
    FrameSettings settings;
};

TEST_F(OffscreenScene, DrawsQuadRotatedSpriteAndKoreanText) {
    OffscreenRenderer r({960, 540});
    ASSERT_TRUE(r.valid());
    DrawList list;
    buildScene(list);
    const FrameStats stats = r.render(list, settings);
    // The block, chicken, ring and caption each count once; the caption is also the one text.
    EXPECT_EQ(stats.visible, 4);
    EXPECT_EQ(stats.texts, 1);
    PixelImage img;
    ASSERT_TRUE(r.capture(img));
    ASSERT_EQ(img.width, 960);
    EXPECT_TRUE(r.saveScreenshot(screenshotPath("render_scene.png")));

    const ViewTransform v = r.view(settings.camera);
    EXPECT_TRUE(near(at(img, v.worldToScreen({-6.5f, -2.5f})), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, v.worldToScreen({-9.0f, -2.5f})), kSky8));
    // The chicken's centre (pivot at its feet, 2 units tall, scaled 1.5, rolled 45 degrees).
    const Vec2 centre = Vec2{2, -1} + Vec2{-0.7071f, 0.7071f} * 1.5f;
    // The feet are at (2, -1) and the centre lies 1 unit above them before scaling. Scaled by 1.5
    // and turned 45 degrees counter-clockwise, it ends up near (0.94, 0.06).
    EXPECT_TRUE(near(at(img, v.worldToScreen(centre)), {0xA0, 0x52, 0x2D, 255}));
    // A corner of the unrolled bounding box is empty once it is rolled.
    EXPECT_TRUE(near(at(img, v.worldToScreen({2 + 1.4f, -1 + 2.9f})), kSky8));
    // The quarter ring fills the top-right quarter only.
    EXPECT_TRUE(near(at(img, v.canvasToScreen({1750, 250})), {0, 255, 0, 255}));
    // The top-left and bottom-right quarters of the ring's square must still show sky, which
    // catches a fill that starts at the wrong side or runs the wrong way.
    EXPECT_TRUE(near(at(img, v.canvasToScreen({1650, 250})), kSky8));
    EXPECT_TRUE(near(at(img, v.canvasToScreen({1750, 150})), kSky8));

    // The caption: light and gold letters inside its box, none outside.
    int light = 0, gold = 0, outside = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba8 p = img.at(x, y);
            // At 960x540 a canvas unit is half a pixel, so the box's 200 units are the top 100
            // rows.
            const bool inBox = y < 100;
            if (p.r > 230 && p.g > 230 && p.b > 230) (inBox ? light : outside)++;
            // The tag's colour ffd700 is (255, 215, 0). The narrow range leaves out white letters
            // and edge pixels blended far from gold.
            if (inBox && p.r > 230 && p.g > 190 && p.g < 230 && p.b < 40) ++gold;
        }
    EXPECT_GT(light, 200);
    EXPECT_GT(gold, 50);
    EXPECT_EQ(outside, 0);
}

// 21:9 at 360 pixels high is 840 wide, which leaves (1280 - 840) / 2 = 220 pixels for each bar.
TEST_F(OffscreenScene, LetterboxBarsAndPlaceholderMagenta) {
    OffscreenRenderer r({1280, 360});  // 32:9: past the widest view, so drawn at 21:9 between bars
    settings.barColor = Color::black();
    AtlasLoadOptions opt;
    // Loading the broken atlas still succeeds and find() still returns a sprite; the fault shows
    // only as magenta in the picture.
    ASSERT_TRUE(sprites.load(kData + "broken_atlas.json", opt));
    DrawList list;
    SpriteCommand s;
    s.sprite = sprites.find("broken/bad");
    ASSERT_NE(s.sprite, nullptr);
    list.addSprite(s);
    r.render(list, settings);
    PixelImage img;
    ASSERT_TRUE(r.capture(img));
    EXPECT_TRUE(r.saveScreenshot(screenshotPath("render_placeholder.png")));
    const ViewTransform v = r.view(settings.camera);
    EXPECT_EQ(v.viewport(), (PixelRect{220, 0, 840, 360}));
    EXPECT_TRUE(near(img.at(10, 180), {0, 0, 0, 255}));
    // Column 219 is the last of the left bar, and 220 + 840 = 1060 is the first of the right one,
    // so an error of one pixel at either edge shows.
    EXPECT_TRUE(near(img.at(219, 180), {0, 0, 0, 255}));
    EXPECT_TRUE(near(img.at(1060, 180), {0, 0, 0, 255}));
    EXPECT_TRUE(near(img.at(1275, 180), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, v.worldToScreen({0.1f, 0.1f})), {255, 0, 255, 255}));
}

TEST_F(OffscreenScene, ZeroGlitchChangesNothingAndAStrongOneDoes) {
    OffscreenRenderer r({640, 360});
    DrawList list;
    buildScene(list);
    PixelImage plain, zero, strong;
    r.render(list, settings);
    ASSERT_TRUE(r.capture(plain));

    GlitchEffect glitch(42);
    // settings keeps only a pointer to the frame, so glitch has to outlive the render calls that
    // use it.
    settings.glitch = &glitch.step();
    EXPECT_EQ(r.render(list, settings).screenPasses, 0);  // no full-screen copies for a quiet glitch
    ASSERT_TRUE(r.capture(zero));
    // Compares the whole pixel buffer exactly, without the tolerance of near().
    EXPECT_EQ(plain.argb, zero.argb);

    glitch.setIntensity(1.0f);
    glitch.setFlipIntensity(1.0f);
    glitch.setColorIntensity(1.0f);
    // Steps again after the setters so that the rendered frame is made with the new intensities.
    settings.glitch = &glitch.step();
    ASSERT_TRUE(glitch.current().active());
    EXPECT_GT(r.render(list, settings).screenPasses, 0);
    ASSERT_TRUE(r.capture(strong));
    EXPECT_TRUE(r.saveScreenshot(screenshotPath("render_glitch.png")));
    EXPECT_NE(plain.argb, strong.argb);
    // The UI is drawn over the glitched world, untouched: the ring's inside stays green.
    const ViewTransform v = r.view(settings.camera);
    EXPECT_TRUE(near(at(strong, v.canvasToScreen({1750, 250})), {0, 255, 0, 255}));
}

TEST(GlitchEffect, SameSeedSameGlitchesAndZeroIsQuiet) {
    GlitchEffect a(7), b(7), quiet(7);
    for (GlitchEffect* g : {&a, &b}) {
        g->setIntensity(0.194f);
        g->setFlipIntensity(0.194f);
        g->setColorIntensity(0.1f);
    }
    bool anyActive = false;
    for (int frame = 0; frame < 200; ++frame) {
        const GlitchFrame fa = a.step(), fb = b.step();
        // Has to be fatal: the loop below indexes both lists by the length of the first.
        ASSERT_EQ(fa.bands.size(), fb.bands.size());
        for (std::size_t i = 0; i < fa.bands.size(); ++i) {
            EXPECT_EQ(fa.bands[i].top, fb.bands[i].top);
            EXPECT_EQ(fa.bands[i].shift, fb.bands[i].shift);
            EXPECT_EQ(fa.bands[i].flip, fb.bands[i].flip);
            EXPECT_GE(fa.bands[i].top, 0.0f);
            // A band starts at 0 or later but may run past 1, the sum being held to 1.2.
            EXPECT_LE(fa.bands[i].top + fa.bands[i].height, 1.2f);
        }
        EXPECT_EQ(fa.channelShift, fb.channelShift);
        // A single frame may happen to be quiet at these intensities, so one active frame in 200
        // is enough.
        anyActive = anyActive || fa.active();
        EXPECT_FALSE(quiet.step().active());
    }
    EXPECT_TRUE(anyActive);
    a.setIntensity(7.0f);
    // Intensity is clamped: 7 is stored as 1.
    EXPECT_EQ(a.intensity(), 1.0f);
}

TEST(NullRenderer, LaysOutAndCullsWithoutPixels) {
    SpriteLibrary lib;
    AtlasLoadOptions headless;
    // Loads the atlas without drawing its pixels, which a renderer that only lays out and culls
    // does not need.
    headless.rasterize = false;
    ASSERT_TRUE(lib.load(kData + "chicken_brown.json", headless));
    NullRenderer r({1920, 1080});
    EXPECT_FALSE(r.drawsPixels());
    DrawList list;
    SpriteCommand s;
    s.sprite = lib.find("chicken_brown/body");
    for (float x : {0.0f, 8.0f, 9.5f, 30.0f, -30.0f}) {  // view is +-8.9 units wide at size 5
        s.position = {x, 0};
        list.addSprite(s);
    }
    FrameSettings fs;
    const FrameStats st = r.render(list, fs);
    EXPECT_EQ(st.submitted, 5);
    // Half the view is 5 * 16 / 9 = 8.89 units. The sprite at 9.5 reaches from 8.5 to 10.5 and
    // still shows, while those at 30 and -30 are far outside.
    EXPECT_EQ(st.visible, 3);  // 9.5 still overlaps: the sprite is 2 units wide
    EXPECT_EQ(st.culled, 2);
    EXPECT_EQ(st.batches, 1);  // same (absent) texture: one batch
    // Three visible sprites with four corners each; culled ones add no vertices.
    EXPECT_EQ(r.lastPlan().world.mesh.vertices.size(), 12u);
}

TEST(WindowRenderer, OpensAndDrawsUnderTheDummyDriver) {
    // create() gives null where no window can be opened, and the test is then skipped rather than
    // failed.
    auto w = WindowRenderer::create({320, 180});
    if (!w) GTEST_SKIP() << "no video driver";
    EXPECT_EQ(w->outputSize(), (PixelSize{320, 180}));
    DrawList list;
    RectCommand rc;
    rc.rect = {0, 0, 1920, 1080};
    rc.color = {0, 0, 1, 1};
    list.addRect(rc);
    w->render(list, FrameSettings{});
    PixelImage img;
    // Read back before present(), because SDL does not promise what the back buffer holds after
    // presenting.
    ASSERT_TRUE(w->capture(img));
    EXPECT_TRUE(near(img.at(160, 90), {0, 0, 255, 255}));
    w->present();
}

// Headless runs keep a frame and rasterise it only when it is captured: the
// picture must be the one an eager renderer draws, and a later frame replaces
// the kept one rather than being drawn over it.
TEST_F(OffscreenScene, OnDemandFramesMatchEagerOnes) {
    OffscreenRenderer eager({480, 270});
    OffscreenRenderer onDemand({480, 270});
    onDemand.setDrawOnDemand(true);
    DrawList empty;
    DrawList list;
    buildScene(list);
    eager.render(list, settings);
    // Only the latest frame may reach capture(), so this empty one must leave no trace in the
    // picture.
    onDemand.render(empty, settings);  // never captured: replaced by the next frame
    onDemand.render(list, settings);
    PixelImage a, b;
    ASSERT_TRUE(eager.capture(a));
    ASSERT_TRUE(onDemand.capture(b));
    // The sizes must agree first, since the loop reads both pictures with the bounds of a.
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgba8 p = a.at(x, y), q = b.at(x, y);
            // Adds one per differing pixel, however many channels differ. Alpha counts here,
            // unlike in near().
            differing += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace hl
