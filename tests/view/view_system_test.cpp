// What the render system hands the renderer: order, transforms, draw modes,
// text placement, camera choice, the glitch and the headless path.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/view/Camera.h"
#include "platform/view/ScreenGlitch.h"
#include "platform/view/Shape.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"
#include "support/CaseNames.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// Atlas name, slash, frame name. Shared by the order, transform and headless tests, so all three
// depend on this frame staying in the atlas.
constexpr const char* kChicken = "chicken_white/idle_0";

// The component is returned so that a test can set the remaining fields, such as drawMode or
// flipX, before it runs the first frame.
SpriteRenderer* addSprite(GameObject* o, const std::string& sprite, Color tint = Color::white(),
                          const std::string& layer = "Default", int order = 0) {
    auto* r = o->addComponent<SpriteRenderer>();
    r->setSprite(sprite);
    r->color = tint;
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

// Keeps the sorted order, back to front, so tests can index the result. The pointers lead into the
// list, so fetch them again after each frame instead of keeping them.
std::vector<const SpriteCommand*> sprites(const DrawList& list) {
    std::vector<const SpriteCommand*> out;
    for (const auto& e : list.sorted())
        if (e.kind == DrawKind::Sprite) out.push_back(&list.sprite(e));
    return out;
}

// One row of the table: sorting keys for both sprites and the colour expected to cover the other.
struct OrderCase {
    const char* name;
    const char* redLayer;
    int redOrder;
    const char* blueLayer;
    int blueOrder;
    bool redOnTop;
};

class SortingOrder : public ::testing::TestWithParam<OrderCase> {};

// Red and blue chickens on the same spot; the screen shows which one is in front.
TEST_P(SortingOrder, DecidesWhichSpriteIsInFront) {
    const OrderCase c = GetParam();
    auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{320, 180});
    // Taken before the move: the engine then owns the renderer, but the object stays at its
    // address, so this reference holds as long as v lives.
    OffscreenRenderer& out = *offscreen;
    ViewEngine v(std::move(offscreen));
    v.object("Main Camera")->addComponent<Camera>();
    // Red is created before Blue in each case, and the equal-keys case relies on that.
    addSprite(v.object("Red"), kChicken, {1, 0, 0, 1}, c.redLayer, c.redOrder);
    addSprite(v.object("Blue"), kChicken, {0, 0, 1, 1}, c.blueLayer, c.blueOrder);
    v.frame();
    PixelImage img;
    ASSERT_TRUE(out.capture(img));
    // Over the sprite's box the one in front covers the other entirely.
    const ViewTransform view = v.view->view();
    // The sprite is one unit square and stands on its object's position, so its box runs from x
    // -0.5 to 0.5 and y 0 to 1. World y points up and screen rows run down, so y = 1 gives the top
    // row.
    const Vec2 tl = view.worldToScreen({-0.5f, 1.0f}), br = view.worldToScreen({0.5f, 0.0f});
    int red = 0, blue = 0;
    for (int y = int(tl.y); y < int(br.y); ++y)
        for (int x = int(tl.x); x < int(br.x); ++x) {
            const Rgba8 px = img.at(x, y);
            // Each comparison adds 0 or 1. A pixel must be strong in one channel and weak in the
            // other, so outlines and blended edges count for neither colour.
            red += px.r > 150 && px.b < 60;
            blue += px.b > 150 && px.r < 60;
        }
    // The minimum of 30 pixels keeps an empty picture from passing, and the zero for the other
    // colour catches even a partial overlap in the wrong order.
    if (c.redOnTop) EXPECT_TRUE(red > 30 && blue == 0) << red << " red, " << blue << " blue";
    else EXPECT_TRUE(blue > 30 && red == 0) << red << " red, " << blue << " blue";
    // The covered sprite still counts as visible, since being hidden behind another sprite is no
    // reason for dropping it.
    EXPECT_EQ(v.view->lastStats().visible, 2);
}

// LayerBeatsOrder makes the orders disagree with the layers as strongly as it can: red has 100 on
// Default, blue only -100 on Foreground, and blue must still win. With equal keys the object
// created later is in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingOrder,
    ::testing::Values(OrderCase{"HigherOrderInFront", "Default", 5, "Default", 1, true},
                      OrderCase{"LowerOrderBehind", "Default", -3, "Default", 0, false},
                      OrderCase{"LayerBeatsOrder", "Default", 100, "Foreground", -100, false},
                      OrderCase{"EqualKeysLaterObjectInFront", "Player", 0, "Player", 0, false}),
    NameOf{});

TEST(SpriteRendererNames, UnknownSpriteLogsOnceNamingObjectAndDrawsNothing) {
    ViewEngine v(std::make_unique<NullRenderer>());
    auto* r = addSprite(v.object("Signpost"), "farm/no_such_sprite");
    // Read after setSprite and before the frames, so the one expected line has to come from
    // drawing, not from setting the name.
    const auto from = Log::nextIndex();
    // Three frames, because a warning repeated per frame would give three lines instead of one.
    for (int i = 0; i < 3; ++i) v.frame();
    int lines = 0;
    for (const auto& l : Log::since(from))
        if (l.text.find("no_such_sprite") != std::string::npos) {
            ++lines;
            EXPECT_NE(l.text.find("Signpost"), std::string::npos) << l.text;
        }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(v.view->lastStats().submitted, 0);

    // A frame swap by name from code (as animation does) draws at once; an atlas
    // name alone or an empty name draws nothing.
    r->setSprite("chicken_white/walk_2");
    v.frame();
    ASSERT_EQ(sprites(v.view->lastDrawList()).size(), 1u);
    EXPECT_EQ(sprites(v.view->lastDrawList())[0]->sprite->name, "chicken_white/walk_2");
    // These lack the frame part, both parts and the atlas part in turn. Each follows a name that
    // failed or drew, so a sprite left over from an earlier lookup would show up here.
    for (const char* bad : {"chicken_white", "", "/idle_0"}) {
        r->setSprite(bad);
        v.frame();
        EXPECT_TRUE(sprites(v.view->lastDrawList()).empty()) << bad;
    }
}

TEST(SpriteTransform, WorldTransformAndDrawModesReachTheCommand) {
    ViewEngine v(std::make_unique<NullRenderer>());
    // The parent moves, turns, mirrors and stretches at once, so applying these in the wrong order
    // gives a different child position.
    GameObject* parent = v.object("Parent", {2, 1});
    parent->setLocalRotation(90.0f);
    parent->setLocalScale({-1, 2});
    GameObject* child = v.object("Child");
    child->setParent(parent, false);
    child->setLocalPosition({1, 0});
    auto* simple = addSprite(child, kChicken);
    simple->flipX = true;
    simple->size = {9, 9};  // ignored when simple
    auto* tiled = addSprite(v.object("Grass", {-3, -2}), "farm/grass_top", Color::white(), "Ground");
    tiled->drawMode = SpriteDrawMode::Tiled;
    tiled->size = {6, 1};
    tiled->materialTiling = {1, 1};
    tiled->materialOffset = {0.25f, 0};
    auto* sliced = addSprite(v.object("Panel"), "ui/panel", Color::white(), "UI");
    sliced->drawMode = SpriteDrawMode::Sliced;
    sliced->size = {4, 2};
    v.frame();

    // The indexes below follow the layers from back to front: Default, then Ground, then UI.
    // Creation order plays no part here.
    auto list = sprites(v.view->lastDrawList());
    ASSERT_EQ(list.size(), 3u);
    const SpriteCommand& c = *list[0];
    // Adding the parent's (2,1) to that (0,-1) gives the expected (2,0).
    EXPECT_NEAR(c.position.x, 2.0f, 1e-4f);  // (1,0) mirrored to (-1,0), rotated 90 → (0,-1)
    EXPECT_NEAR(c.position.y, 0.0f, 1e-4f);
    EXPECT_NEAR(c.rotation, 90.0f, 1e-4f);
    // The parent's mirroring stays in the sign of the scale and is not merged with flipX, so the
    // command carries both and the renderer has to apply both.
    EXPECT_NEAR(c.scale.x, -1.0f, 1e-4f);
    EXPECT_NEAR(c.scale.y, 2.0f, 1e-4f);
    EXPECT_TRUE(c.flipX);
    EXPECT_FALSE(c.sliced);

    const SpriteCommand& grass = *list[1];
    EXPECT_EQ(grass.layer, v.view->sortingLayers().index("Ground"));
    // A tiled sprite puts its size in the scale and repeats the texture to match: 6 by 1 at tiling
    // 1 gives six repeats across and one down, so tiles are not stretched.
    EXPECT_EQ(grass.scale, (Vec2{6, 1}));
    EXPECT_EQ(grass.uvScale, (Vec2{6, 1}));
    EXPECT_EQ(grass.uvOffset, (Vec2{0.25f, 0}));

    const SpriteCommand& panel = *list[2];
    EXPECT_TRUE(panel.sliced);
    // A sliced sprite passes its size separately and leaves the scale at the object's own 1, so
    // the renderer can keep the borders unstretched while the middle grows.
    EXPECT_EQ(panel.drawSize, (Vec2{4, 2}));
    EXPECT_EQ(panel.scale, (Vec2{1, 1}));
}

TEST(TextPlacement, CanvasTextCentresOnItsObjectAndWorldTextFollowsTheCamera) {
    ViewEngine v(std::make_unique<NullRenderer>(PixelSize{1920, 1080}));
    GameObject* cam = v.object("Main Camera", {10, 0});
    cam->addComponent<Camera>();
    auto* ui = v.object("Score", {960, 1000})->addComponent<TextLabel>();
    ui->text = "점수 <color=#FFD700>120</color>";
    ui->boxSize = {400, 80};
    ui->alignment = TextAnchor::TopRight;
    auto* world = v.object("Sign", {11, 1})->addComponent<TextLabel>();
    world->text = "출구";
    world->worldSpace = true;
    world->fontSize = 0.5f;
    world->boxSize = {2, 1};
    v.frame();

    const DrawList& list = v.view->lastDrawList();
    std::vector<const TextCommand*> texts;
    for (const auto& e : list.sorted())
        if (e.kind == DrawKind::Text) texts.push_back(&list.text(e));
    ASSERT_EQ(texts.size(), 2u);
    // The box is centred on (960,1000): 960 - 400/2 = 760 and 1000 - 80/2 = 960. TopRight places
    // the text inside the box and does not move the box itself.
    EXPECT_EQ(texts[0]->box, (Rect{760, 960, 400, 80}));
    EXPECT_EQ(texts[0]->anchor, TextAnchor::TopRight);
    // The test never sets a layer on this label, so this also pins the default.
    EXPECT_EQ(texts[0]->layer, v.view->sortingLayers().index("UI"));
    // Camera at x=10, size 5: one world unit is 108 canvas units at 1080 lines.
    EXPECT_NEAR(texts[1]->box.x + texts[1]->box.w / 2, 960 + 108, 0.01f);
    // Canvas y grows upwards like world y, so one unit above the camera is added to 540, not
    // subtracted.
    EXPECT_NEAR(texts[1]->box.y + texts[1]->box.h / 2, 540 + 108, 0.01f);
    // Font size and box are in world units for such a label and scale alike: 0.5 * 108 = 54 and 2
    // * 108 = 216.
    EXPECT_NEAR(texts[1]->fontSize, 54.0f, 0.01f);
    EXPECT_NEAR(texts[1]->box.w, 216.0f, 0.01f);
}

TEST(CameraChoice, MainCameraWinsThenTheFirstEnabledOne) {
    ViewEngine v(std::make_unique<NullRenderer>());
    // Created first on purpose: if creation order alone decided, this camera would win the first
    // check.
    auto* other = v.object("Side Camera", {5, 5})->addComponent<Camera>();
    other->orthographicSize = 3;
    auto* main = v.object("Main Camera", {1, 2})->addComponent<Camera>();
    main->backgroundColor = {0.5f, 0.8f, 1.0f, 1.0f};
    v.frame();
    EXPECT_EQ(v.view->lastSettings().camera.position, (Vec2{1, 2}));
    EXPECT_EQ(v.view->lastSettings().clearColor, main->backgroundColor);

    // Two ways of dropping out are covered: here the component is disabled while its object stays
    // active, further down the whole object is deactivated.
    main->setEnabled(false);
    v.frame();
    EXPECT_EQ(v.view->lastSettings().camera.position, (Vec2{5, 5}));
    EXPECT_EQ(v.view->lastSettings().camera.orthographicSize, 3.0f);

    other->gameObject().setActive(false);
    v.frame();
    EXPECT_EQ(v.view->lastSettings().camera.position, (Vec2{0, 0}));  // none: the default view
}

TEST(Headless, NullRendererLaysOutTheTitleWithoutPixels) {
    auto null = std::make_unique<NullRenderer>();
    NullRenderer& out = *null;
    // The second argument is the seed, the third the asset folder whose scene is loaded by name
    // below.
    ViewEngine v(std::move(null), 1, postcardAssets());
    v.engine->scenes().loadNow("FarmPostcard");
    v.frame();
    const Sprite* chicken = v.view->sprites().find(kChicken);
    ASSERT_NE(chicken, nullptr);
    EXPECT_EQ(chicken->page, nullptr);  // sizes only
    EXPECT_EQ(chicken->size, (Vec2{1, 1}));
    // With no atlas pixels loaded there is no scale to report, and zero stands for that.
    EXPECT_EQ(v.view->atlasPixelScale(), 0.0f);
    const FrameStats& s = v.view->lastStats();
    // Submitted equals visible, so culling dropped nothing. Both totals depend on the content of
    // the scene and change when objects are added to it.
    EXPECT_EQ(s.submitted, 12);
    EXPECT_EQ(s.visible, 12);
    EXPECT_EQ(s.texts, 1);
    // The null renderer still gets a full plan with geometry; only the drawing is left out.
    EXPECT_GT(out.lastPlan().world.mesh.vertices.size(), 0u);
}

// Builds a fresh engine per call, so the result can depend only on the seed, the number of frames
// and the strength, not on an earlier run.
GlitchFrame glitchAt(std::uint64_t seed, int frames, float strength) {
    ViewEngine v(std::make_unique<NullRenderer>(), seed);
    auto* g = v.object("Glitch")->addComponent<ScreenGlitch>();
    g->intensity = strength;
    g->colorIntensity = strength;
    for (int i = 0; i < frames; ++i) v.frame();
    const GlitchFrame* f = v.view->lastSettings().glitch;
    // Returned as a copy because the frame belongs to the engine, which is destroyed on return. A
    // null pointer means no glitch and becomes an empty frame.
    return f ? *f : GlitchFrame{};
}

// Compares floats exactly on purpose: the same seed and frame must repeat bit for bit, not just
// come close.
bool sameGlitch(const GlitchFrame& a, const GlitchFrame& b) {
    if (a.bands.size() != b.bands.size() || a.channelShift != b.channelShift) return false;
    for (std::size_t i = 0; i < a.bands.size(); ++i)
        if (a.bands[i].top != b.bands[i].top || a.bands[i].height != b.bands[i].height ||
            a.bands[i].shift != b.bands[i].shift || a.bands[i].flip != b.bands[i].flip)
            return false;
    return true;
}

TEST(Glitch, FollowsTheComponentAndRepeatsForTheSameSeedAndFrame) {
    const GlitchFrame a = glitchAt(7, 5, 1.0f);
    // Checked first, because two empty frames would also compare equal and the repeat check would
    // then prove nothing.
    EXPECT_TRUE(a.active());
    EXPECT_TRUE(sameGlitch(a, glitchAt(7, 5, 1.0f)));
    EXPECT_FALSE(sameGlitch(a, glitchAt(8, 5, 1.0f)));
    EXPECT_FALSE(sameGlitch(a, glitchAt(7, 6, 1.0f)));
    EXPECT_FALSE(glitchAt(7, 5, 0.0f).active());

    ViewEngine v(std::make_unique<NullRenderer>());
    auto* g = v.object("Glitch")->addComponent<ScreenGlitch>();
    g->intensity = 1.0f;
    g->colorIntensity = 1.0f;
    v.frame();
    EXPECT_EQ(ScreenGlitch::instance(), g);
    EXPECT_NE(v.view->lastSettings().glitch, nullptr);
    // Disabling must clear both the shared instance and the pointer in the settings, or the last
    // glitch would stay on screen.
    g->setEnabled(false);
    v.frame();
    EXPECT_EQ(ScreenGlitch::instance(), nullptr);
    EXPECT_EQ(v.view->lastSettings().glitch, nullptr);
}

TEST(Shapes, BoxesAndLinesInWorldAndOnTheCanvas) {
    ViewEngine v(std::make_unique<NullRenderer>());
    auto* box = v.object("Fade", {960, 540})->addComponent<Shape>();
    box->worldSpace = false;
    box->size = {1920, 1080};
    box->color = {0, 0, 0, 0.5f};
    box->sortingLayer = "UI";
    auto* line = v.object("Rope", {1, 1})->addComponent<Shape>();
    line->shape = ShapeKind::Line;
    line->points = {{0, 0}, {2, 0}, {2, 1}};
    v.frame();
    const DrawList& list = v.view->lastDrawList();
    ASSERT_EQ(list.size(), 2u);
    // Goes by kind, so the test does not depend on which of the two shapes sorts first.
    for (const auto& e : list.sorted()) {
        if (e.kind == DrawKind::Quad) {
            EXPECT_EQ(e.space, DrawSpace::Canvas);
            // The object sits at the centre of the box: 960 - 1920/2 = 0 and 540 - 1080/2 = 0,
            // which covers the full canvas.
            EXPECT_EQ(list.quad(e).rect, (Rect{0, 0, 1920, 1080}));
            EXPECT_EQ(list.quad(e).sprite, nullptr);
        } else {
            ASSERT_EQ(e.kind, DrawKind::Line);
            auto pts = list.linePoints(e);
            ASSERT_EQ(pts.size(), 3u);
            // Points are relative to the object, so the last one, (2,1), moves by (1,1) to (3,2).
            EXPECT_EQ(pts[2], (Vec2{3, 2}));
        }
    }
}

// Gives each test its own data folder on disk, so that damaged files can be loaded through the
// normal path.
class BrokenData : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("henloop-view-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "engine");
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "art");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the file is complete before an
    // engine reads it. The folder must exist already, since a stream does not create one.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    std::filesystem::path root;
};

TEST_F(BrokenData, BadSortingLayersAndFieldsAreNamedOnceAndTheGameGoesOn) {
    // One entry of the wrong type rejects the whole list, not just that entry: Foreground, checked
    // below, is not in this file.
    write("engine/sorting_layers.json", R"({"layers": ["Background", 3]})");
    write("scenes/Bad.json", R"({"objects": [{"name": "Odd", "components": [
        {"type": "SpriteRenderer", "drawMode": "zigzag", "sortingOrder": 2},
        {"type": "TextLabel", "alignment": "somewhere", "text": "hi"}]}]})");
    // Taken before the engine is built, so lines logged during its construction count too.
    const auto from = Log::nextIndex();
    ViewEngine v(std::make_unique<NullRenderer>(), 1, root.string());
    v.engine->scenes().loadNow("Bad");
    v.frame();
    v.frame();
    int layerLines = 0;
    for (const auto& l : Log::since(from))
        if (l.text.find("sorting_layers.json") != std::string::npos) {
            ++layerLines;
            EXPECT_NE(l.text.find("layers"), std::string::npos) << l.text;
        }
    EXPECT_EQ(layerLines, 1);
    EXPECT_TRUE(v.view->sortingLayers().contains("Foreground"));  // the built-in list

    // One problem per bad field, in the order the components appear in the scene.
    const auto& problems = v.engine->loader().problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].text().find("drawMode"), std::string::npos) << problems[0].text();
    EXPECT_NE(problems[1].text().find("alignment"), std::string::npos) << problems[1].text();
    auto* r = v.scene().find("Odd")->getComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    // A bad value leaves only its own field at the default. The sortingOrder beside it is still
    // read, and the label with the bad alignment is still drawn.
    EXPECT_EQ(r->drawMode, SpriteDrawMode::Simple);
    EXPECT_EQ(r->sortingOrder, 2);
    EXPECT_EQ(v.view->lastStats().texts, 1);
}

}  // namespace
}  // namespace hl::test
