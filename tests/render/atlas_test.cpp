/*
 * Follows a sprite atlas from its text to its pixels: sizes and colours read out of SVG source,
 * rectangles packed into pages, a JSON atlas loaded into sprites, and sprites looked up by name
 * across atlases. The tests share the process-wide log, so those that check a message take the
 * next log index first and look only at lines written after it. Expected pixels and sizes come
 * from the drawings in the test data folder, while malformed atlases are written to a temporary
 * folder as they are needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/ShelfPacker.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SvgText.h"
#include "platform/render/TexturePage.h"

namespace hl {
namespace {

const std::string kData = std::string(HENLOOP_SOURCE_DIR) + "/tests/render/data/";

// The stream is a temporary that is destroyed at the end of its statement, so the text is flushed
// and the file closed before the path is returned and loaded. A file of the same name left by an
// earlier run is overwritten.
std::string writeTemp(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::path(HENLOOP_BINARY_DIR) / "render_test_tmp";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    std::ofstream(path) << text;
    return path.string();
}

// Both strings must occur in the same line, so a message that names the file but not the faulty
// field does not count. Take the index before the action under test, or its lines are missed.
std::size_t linesMentioning(std::uint64_t since, const std::string& a, const std::string& b) {
    std::size_t n = 0;
    for (const LogLine& l : Log::since(since))
        if (l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos) ++n;
    return n;
}

// Units convert at 96 pixels to the inch, so 72pt and 1in both give 96. A percentage gives way to
// the viewBox, and a missing height follows the viewBox's proportions: 64 * 32 / 128 = 16. An svg
// tag inside a comment is skipped.
TEST(SvgText, SizeFromWidthHeightOrViewBox) {
    struct Case { const char* svg; float w, h; };
    const Case cases[] = {
        {R"(<svg width="64" height="32"/>)", 64, 32},
        {R"(<?xml version="1.0"?><!-- <svg width="1"> --><svg width="10px" height='20px'>)", 10, 20},
        {R"(<svg viewBox="0 0 128 32">)", 128, 32},
        {R"(<svg width="100%" height="100%" viewBox="0,0,50,25">)", 50, 25},
        {R"(<svg width="72pt" height="1in">)", 96, 96},
        {R"(<svg width="64" viewBox="0 0 128 32">)", 64, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        auto s = SvgText::pixelSize(c.svg);
        ASSERT_TRUE(s.has_value());
        EXPECT_NEAR(s->x, c.w, 1e-3);
        EXPECT_NEAR(s->y, c.h, 1e-3);
    }
    // No size comes from empty text, a root element other than svg, an svg with neither size nor
    // viewBox, or a zero width.
    for (const char* bad : {"", "<html><svg width='5' height='5'>", "<svg>", R"(<svg width="0" height="4">)"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SvgText::pixelSize(bad).has_value());
    }
}

TEST(SvgText, RecolorIgnoresCaseAndNeverChains) {
    // Swaps run one after another would turn white to black and then black to red, so the first
    // colour must stop at #000000. The short key must also leave the longer #ffffff alone, or it
    // would become #111fff.
    const std::map<std::string, std::string> swaps{{"#FFFFFF", "#000000"}, {"#000000", "#ff0000"}, {"#fff", "#111"}};
    EXPECT_EQ(SvgText::recolor(R"(fill="#ffffff" stroke="#000000" a="#FfF")", swaps),
              R"(fill="#000000" stroke="#ff0000" a="#111")");
}

TEST(ShelfPacker, PlacesWithoutOverlapInsideThePage) {
    std::vector<PixelSize> sizes{{30, 10}, {20, 40}, {64, 64}, {5, 5}, {100, 3}, {300, 20}};
    PackResult r = ShelfPacker::pack(sizes, 128);
    // Placements are read by the index of their size below, so a differing count has to stop the
    // test here.
    ASSERT_EQ(r.placements.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const PackedRect& a = r.placements[i];
        const PixelSize page = r.pages[a.page];
        EXPECT_LE(a.x + sizes[i].width, page.width);
        EXPECT_LE(a.y + sizes[i].height, page.height);
        // Each pair is compared once. Two rectangles are apart if one ends at or before the start
        // of the other on either axis, so touching edges are allowed.
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const PackedRect& b = r.placements[j];
            if (a.page != b.page) continue;
            const bool apart = a.x + sizes[i].width <= b.x || b.x + sizes[j].width <= a.x ||
                               a.y + sizes[i].height <= b.y || b.y + sizes[j].height <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    EXPECT_EQ(r.pages[r.placements[5].page], (PixelSize{300, 20}));  // too big: a page of its own
}

TEST(SpriteAtlas, LoadsRecoloursAndPacksTheTestAtlas) {
    auto atlas = SpriteAtlas::load(kData + "chicken_brown.json");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "chicken_brown");
    EXPECT_EQ(atlas->pageCount(), 1u);
    EXPECT_EQ(atlas->placeholderCount(), 0);

    const Sprite* body = atlas->find("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->name, "chicken_brown/body");
    EXPECT_EQ(body->size, (Vec2{2.0f, 2.0f}));  // 64 px at 32 px per unit
    EXPECT_EQ(body->pivot, (Vec2{0.5f, 0.0f}));
    ASSERT_NE(body->page, nullptr);
    // White became sienna; the orange beak stayed.
    const PixelImage& img = body->page->image;
    // The region is the sprite's place within the page, so samples are offset by it and hold
    // wherever the packer puts the drawing.
    const int x = int(body->region.x), y = int(body->region.y);
    EXPECT_EQ(img.at(x + 10, y + 10), (Rgba8{0xA0, 0x52, 0x2D, 0xFF}));
    EXPECT_EQ(img.at(x + 56, y + 32), (Rgba8{0xFF, 0x80, 0x00, 0xFF}));

    const Sprite* arrow = atlas->find("chicken_brown/arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->size, (Vec2{4.0f, 1.0f}));  // from the viewBox alone
    EXPECT_EQ(atlas->find("panel")->border, (SpriteBorder{12, 12, 12, 12}));

    AtlasLoadOptions sharp;
    sharp.pixelScale = 2.0f;  // high-density screen: more texels, same world size
    auto hi = SpriteAtlas::load(kData + "chicken_brown.json", sharp);
    ASSERT_NE(hi, nullptr);
    EXPECT_EQ(hi->find("body")->region.w, 128.0f);
    EXPECT_EQ(hi->find("body")->size, (Vec2{2.0f, 2.0f}));

    // The drawing is scaled by 48 / 32 = 1.5, which makes the 64 pixel body 96 texels wide.
    AtlasLoadOptions forScreen;
    forScreen.screenPixelsPerUnit = 48.0f;  // the view shows 48 px per unit; the atlas is drawn at 32
    auto fit = SpriteAtlas::load(kData + "chicken_brown.json", forScreen);
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->find("body")->region.w, 96.0f);
}

// Without rasterising there are no pages and the sprite's page stays null, yet world size and
// pivot are still filled in from the drawing and the JSON.
TEST(SpriteAtlas, HeadlessLoadKnowsSizesWithoutPixels) {
    AtlasLoadOptions headless;
    headless.rasterize = false;
    auto atlas = SpriteAtlas::load(kData + "chicken_brown.json", headless);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->pageCount(), 0u);
    const Sprite* arrow = atlas->find("arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->page, nullptr);
    EXPECT_EQ(arrow->size, (Vec2{4.0f, 1.0f}));
    EXPECT_EQ(arrow->pivot, (Vec2{0.0f, 0.5f}));
}

TEST(SpriteAtlas, BrokenDrawingsBecomePlaceholdersWithOneLineEach) {
    const std::string path = kData + "broken_atlas.json";
    const auto since = Log::nextIndex();
    auto atlas = SpriteAtlas::load(path);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(linesMentioning(since, path, "\"bad\""), 1u);
    EXPECT_EQ(linesMentioning(since, path, "\"gone\""), 1u);
    // With one line matched for each broken sprite, a total of two shows that nothing else was
    // logged, for the good sprite or for the atlas as a whole.
    EXPECT_EQ(Log::since(since).size(), 2u);
    const Sprite* bad = atlas->find("bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->placeholder);
    EXPECT_EQ(bad->page, nullptr);
    EXPECT_GT(bad->size.x, 0.0f);
    EXPECT_FALSE(atlas->find("good")->placeholder);
    EXPECT_EQ(atlas->placeholderCount(), 2);
}

// Only text that fails to parse gives a null atlas. A missing or invalid field is logged with the
// file's path and the atlas still loads.
TEST(SpriteAtlas, BadAtlasFilesAreNamedInTheLog) {
    struct Case { const char* file; const char* json; const char* field; bool loads; };
    const Case cases[] = {
        {"not_json.json", "{\"name\": ", "JSON", false},
        {"no_sprites.json", R"({"name":"x"})", "\"sprites\"", true},
        {"bad_ppu.json", R"({"name":"x","pixelsPerUnit":-3,"sprites":[]})", "\"pixelsPerUnit\"", true},
        {"bad_entry.json", R"({"name":"x","sprites":[{"svg":"a.svg"}]})", "sprites[0].name", true},
        {"bad_pivot.json", R"({"name":"x","sprites":[{"name":"p","svg":"a.svg","pivot":"middle"}]})", "\"pivot\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = writeTemp(c.file, c.json);
        const auto since = Log::nextIndex();
        auto atlas = SpriteAtlas::load(path);
        EXPECT_EQ(atlas != nullptr, c.loads);
        EXPECT_EQ(linesMentioning(since, path, c.field), 1u);
    }
    const auto since = Log::nextIndex();
    EXPECT_EQ(SpriteAtlas::load(kData + "no_such_atlas.json"), nullptr);
    EXPECT_EQ(linesMentioning(since, "no_such_atlas.json", "cannot read"), 1u);
}

TEST(SpriteLibrary, FindsByFullNameAndWarnsOnceForUnknown) {
    SpriteLibrary lib;
    AtlasLoadOptions headless;
    headless.rasterize = false;
    ASSERT_TRUE(lib.load(kData + "chicken_brown.json", headless));
    EXPECT_NE(lib.find("chicken_brown/body"), nullptr);
    const auto since = Log::nextIndex();
    // The same unknown name is asked for twice, and the second miss must add no line to the log.
    EXPECT_EQ(lib.find("chicken_brown/nope"), nullptr);
    EXPECT_EQ(lib.find("chicken_brown/nope"), nullptr);
    EXPECT_EQ(Log::since(since).size(), 1u);
    // Reloading an atlas of the same name replaces it and keeps lookups valid.
    ASSERT_TRUE(lib.load(kData + "chicken_brown.json", headless));
    EXPECT_EQ(lib.atlasCount(), 1u);
    // The lookup must lead into the atlas now held, not the one it replaced, so the address is
    // compared with that atlas's own first sprite.
    EXPECT_EQ(lib.find("chicken_brown/body"), &lib.atlas("chicken_brown")->sprites()[0]);
}

}  // namespace
}  // namespace hl
