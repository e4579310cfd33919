// A start's sprites made ahead on other threads: the first frame is the same
// picture as without them, and on a first start (an empty page cache) the
// atlases named by the scene file are the ones its first frame draws.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/view/AtlasPreload.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

constexpr PixelSize kOutput{960, 540};

struct FirstFrame {
    PixelImage picture;
    std::vector<std::string> drawn;
    bool tookPreload = false;
};

FirstFrame firstFrame(const std::string& cacheFolder, std::shared_ptr<AtlasPreload> preload) {
    auto offscreen = std::make_unique<OffscreenRenderer>(kOutput);
    OffscreenRenderer& out = *offscreen;
    ViewEngine v(std::move(offscreen), 1, postcardAssets());
    v.view->setCacheFolder(cacheFolder);
    v.view->usePreload(std::move(preload));
    v.engine->scenes().loadNow("FarmPostcard");
    v.frame();
    FirstFrame f;
    EXPECT_TRUE(out.capture(f.picture));
    f.drawn = v.view->sprites().usedAtlases();
    f.tookPreload = v.view->tookPreload();
    return f;
}

TEST(AtlasPreload, AFirstStartMakesWhatTheFirstFrameDrawsAheadAndDrawsTheSamePicture) {
    const fs::path cache = fs::temp_directory_path() / ("henloop-preload-" + std::to_string(::getpid()));
    const FirstFrame plain = firstFrame("", nullptr);
    ASSERT_FALSE(plain.picture.empty());
    ASSERT_FALSE(plain.drawn.empty());

    for (const char* start : {"first start", "second start"}) {
        SCOPED_TRACE(start);
        auto preload = AtlasPreload::start(
            {postcardAssets(), "FarmPostcard", true, RenderSystem::densityFor(kOutput), cache});
        const FirstFrame ahead = firstFrame(cache.string(), preload);
        EXPECT_TRUE(ahead.tookPreload);
        EXPECT_TRUE(ahead.picture.argb == plain.picture.argb);
        EXPECT_EQ(ahead.drawn, plain.drawn);
        std::vector<std::string> made = preload->prefetched();
        std::sort(made.begin(), made.end());
        EXPECT_EQ(made, plain.drawn);  // no atlas the frame draws waits for it, and none more is made
    }

    // Made for another density (a window that opened larger than asked): dropped, the same picture.
    auto wrong = AtlasPreload::start({postcardAssets(), "FarmPostcard", true, 2.0f, cache});
    const FirstFrame dropped = firstFrame(cache.string(), wrong);
    EXPECT_FALSE(dropped.tookPreload);
    EXPECT_TRUE(dropped.picture.argb == plain.picture.argb);
    AtlasPageCache::finishWrites();
    std::error_code ec;
    fs::remove_all(cache, ec);
}

}  // namespace
}  // namespace hl::test
