/*
 * Builds a sprite library on a separate thread and hands it over once. start() launches build(),
 * which loads the sorted atlas files with their pixels deferred, then picks the atlases to
 * prefetch: first those recorded for the scene in the cache folder, else those its JSON file
 * names. take() blocks until that is done. The thread works on the object's own request and cache,
 * so the object must outlive it.
 */
#include "platform/view/AtlasPreload.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"
#include "platform/render/AtlasLoadOptions.h"
#include "platform/render/WorkerPool.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

// Scene names become file names in the cache folder: only plain names do.
bool plainSceneName(const std::string& scene) {
    // Refuses ".." anywhere, so "a..b" fails as well as "../a".
    return !scene.empty() && scene.find_first_of("/\\") == std::string::npos && scene.find("..") == std::string::npos;
}

// Walks the JSON recursively and keeps each atlas once, in order of first appearance. For objects
// the loop visits values, not keys.
void collectAtlases(const nlohmann::json& j, const SpriteLibrary& library, std::vector<std::string>& names) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        const std::size_t slash = s.find('/');
        // "ui/button" gives the atlas "ui"; a string with no slash, or with nothing before it,
        // names none.
        if (slash == std::string::npos || slash == 0) return;
        const std::string atlas = s.substr(0, slash);
        if (std::find(names.begin(), names.end(), atlas) != names.end()) return;
        // Only a real sprite counts: paths and other words with a slash do not.
        if (const SpriteAtlas* a = library.atlas(atlas); a && a->find(s)) names.push_back(atlas);
        return;
    }
    if (j.is_array() || j.is_object())
        for (const auto& item : j) collectAtlases(item, library, names);
}

}  // namespace

AtlasPreload::AtlasPreload(Request request) : request_(std::move(request)), cache_(request_.cacheFolder) {}

AtlasPreload::~AtlasPreload() {
    // After take() the future is no longer valid and there is nothing to wait for.
    if (library_.valid()) library_.wait();  // the thread reads this object
}

std::shared_ptr<AtlasPreload> AtlasPreload::start(Request request) {
    std::shared_ptr<AtlasPreload> preload(new AtlasPreload(std::move(request)));
    AtlasPreload* self = preload.get();
    // A raw pointer is enough because the destructor waits for the thread.
    preload->library_ = std::async(std::launch::async, [self] { return self->build(); });
    return preload;
}

// get() empties the future, so a second call returns an empty library instead of waiting.
SpriteLibrary AtlasPreload::take() { return library_.valid() ? library_.get() : SpriteLibrary{}; }

SpriteLibrary AtlasPreload::build() {
    AtlasLoadOptions options;
    options.rasterize = request_.rasterize;
    options.pixelScale = request_.density;
    options.deferPixels = true;
    options.cache = &cache_;
    options.pool = &WorkerPool::shared();
    SpriteLibrary library;
    library.loadAll(atlasFiles(request_.assetsDir), options);
    if (!request_.rasterize) return library;
    // Written on the build thread: read prefetched_ only after take() has returned.
    prefetched_ = learnedAtlases(cache_, request_.scene, library);
    // A first start has learned nothing yet: the sprites the scene file names.
    if (prefetched_.empty() && plainSceneName(request_.scene))
        prefetched_ = sceneAtlases((fs::path(request_.assetsDir) / "scenes" / (request_.scene + ".json")).string(),
                                   library);
    library.prefetch(prefetched_);
    return library;
}

std::vector<std::string> AtlasPreload::atlasFiles(const std::string& assetsDir) {
    const fs::path art = fs::path(assetsDir) / "art";
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code overloads make a missing folder end the loop with a log line instead of an
    // exception.
    for (fs::directory_iterator it(art, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The suffix is 11 characters long, so a file called just ".atlas.json" is skipped.
        if (name.size() > 11 && name.ends_with(".atlas.json")) files.push_back(it->path().string());
    }
    if (ec) Log::error("{}: cannot list the art folder ({}); no sprites", art.string(), ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> AtlasPreload::learnedAtlases(const AtlasPageCache& cache, const std::string& scene,
                                                      const SpriteLibrary& library) {
    std::vector<std::string> names;
    if (!cache.enabled() || !plainSceneName(scene)) return names;
    std::ifstream in(cache.folder() / (scene + ".scene"));
    // One atlas name per line; names the library does not have are dropped.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && library.atlas(line)) names.push_back(line);
    return names;
}

std::vector<std::string> AtlasPreload::sceneAtlases(const std::string& sceneFile, const SpriteLibrary& library) {
    std::vector<std::string> names;
    std::ifstream in(sceneFile, std::ios::binary);
    if (!in) return names;
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = parseJsonBounded(text.str());
    // Text that does not parse gives a discarded value and so an empty list.
    if (!doc.is_discarded()) collectAtlases(doc, library, names);
    return names;
}

}  // namespace hl
