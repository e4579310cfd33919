// Atlases get their pixels when a scene first draws them and lose them when a
// scene that does not draw them takes over, counted by the renderer itself;
// the pictures are the same whether the pages came from the cache or not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

// The real art with two small scenes: the farm and the logo, then the logo and a chicken.
class TwoScenes {
public:
    TwoScenes() {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("henloop-residency-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const fs::path real = fs::path(HENLOOP_SOURCE_DIR) / "assets";
        fs::create_directories(root / "assets/scenes");
        for (const char* shared : {"art", "engine"}) fs::create_directory_symlink(real / shared, root / "assets" / shared);
        scene("Farm", {"farm/bg_sky", "ui/title_logo"});
        scene("Coop", {"ui/title_logo", "chicken_white/idle_0"});
    }
    ~TwoScenes() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string assets() const { return (root / "assets").string(); }
    std::string cache() const { return (root / "cache").string(); }

    fs::path root;

private:
    void scene(const std::string& name, std::initializer_list<const char*> sprites) {
        std::ofstream out(root / "assets/scenes" / (name + ".json"));
        out << R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]})";
        float x = -3;
        for (const char* s : sprites) {
            out << R"(, {"name": ")" << s << R"(", "position": [)" << x << R"(, 0], "components": [{"type": "SpriteRenderer", "sprite": ")"
                << s << R"("}]})";
            x += 3;
        }
        out << "]}";
    }
};

// Bytes the atlases' pages take as textures.
std::size_t pixelsOf(const SpriteLibrary& lib, std::initializer_list<const char*> atlases) {
    std::size_t n = 0;
    for (const char* a : atlases) n += lib.atlas(a)->pageBytes();
    return n;
}

TEST(AtlasResidency, ASceneChangeFreesWhatTheNextSceneDoesNotDrawAndKeepsWhatBothDraw) {
    TwoScenes t;
    auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{640, 360});
    OffscreenRenderer& out = *offscreen;
    ViewEngine v(std::move(offscreen), 1, t.assets());
    v.view->setCacheFolder(t.cache());
    const SpriteLibrary& lib = v.view->sprites();

    v.engine->scenes().loadNow("Farm");
    v.frame();
    EXPECT_EQ(lib.usedAtlases(), (std::vector<std::string>{"farm", "ui"}));
    EXPECT_EQ(lib.residentAtlasCount(), 2u);  // of every atlas in the art folder, only these two
    EXPECT_GT(lib.atlasCount(), 10u);
    EXPECT_EQ(out.pageTextureBytes(), pixelsOf(lib, {"farm", "ui"}));
    const TexturePage* logoPage = lib.find("ui/title_logo")->page;
    ASSERT_NE(logoPage, nullptr);
    const std::uint64_t logoPageId = logoPage->id;

    v.engine->scenes().loadNow("Coop");
    v.frame();
    EXPECT_FALSE(lib.atlas("farm")->resident());
    EXPECT_EQ(lib.find("farm/bg_sky")->page, nullptr);
    EXPECT_TRUE(lib.atlas("chicken_white")->resident());
    // The logo's atlas stayed: the same page, not made again.
    ASSERT_NE(lib.find("ui/title_logo")->page, nullptr);
    EXPECT_EQ(lib.find("ui/title_logo")->page->id, logoPageId);
    EXPECT_EQ(lib.residentAtlasCount(), 2u);
    EXPECT_EQ(out.pageTextureBytes(), pixelsOf(lib, {"chicken_white", "ui"}));
    EXPECT_EQ(lib.residentPageBytes(), pixelsOf(lib, {"chicken_white", "ui"}));

    // Back to the farm: its atlas comes back from the cache made on the first visit.
    const int decodedBefore = lib.pagesFromCache();
    v.engine->scenes().loadNow("Farm");
    v.frame();
    EXPECT_TRUE(lib.atlas("farm")->resident());
    EXPECT_FALSE(lib.atlas("chicken_white")->resident());
    EXPECT_GT(lib.pagesFromCache(), decodedBefore);
    EXPECT_EQ(lib.residentBytes(), 0u);  // every page went to the renderer
}

// Every page is held once: here until the renderer has it (drawn, or uploaded
// after the frame that made it), then only there.
// A renderer that loses its textures gets the pixels again from the cache
// (or the drawings without one), and draws the same picture.
TEST(AtlasResidency, UploadedPagesLetTheirPixelsGoAndMakeThemAgainWhenTheRendererLosesThem) {
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "with the page cache" : "without a cache");
        TwoScenes t;
        auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{640, 360});
        OffscreenRenderer& out = *offscreen;
        ViewEngine v(std::move(offscreen), 1, t.assets());
        v.view->setCacheFolder(cached ? t.cache() : "");
        const SpriteLibrary& lib = v.view->sprites();
        v.engine->scenes().loadNow("Farm");
        v.frame();
        const TexturePage* sky = lib.find("farm/bg_sky")->page;
        ASSERT_NE(sky, nullptr);
        EXPECT_FALSE(sky->hasPixels());
        EXPECT_GT(out.pageTextureBytes(), 0u);
        EXPECT_EQ(lib.residentBytes(), 0u);
        EXPECT_EQ(out.pageTextureBytes(), lib.residentPageBytes());
        PixelImage before;
        ASSERT_TRUE(out.capture(before));

        out.releaseTextures();  // as a lost device does
        EXPECT_EQ(out.pageTextureBytes(), 0u);
        v.frame();
        EXPECT_EQ(lib.find("farm/bg_sky")->page, sky);  // the same page, its pixels made again
        EXPECT_FALSE(sky->hasPixels());
        EXPECT_EQ(lib.residentBytes(), 0u);
        EXPECT_EQ(out.pageTextureBytes(), lib.residentPageBytes());
        PixelImage after;
        ASSERT_TRUE(out.capture(after));
        EXPECT_TRUE(before.argb == after.argb);
    }
}

// A window the test sizes: drawn frames go nowhere, released pages are counted.
class SizedRenderer : public Renderer {
public:
    PixelSize size{1280, 720};
    int pagesReleased = 0;
    PixelSize outputSize() const override { return size; }
    FrameStats render(const DrawList&, const FrameSettings&) override { return {}; }
    bool drawsPixels() const override { return true; }
    void releasePage(std::uint64_t) override { ++pagesReleased; }
};

TEST(AtlasResidency, DensityFollowsTheWindowAndGrowsWithIt) {
    struct Case {
        PixelSize window;
        float density;
    };
    // Pixels per drawing pixel: the view's height over 1080, up to a whole 24th.
    for (const Case& c : {Case{{1280, 720}, 16.0f / 24}, Case{{1600, 900}, 20.0f / 24}, Case{{1920, 1080}, 1.0f},
                          Case{{1366, 768}, 18.0f / 24}, Case{{2340, 1080}, 1.0f}, Case{{640, 360}, 0.5f}}) {
        auto r = std::make_unique<SizedRenderer>();
        r->size = c.window;
        ViewEngine v(std::move(r), 1, postcardAssets());
        v.view->setCacheFolder("");
        v.frame();
        EXPECT_FLOAT_EQ(v.view->atlasPixelScale(), c.density) << c.window.width << "x" << c.window.height;
    }

    TwoScenes t;
    auto sized = std::make_unique<SizedRenderer>();
    SizedRenderer& window = *sized;
    ViewEngine v(std::move(sized), 1, t.assets());
    v.view->setCacheFolder(t.cache());
    const SpriteLibrary& lib = v.view->sprites();
    v.engine->scenes().loadNow("Farm");
    v.frame();
    const std::size_t small = lib.residentPageBytes();
    EXPECT_FLOAT_EQ(lib.atlas("farm")->density(), 16.0f / 24);

    window.size = {1920, 1080};  // fullscreen
    for (int i = 0; i + 1 < RenderSystem::kDensitySettleFrames; ++i) v.frame();
    EXPECT_FLOAT_EQ(lib.atlas("farm")->density(), 16.0f / 24);  // not on every frame of a resize
    v.frame();
    v.frame();
    EXPECT_FLOAT_EQ(v.view->atlasPixelScale(), 1.0f);
    EXPECT_FLOAT_EQ(lib.atlas("farm")->density(), 1.0f);
    EXPECT_FLOAT_EQ(lib.atlas("chicken_white")->density(), 1.0f);  // not drawn yet: made at it when it is
    EXPECT_TRUE(lib.atlas("farm")->resident());
    EXPECT_NE(lib.find("farm/bg_sky")->page, nullptr);
    EXPECT_GT(window.pagesReleased, 0);
    EXPECT_GT(lib.residentPageBytes(), small * 3 / 2);  // drawings 1.5 times as wide and high

    window.size = {1280, 720};  // back in a window: the sharper pages stay
    for (int i = 0; i < 2 * RenderSystem::kDensitySettleFrames; ++i) v.frame();
    EXPECT_FLOAT_EQ(lib.atlas("farm")->density(), 1.0f);
}

// One frame of the postcard, drawn by a fresh engine (a fresh start of the program).
PixelImage postcard(const std::string& cacheFolder, int* rasterised = nullptr, int* decoded = nullptr) {
    auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{960, 540});
    OffscreenRenderer& out = *offscreen;
    ViewEngine v(std::move(offscreen), 1, postcardAssets());
    v.view->setCacheFolder(cacheFolder);
    v.engine->scenes().loadNow("FarmPostcard");
    v.frame();
    PixelImage img;
    EXPECT_TRUE(out.capture(img));
    if (rasterised) *rasterised = v.view->sprites().atlasesRasterised();
    if (decoded) *decoded = v.view->sprites().pagesFromCache();
    return img;
}

TEST(AtlasResidency, PicturesAreTheSameWithAndWithoutTheCache) {
    TwoScenes t;  // for its empty cache folder
    int rasterised = 0, decoded = 0;
    const PixelImage none = postcard("");
    const PixelImage cold = postcard(t.cache(), &rasterised, &decoded);
    EXPECT_GT(rasterised, 0);
    EXPECT_EQ(decoded, 0);
    const PixelImage warm = postcard(t.cache(), &rasterised, &decoded);
    // A second start rasterises nothing: every page it draws comes from the cache.
    EXPECT_EQ(rasterised, 0);
    EXPECT_GT(decoded, 0);
    ASSERT_FALSE(none.empty());
    EXPECT_TRUE(none.argb == cold.argb);
    EXPECT_TRUE(none.argb == warm.argb);
}

}  // namespace
}  // namespace hl::test
