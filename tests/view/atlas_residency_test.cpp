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

std::size_t pixelsOf(const SpriteLibrary& lib, std::initializer_list<const char*> atlases) {
    std::size_t n = 0;
    for (const char* a : atlases) n += lib.atlas(a)->pixelBytes();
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
    EXPECT_EQ(lib.residentBytes(), pixelsOf(lib, {"chicken_white", "ui"}));

    // Back to the farm: its atlas comes back from the cache made on the first visit.
    const int decodedBefore = lib.pagesFromCache();
    v.engine->scenes().loadNow("Farm");
    v.frame();
    EXPECT_TRUE(lib.atlas("farm")->resident());
    EXPECT_FALSE(lib.atlas("chicken_white")->resident());
    EXPECT_GT(lib.pagesFromCache(), decodedBefore);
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
