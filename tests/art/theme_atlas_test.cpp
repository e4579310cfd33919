// The chapter themes: every atlas loads through the game's sprite library,
// offers the farm's tile and background names so a map can swap its theme by
// tileset, and its repeating pieces join without seams. The contact sheets to
// look at by eye come from the henloop_theme_sheets program (theme_sheets_main.cpp).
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

}  // namespace
}  // namespace hl
