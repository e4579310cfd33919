/*
 * Checks what particles, lines, trails and sprites become once a frame is drawn, and how effect
 * settings are read from JSON. Each test builds its own FxEngine and sets component fields; the
 * drawing tests then run a frame before reading the view or draw list, which describe the last
 * frame drawn. One test reads pixels back from an offscreen renderer, two read sorted draw
 * commands under the headless one, and the last compares loaded fields with a prefab's text.
 */
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {
namespace {

using test::FxEngine;

// Cuts the position down to whole pixels, so 12.9 reads column 12. Nothing here checks bounds, so
// the point has to lie inside the image.
Rgba8 pixelAt(const PixelImage& img, Vec2 screen) { return img.at(int(screen.x), int(screen.y)); }

// A red particle square, a green line and a blue trail, each on its own
// part of the screen, over a black background.
TEST(FxDrawing, ParticlesLinesAndTrailsReachTheScreen) {
    auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{320, 180});
    // Taken before the move: the fixture owns the renderer from the next line on, and this
    // reference holds for as long as fx lives.
    OffscreenRenderer& out = *offscreen;
    FxEngine fx(std::move(offscreen));
    fx.object("Main Camera")->addComponent<Camera>()->backgroundColor = Color::black();

    auto* ps = fx.object("Puff", {-4, 2})->addComponent<ParticleSystem>();
    ps->emissionRate = 0.0f;
    // One particle at time zero and no steady rate; with zero speed it stays on the emitter, where
    // the red pixel is read.
    ps->bursts = {{0.0f, 1}};
    ps->startSpeed = 0.0f;
    ps->startSize = 1.5f;
    ps->startColor = {1, 0, 0, 1};

    auto* line = fx.object("Beam")->addComponent<LineRenderer>();
    // World points ignore where the Beam object stands, so the green sample at x 3 is the middle
    // of a line from x 1 to 5.
    line->useWorldSpace = true;
    line->points = {{1, -2}, {5, -2}};
    line->startWidth = line->endWidth = 0.6f;
    line->color = {0, 1, 0, 1};

    GameObject* hen = fx.object("Hen", {-5, -3});
    auto* trail = hen->addComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 0.6f;
    trail->startColor = trail->endColor = {0, 0, 1, 1};
    // The move comes before the frame so the trail sees each new place. Eight steps of 0.5 take
    // the hen from x -5 to -1, passing the blue sample at x -2 on the sixth.
    for (int i = 0; i < 8; ++i) {
        hen->setPosition(hen->position() + Vec2{0.5f, 0});
        fx.frame();
    }

    PixelImage img;
    ASSERT_TRUE(out.capture(img));
    const ViewTransform view = fx.view->view();
    const Rgba8 red = pixelAt(img, view.worldToScreen({-4, 2}));
    const Rgba8 green = pixelAt(img, view.worldToScreen({3, -2}));
    const Rgba8 blue = pixelAt(img, view.worldToScreen({-2, -3}));
    const Rgba8 empty = pixelAt(img, view.worldToScreen({3, 3}));
    EXPECT_TRUE(red.r > 200 && red.g < 40 && red.b < 40);
    EXPECT_TRUE(green.g > 200 && green.r < 40 && green.b < 40);
    EXPECT_TRUE(blue.b > 200 && blue.r < 40 && blue.g < 40);
    EXPECT_TRUE(empty.r < 40 && empty.g < 40 && empty.b < 40);
    // Nothing checks the saved picture. EXPECT does not end a test, so it is written even when a
    // colour check above fails.
    const auto shots = std::filesystem::path(HENLOOP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    out.saveScreenshot((shots / "fx_frame.png").string());
}

// Headless, with the game's atlases (sizes only): what the commands carry.
TEST(FxDrawing, SheetFramesPickTheTextureWindowAndSortWithSprites) {
    FxEngine fx(nullptr, 1, true);
    auto* ps = fx.object("Debris")->addComponent<ParticleSystem>();
    ps->emissionRate = 0.0f;
    ps->startSpeed = 0.0f;
    ps->setTexture("farm/crate");
    ps->setSheetRows(4);
    ps->sortingLayer = "Effect";
    ps->orderInLayer = 3;
    ps->emit(12);
    auto* sprite = fx.object("Crate")->addComponent<SpriteRenderer>();
    sprite->setSprite("farm/crate");
    sprite->sortingLayer = "Foreground";
    fx.frame();

    const DrawList& list = fx.view->lastDrawList();
    const int effect = fx.view->sortingLayers().index("Effect");
    std::size_t quads = 0;
    bool spriteLast = false;
    // Entries come in draw order and the flag is overwritten on each pass, so it ends up telling
    // whether the last thing drawn was a sprite.
    for (const DrawEntry& e : list.sorted()) {
        spriteLast = e.kind == DrawKind::Sprite;
        if (e.kind != DrawKind::Quad) continue;
        ++quads;
        const QuadCommand& q = list.quad(e);
        ASSERT_NE(q.sprite, nullptr);
        EXPECT_EQ(q.sprite->name, "farm/crate");
        EXPECT_EQ(q.layer, effect);
        EXPECT_EQ(q.order, 3);
        EXPECT_EQ(q.space, DrawSpace::World);
        // One row of four, the whole width; row 0 is the top quarter.
        EXPECT_FLOAT_EQ(q.uvRect.w, 1.0f);
        EXPECT_FLOAT_EQ(q.uvRect.h, 0.25f);
        EXPECT_FLOAT_EQ(q.uvRect.x, 0.0f);
        // The window's y counts from the bottom: 0.75 is the top row, 3 - 3 = 0, and 0 is the
        // bottom row, 3. A fraction would mean a window straddling two rows.
        const float rowFromTop = 3.0f - q.uvRect.y * 4.0f;
        EXPECT_NEAR(rowFromTop, std::round(rowFromTop), 1e-5f);
        // A quarter-height piece keeps the sprite's proportions.
        const Sprite& s = *q.sprite;
        EXPECT_NEAR(q.rect.h / q.rect.w, (s.size.y / 4.0f) / s.size.x, 1e-4f);
    }
    EXPECT_EQ(quads, 12u);
    EXPECT_TRUE(spriteLast) << "the foreground crate draws over the effect layer";
}

TEST(SpriteMaterial, ColourMultipliesAndOffsetScrollsTheRepeat) {
    FxEngine fx(nullptr, 1, true);
    auto* sky = fx.object("Sky")->addComponent<SpriteRenderer>();
    sky->setSprite("farm/bg_clouds");
    sky->color = {1.0f, 0.5f, 1.0f, 1.0f};
    sky->materialColor = {0.5f, 1.0f, 1.0f, 0.5f};
    sky->materialTiling = {3, 1};
    // Two frames with offsets 0.25 and 0.5, so a command kept over from the first frame would fail
    // on the second.
    for (int i = 1; i <= 2; ++i) {
        sky->materialOffset = {0.25f * float(i), 0};  // a scrolling background moves it each frame
        fx.frame();
        const DrawList& list = fx.view->lastDrawList();
        ASSERT_EQ(list.size(), 1u);
        const SpriteCommand& c = list.sprite(list.sorted()[0]);
        // Channel by channel: 1 x 0.5, 0.5 x 1, 1 x 1, and alpha 1 x 0.5.
        EXPECT_EQ(c.color, (Color{0.5f, 0.5f, 1.0f, 0.5f}));
        EXPECT_EQ(c.uvOffset, (Vec2{0.25f * float(i), 0}));
        EXPECT_EQ(c.uvScale, (Vec2{3, 1}));
    }
}

TEST(FxData, ScenesSetEveryEffectFromJsonAndBadFieldsAreNamed) {
    FxEngine fx;
    fx.write("prefabs/Dash.json", R"({"name": "Dash", "components": [
        {"type": "TrailRenderer", "time": 0.3, "startColor": "#ffffffcc", "textureMode": "tile", "emitting": false},
        {"type": "LineRenderer", "points": [[0, 0], [2, 1]], "useWorldSpace": true, "textureMode": "stretch"},
        {"type": "ParticleSystem", "startSpeed": [1, 3], "bursts": [{"time": 0.5, "count": 2}],
         "simulationSpace": "sideways", "startSize": "big"}]})");
    GameObject* dash = fx.engine->instantiate("Dash", {0, 0});
    ASSERT_NE(dash, nullptr);
    auto* trail = dash->getComponent<TrailRenderer>();
    auto* line = dash->getComponent<LineRenderer>();
    auto* ps = dash->getComponent<ParticleSystem>();
    ASSERT_TRUE(trail && line && ps);
    EXPECT_FLOAT_EQ(trail->time, 0.3f);
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(trail->textureMode, LineTextureMode::Tile);
    // Hex cc is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(trail->startColor.a, 0.8f, 1e-6f);
    EXPECT_EQ(line->points.size(), 2u);
    EXPECT_EQ(ps->startSpeed, (FloatRange{1.0f, 3.0f}));
    EXPECT_EQ(ps->bursts.at(0), (ParticleBurst{0.5f, 2}));
    // The broken fields keep their defaults and the loader names them.
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::Local);
    EXPECT_EQ(ps->startSize, FloatRange(1.0f));
    std::size_t named = 0;
    // Adds one for each problem whose path holds either broken field, so a field reported twice
    // would fail the count as surely as one left out.
    for (const LoadProblem& p : fx.engine->loader().problems())
        named += p.path.find("simulationSpace") != std::string::npos || p.path.find("startSize") != std::string::npos;
    EXPECT_EQ(named, 2u);
}

}  // namespace
}  // namespace hl
