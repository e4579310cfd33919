// The page cache through the atlas: a second load decodes instead of
// rasterising, a changed drawing makes a new page, a damaged entry is made
// again and never shown, and the pixels are the same either way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/AtlasPageCache.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/WorkerPool.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

// The test atlas copied into a folder of its own, with an empty cache beside it.
class CacheFolder {
public:
    CacheFolder() : root(uniqueRoot()), cache(root / "cache") {
        const fs::path data = fs::path(HENLOOP_SOURCE_DIR) / "tests/render/data";
        fs::create_directories(root / "art/chicken");
        fs::copy_file(data / "chicken_brown.json", root / "art/chicken_brown.json");
        for (const char* svg : {"body.svg", "arrow.svg", "panel.svg"})
            fs::copy_file(data / "chicken" / svg, root / "art/chicken" / svg);
    }
    ~CacheFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // With a pool (and small pages, so there are several), the work is shared out.
    std::unique_ptr<SpriteAtlas> load(bool cached = true, WorkerPool* pool = nullptr) const {
        AtlasLoadOptions o;
        o.deferPixels = true;
        o.pool = pool;
        if (pool) o.maxPageSize = 80;
        o.cache = cached ? &cache : nullptr;
        return SpriteAtlas::load((root / "art/chicken_brown.json").string(), o);
    }
    std::vector<fs::path> entries() const {
        AtlasPageCache::finishWrites();  // entries are written in the background
        std::vector<fs::path> out;
        std::error_code ec;
        for (fs::directory_iterator it(cache.folder(), ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".pages") out.push_back(it->path());
        return out;
    }

    fs::path root;
    AtlasPageCache cache;

private:
    static fs::path uniqueRoot() {
        static int counter = 0;
        return fs::temp_directory_path() /
               ("henloop-atlascache-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }
};

// Pages and places of two rasterisations are the same, pixel for pixel.
void expectSamePixels(const AtlasPixels& a, const AtlasPixels& b) {
    ASSERT_EQ(a.pages.size(), b.pages.size());
    for (std::size_t i = 0; i < a.pages.size(); ++i) {
        EXPECT_EQ(a.pages[i]->image.width, b.pages[i]->image.width);
        EXPECT_EQ(a.pages[i]->image.height, b.pages[i]->image.height);
        EXPECT_TRUE(a.pages[i]->image.argb == b.pages[i]->image.argb) << "page " << i;
    }
    ASSERT_EQ(a.places.size(), b.places.size());
    for (std::size_t i = 0; i < a.places.size(); ++i) {
        EXPECT_EQ(a.places[i].page, b.places[i].page);
        EXPECT_EQ(a.places[i].region, b.places[i].region);
        EXPECT_EQ(a.places[i].placeholder, b.places[i].placeholder);
    }
}

TEST(AtlasPageCache, SecondLoadDecodesTheSamePagesFromTheCache) {
    CacheFolder f;
    const AtlasPixels uncached = f.load(false)->rasterise();
    EXPECT_TRUE(f.entries().empty());

    auto first = f.load();
    EXPECT_FALSE(first->resident());  // deferred: sizes only until asked
    EXPECT_EQ(first->find("body")->size, (Vec2{2.0f, 2.0f}));
    const AtlasPixels cold = first->rasterise();
    EXPECT_FALSE(cold.fromCache);
    ASSERT_EQ(f.entries().size(), 1u);

    auto second = f.load();
    AtlasPixels warm = second->rasterise();
    EXPECT_TRUE(warm.fromCache);
    expectSamePixels(uncached, cold);
    expectSamePixels(cold, warm);

    // Adopted, the sprites point into the decoded pages; released, they keep their place and size.
    const Sprite* body = second->find("body");
    second->adopt(std::move(warm));
    ASSERT_TRUE(second->resident());
    ASSERT_NE(body->page, nullptr);
    EXPECT_EQ(body->page->image.at(int(body->region.x) + 10, int(body->region.y) + 10), (Rgba8{0xA0, 0x52, 0x2D, 0xFF}));
    EXPECT_GT(second->pixelBytes(), 0u);
    second->releasePixels();
    EXPECT_EQ(second->find("body"), body);
    EXPECT_EQ(body->page, nullptr);
    EXPECT_EQ(second->pixelBytes(), 0u);
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AtlasPageCache, ManyThreadsMakeWriteAndReadTheSameBytesAsOne) {
    WorkerPool pool(3);
    CacheFolder f;
    AtlasLoadOptions alone;
    alone.maxPageSize = 80;  // several pages, as the pool's loads below have
    const AtlasPixels serial = SpriteAtlas::load((f.root / "art/chicken_brown.json").string(), alone)->rasterise();
    const AtlasPixels shared = f.load(true, &pool)->rasterise();
    ASSERT_GT(shared.pages.size(), 1u);
    expectSamePixels(serial, shared);

    // An entry compressed on many threads is the same file as one compressed on one.
    const AtlasPageCache cache(f.cache);
    ASSERT_TRUE(cache.write("probe", 1.0f, 7, serial));
    const std::string one = bytesOf(cache.entryPath("probe", 1.0f, 7));
    ASSERT_TRUE(cache.write("probe", 1.0f, 7, serial, &pool));
    EXPECT_EQ(bytesOf(cache.entryPath("probe", 1.0f, 7)), one);

    // Read back (waiting for the entry written in the background), inflated on many threads.
    const AtlasPixels back = f.load(true, &pool)->rasterise();
    EXPECT_TRUE(back.fromCache);
    expectSamePixels(serial, back);
}

TEST(AtlasPageCache, AChangedDrawingMakesANewPage) {
    CacheFolder f;
    const AtlasPixels before = f.load()->rasterise();
    const fs::path oldEntry = f.entries().at(0);

    // The beak turns blue.
    const fs::path body = f.root / "art/chicken/body.svg";
    std::stringstream text;
    text << std::ifstream(body).rdbuf();
    std::string svg = text.str();
    const auto beak = svg.find("#ff8000");
    ASSERT_NE(beak, std::string::npos);
    svg.replace(beak, 7, "#0000ff");
    std::ofstream(body, std::ios::trunc) << svg;

    auto changed = f.load();
    const AtlasPixels after = changed->rasterise();
    EXPECT_FALSE(after.fromCache);
    const AtlasPixels::Place& place = after.places.at(0);
    const PixelImage& page = after.pages.at(std::size_t(place.page))->image;
    EXPECT_EQ(page.at(int(place.region.x) + 56, int(place.region.y) + 32), (Rgba8{0x00, 0x00, 0xFF, 0xFF}));
    // One entry per atlas and density: the old drawing's is gone.
    ASSERT_EQ(f.entries().size(), 1u);
    EXPECT_NE(f.entries()[0], oldEntry);
    const AtlasPixels again = f.load()->rasterise();
    EXPECT_TRUE(again.fromCache);
    expectSamePixels(after, again);
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

class DamagedEntry : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedEntry, IsReportedAndRasterisedAgain) {
    CacheFolder f;
    const AtlasPixels good = f.load()->rasterise();
    const fs::path entry = f.entries().at(0);
    std::string bytes;
    {
        std::stringstream ss;
        ss << std::ifstream(entry, std::ios::binary).rdbuf();
        bytes = ss.str();
    }
    GetParam().apply(bytes);
    std::ofstream(entry, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));

    const auto since = Log::nextIndex();
    const AtlasPixels rebuilt = f.load()->rasterise();
    EXPECT_FALSE(rebuilt.fromCache);
    expectSamePixels(good, rebuilt);
    int reports = 0;
    for (const LogLine& l : Log::since(since))
        reports += l.text.find(entry.string()) != std::string::npos && l.text.find("damaged") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // Written whole again: the next load decodes it.
    EXPECT_TRUE(f.load()->rasterise().fromCache);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedEntry,
    ::testing::Values(Damage{"empty", [](std::string& b) { b.clear(); }},
                      Damage{"cut_short", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"pixel_byte_flipped", [](std::string& b) { b[b.size() - 20] ^= 0x5A; }},
                      Damage{"foreign_header", [](std::string& b) { b.replace(0, 8, "GIF89a.."); }},
                      Damage{"trailing_bytes", [](std::string& b) { b += "extra"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtlasPageCache, FolderFollowsXdgCacheHome) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/somewhere", 1);
    EXPECT_EQ(AtlasPageCache::defaultFolder(), fs::path("/tmp/somewhere/henloop/atlas"));
    ::setenv("XDG_CACHE_HOME", "relative/not/allowed", 1);  // the standard ignores a relative path
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(AtlasPageCache::defaultFolder(), fs::path(home) / ".cache/henloop/atlas");
    }
    if (old) ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace hl
