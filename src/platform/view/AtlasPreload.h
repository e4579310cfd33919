#pragma once
// The sprites of a start, made while the program is still opening its window:
// on a thread of its own, every atlas file is read (side by side on the worker
// pool), and the atlases the first scene draws are rasterised or read from
// the page cache — the ones it drew last time, or, on a first start, the
// ones its scene file names sprites of. The render system takes the library
// on its first frame when it was made for the assets, density and cache
// folder it would use itself; otherwise it is dropped and nothing changes.
//
//   auto preload = AtlasPreload::start({assetsDir, "Title", true, 0.75f, cacheFolder});
//   ...  // open the window, load the scene
//   view.usePreload(preload);
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/AtlasPageCache.h"
#include "platform/render/SpriteLibrary.h"

namespace hl {

class AtlasPreload {
public:
    struct Request {
        std::string assetsDir;
        std::string scene;        // the first scene: its atlases get their pixels
        bool rasterize = true;    // false: sizes only (a renderer without pixels)
        float density = 1.0f;     // output pixels per drawing pixel
        std::filesystem::path cacheFolder;
    };

    static std::shared_ptr<AtlasPreload> start(Request request);
    ~AtlasPreload();
    AtlasPreload(const AtlasPreload&) = delete;
    AtlasPreload& operator=(const AtlasPreload&) = delete;

    const Request& request() const { return request_; }
    // Waits for the library; only once.
    SpriteLibrary take();
    // The atlases given pixels ahead of the first frame.
    const std::vector<std::string>& prefetched() const { return prefetched_; }

    // Every *.atlas.json of the assets folder's art folder, in name order (a
    // later atlas of the same name replaces an earlier one, so the order must not vary).
    static std::vector<std::string> atlasFiles(const std::string& assetsDir);
    // The atlases the scene has drawn before (kept in the page cache folder), in name order.
    static std::vector<std::string> learnedAtlases(const AtlasPageCache& cache, const std::string& scene,
                                                   const SpriteLibrary& library);
    // The atlases whose sprites a scene file names, in the order they first appear.
    static std::vector<std::string> sceneAtlases(const std::string& sceneFile, const SpriteLibrary& library);

private:
    explicit AtlasPreload(Request request);
    SpriteLibrary build();

    Request request_;
    AtlasPageCache cache_;  // the atlases point at it: it lives as long as they may rasterise
    std::vector<std::string> prefetched_;
    std::future<SpriteLibrary> library_;
};

}  // namespace hl
