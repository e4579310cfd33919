// The chapter themes: every atlas loads through the game's sprite library,
// offers the farm's tile and background names so a map can swap its theme by
// tileset, and its repeating pieces join without seams. Each theme also draws
// a contact sheet (a small mock stage, and every sprite at half size) into
// <build>/art-sheets/ for looking at by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteLibrary.h"

namespace hl {
namespace {

const std::string kArt = std::string(HENLOOP_SOURCE_DIR) + "/assets/art/";
const char* const kThemes[] = {"forest", "mountain", "cave", "temple"};

// Farm pieces that are tiles or backgrounds; the rest of the farm atlas is the farm's own props.
// Ground tiles, platforms and background layers are what a map swaps by tileset; props and
// decorations are each theme's own.
bool sharedPiece(const std::string& name) {
    for (const char* prefix : {"grass_", "dirt", "platform_", "bg_"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

std::string shortName(const Sprite& s) { return s.name.substr(s.name.find('/') + 1); }

std::string sheetPath(const std::string& name) {
    const auto dir = std::filesystem::path(HENLOOP_BINARY_DIR) / "art-sheets";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

Rgba8 texel(const Sprite& s, int x, int y) {
    return s.page->image.at(int(s.region.x) + x, int(s.region.y) + y);
}

int difference(Rgba8 a, Rgba8 b) {
    // Fully clear pixels are equal whatever colour they carry.
    if (a.a < 8 && b.a < 8) return 0;
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Share of the edge where the first and last line of pixels disagree visibly:
// a piece that repeats must continue past its own edge into the next copy.
double seamShare(const Sprite& s, bool horizontal) {
    const int w = int(s.region.w), h = int(s.region.h);
    const int n = horizontal ? h : w;
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        const Rgba8 a = horizontal ? texel(s, 0, i) : texel(s, i, 0);
        const Rgba8 b = horizontal ? texel(s, w - 1, i) : texel(s, i, h - 1);
        if (difference(a, b) > 48) ++bad;
    }
    return double(bad) / n;
}

double opaqueShare(const Sprite& s) {
    const int w = int(s.region.w), h = int(s.region.h);
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += texel(s, x, y).a > 128;
    return double(n) / (w * h);
}

// Every theme, the farm it is measured against, and a chicken for scale, loaded once.
const SpriteLibrary& library() {
    static const SpriteLibrary* lib = [] {
        auto* l = new SpriteLibrary;
        for (const char* theme : {"farm", "forest", "mountain", "cave", "temple"}) l->load(kArt + theme + ".atlas.json");
        l->load(kArt + "chicken_white.atlas.json");
        return l;
    }();
    return *lib;
}

TEST(ThemeAtlases, EveryThemeHasTheFarmPiecesAtTheFarmSizesAndNothingBroken) {
    const SpriteAtlas* farm = library().atlas("farm");
    ASSERT_NE(farm, nullptr);
    for (const char* theme : kThemes) {
        SCOPED_TRACE(theme);
        const SpriteAtlas* atlas = library().atlas(theme);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->pixelsPerUnit(), 128.0f);
        EXPECT_EQ(atlas->placeholderCount(), 0);
        for (const Sprite& f : farm->sprites()) {
            const std::string name = shortName(f);
            if (!sharedPiece(name)) continue;
            const Sprite* s = atlas->find(name);
            ASSERT_NE(s, nullptr) << name;
            EXPECT_EQ(s->pixelSize, f.pixelSize) << name;
            EXPECT_EQ(s->pivot, f.pivot) << name;
        }
        // Nothing is an empty drawing; solid ground really is solid.
        for (const Sprite& s : atlas->sprites()) {
            ASSERT_NE(s.page, nullptr) << s.name;
            EXPECT_GT(opaqueShare(s), 0.02) << s.name;
        }
        for (const char* solid : {"dirt", "dirt_alt"}) EXPECT_GT(opaqueShare(*atlas->find(solid)), 0.99) << solid;
    }
}

TEST(ThemeAtlases, RepeatingPiecesJoinWithoutSeams) {
    const char* const acrossX[] = {"grass_top", "dirt", "dirt_alt", "dirt_bottom", "platform_mid",
                                   "bg_sky", "bg_hills_far", "bg_hills_near", "bg_clouds"};
    const char* const acrossY[] = {"dirt", "dirt_alt", "dirt_left", "dirt_right"};
    // The farm set is the reference the check was tuned against.
    for (const char* theme : {"farm", "forest", "mountain", "cave", "temple"}) {
        const SpriteAtlas* atlas = library().atlas(theme);
        ASSERT_NE(atlas, nullptr) << theme;
        for (const char* name : acrossX) {
            const Sprite* s = atlas->find(name);
            ASSERT_NE(s, nullptr) << theme << "/" << name;
            EXPECT_LT(seamShare(*s, true), 0.03) << theme << "/" << name << " left and right edges differ";
        }
        for (const char* name : acrossY) {
            const Sprite* s = atlas->find(name);
            ASSERT_NE(s, nullptr) << theme << "/" << name;
            EXPECT_LT(seamShare(*s, false), 0.03) << theme << "/" << name << " top and bottom edges differ";
        }
    }
}

// The rasteriser the game uses draws only plain shapes and simple gradients;
// anything else would silently vanish on the device.
TEST(ThemeAtlases, DrawingsUseOnlyWhatTheRasteriserDraws) {
    const char* const banned[] = {"<text", "<filter", "<mask", "<clipPath", "<pattern", "<style", "<use", "<image", "style="};
    for (const char* theme : kThemes) {
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(kArt + theme)) {
            if (e.path().extension() != ".svg") continue;
            ++files;
            std::stringstream buf;
            buf << std::ifstream(e.path()).rdbuf();
            const std::string svg = buf.str();
            for (const char* tag : banned) EXPECT_EQ(svg.find(tag), std::string::npos) << e.path() << " uses " << tag;
            const auto sizeAt = svg.find(" width=\"");
            ASSERT_NE(sizeAt, std::string::npos) << e.path();
            int w = 0, h = 0, vw = -1, vh = -1;
            std::sscanf(svg.c_str() + sizeAt, " width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\"", &w, &h, &vw, &vh);
            EXPECT_GT(w, 0) << e.path();
            EXPECT_EQ(w, vw) << e.path();
            EXPECT_EQ(h, vh) << e.path();
        }
        EXPECT_EQ(std::size_t(files), library().atlas(theme) ? library().atlas(theme)->sprites().size() : 0u)
            << theme << ": every drawing is in the atlas";
    }
}

// --- contact sheets -----------------------------------------------------

struct Sheet {
    DrawList list;
    void put(const Sprite* s, Vec2 at, float scale = 1.0f) {
        if (!s) return;
        SpriteCommand c;
        c.sprite = s;
        c.position = at;
        c.scale = {scale, scale};
        list.addSprite(c);
    }
};

bool isBackground(const std::string& name) { return name.rfind("bg_", 0) == 0; }

// A chicken for scale, standing on the ground.
void chickenAt(Sheet& out, Vec2 at) {
    if (const SpriteAtlas* hen = library().atlas("chicken_white")) out.put(hen->find("idle_0"), at);
}

// A short stretch of stage: the layers behind, a ground block with a gap, a
// floating platform and the theme's props standing on the ground.
void mockStage(const SpriteAtlas& a, Sheet& out) {
    auto f = [&](const char* n) { return a.find(n); };
    const float left = -7.5f, bottom = -540.0f / 128.0f;
    out.put(f("bg_sky"), {left, bottom});
    out.put(f("bg_clouds"), {left, -bottom - 420.0f / 128.0f});  // hangs from the top of the view
    out.put(f("bg_hills_far"), {left, bottom + 1.2f});
    out.put(f("bg_hills_near"), {left, bottom});
    const float top = bottom + 2.0f;  // ground surface
    for (int x = 0; x < 9; ++x) {
        const char* head = x == 0 ? "grass_left" : x == 8 ? "grass_right" : "grass_top";
        const char* body = x == 0 ? "dirt_left" : x == 8 ? "dirt_right" : (x % 3 == 1 ? "dirt_alt" : "dirt");
        out.put(f(body), {left + x, top - 2});
        out.put(f(head), {left + x, top - 1});
    }
    for (int x = 10; x < 15; ++x) {
        const char* head = x == 10 ? "grass_left" : "grass_top";
        out.put(f(x == 10 ? "dirt_bottom_left" : "dirt_bottom"), {left + x, top - 2});
        out.put(f(head), {left + x, top - 1});
    }
    out.put(f("platform_left"), {left + 8.5f, top + 1.6f});
    out.put(f("platform_mid"), {left + 9.5f, top + 1.6f});
    out.put(f("platform_right"), {left + 10.5f, top + 1.6f});
    out.put(f("platform_single"), {left + 12.5f, top + 2.6f});
    chickenAt(out, {left + 12.0f, top});
    // Props (pivot at their foot) in a row along the ground.
    float x = left + 0.7f;
    for (const Sprite& s : a.sprites()) {
        const std::string name = shortName(s);
        if (isBackground(name) || s.pivot != Vec2{0.5f, 0.0f}) continue;
        if (x + s.size.x * 0.5f > left + 8.8f) break;
        out.put(&s, {x + s.size.x * 0.5f, top}, 1.0f);
        x += s.size.x + 0.15f;
    }
}

// Ground edges, a platform and the first props up close, at twice their size.
void closeUp(const SpriteAtlas& a, Sheet& out) {
    auto f = [&](const char* n) { return a.find(n); };
    const float left = -3.75f, bottom = -540.0f / 256.0f;
    const char* rows[2][4] = {{"grass_left", "grass_top", "grass_top", "grass_right"},
                              {"dirt_bottom_left", "dirt_bottom", "dirt_bottom", "dirt_bottom_right"}};
    for (int x = 0; x < 4; ++x) {
        out.put(f(rows[1][x]), {left + 0.1f + x, bottom + 0.1f});
        out.put(f(rows[0][x]), {left + 0.1f + x, bottom + 1.1f});
    }
    out.put(f("grass_single"), {left + 4.3f, bottom + 1.1f});
    out.put(f("platform_left"), {left + 4.3f, bottom + 2.6f});
    out.put(f("platform_right"), {left + 5.3f, bottom + 2.6f});
    out.put(f("platform_single"), {left + 6.4f, bottom + 1.6f});
    float x = left + 0.2f;
    for (const Sprite& s : a.sprites()) {
        const std::string name = shortName(s);
        if (isBackground(name) || s.pivot != Vec2{0.5f, 0.0f} || s.size.y > 2.1f) continue;
        if (x + s.size.x > left + 4.2f) break;
        out.put(&s, {x + s.size.x * 0.5f, bottom + 2.1f}, 1.0f);
        x += s.size.x + 0.1f;
    }
    chickenAt(out, {left + 2.9f, bottom + 2.1f});
}

// Every sprite (the view shows them at half size), backgrounds at half again, wrapped in rows.
void allSprites(const SpriteAtlas& a, Sheet& out, float viewW, float viewH) {
    float x = -viewW / 2 + 0.2f, y = viewH / 2 - 0.2f, rowH = 0;
    auto place = [&](const Sprite& s, float scale) {
        const Vec2 size = s.size * scale;
        if (x + size.x > viewW / 2) {
            x = -viewW / 2 + 0.2f;
            y -= rowH + 0.25f;
            rowH = 0;
        }
        out.put(&s, {x + s.pivot.x * size.x, y - size.y + s.pivot.y * size.y}, scale);
        x += size.x + 0.25f;
        rowH = std::max(rowH, size.y);
    };
    for (const Sprite& s : a.sprites())
        if (!isBackground(shortName(s))) place(s, 1.0f);
    x = viewW;  // backgrounds start a new row
    for (const Sprite& s : a.sprites())
        if (isBackground(shortName(s))) place(s, 0.5f);
}

TEST(ThemeAtlases, DrawContactSheets) {
    for (const char* theme : {"farm", "forest", "mountain", "cave", "temple"}) {
        SCOPED_TRACE(theme);
        const SpriteAtlas* atlas = library().atlas(theme);
        ASSERT_NE(atlas, nullptr);
        OffscreenRenderer out({1920, 1080});
        ASSERT_TRUE(out.valid());

        FrameSettings stage;
        stage.camera.orthographicSize = 540.0f / 128.0f;  // drawn at its source size
        Sheet scene;
        mockStage(*atlas, scene);
        out.render(scene.list, stage);
        ASSERT_TRUE(out.saveScreenshot(sheetPath(std::string(theme) + "_stage.png")));

        FrameSettings close;
        close.camera.orthographicSize = 540.0f / 256.0f;
        close.clearColor = {0.55f, 0.55f, 0.58f, 1.0f};
        Sheet near;
        closeUp(*atlas, near);
        out.render(near.list, close);
        ASSERT_TRUE(out.saveScreenshot(sheetPath(std::string(theme) + "_closeup.png")));

        FrameSettings grid;
        grid.camera.orthographicSize = 540.0f / 64.0f;
        grid.clearColor = {0.55f, 0.55f, 0.58f, 1.0f};
        Sheet all;
        allSprites(*atlas, all, 1920.0f / 64.0f, 1080.0f / 64.0f);
        out.render(all.list, grid);
        ASSERT_TRUE(out.saveScreenshot(sheetPath(std::string(theme) + "_sprites.png")));
    }
}

}  // namespace
}  // namespace hl
