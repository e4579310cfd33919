/*
 * Turns a path from data into a shared asset: the cache is asked first, and on a miss the path is
 * checked, the JSON read and the matching reader run. The caches are keyed by the path exactly as
 * given, so two spellings of one file load twice. Assets go out as shared pointers, so emptying
 * the caches does not pull a controller or timeline from under a component that still holds it.
 */
#include "platform/anim/AnimationLibrary.h"

#include "platform/anim/AnimatorControllerReader.h"
#include "platform/anim/TimelineAssetReader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace hl {

AnimationLibrary::AnimationLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::string AnimationLibrary::fullPath(const std::string& path) const {
    return assetsDir_.empty() ? path : assetsDir_ + "/" + path;
}

// Goes through the path piece by piece and refuses one that is exactly "..": "anim/../x.json"
// fails at its second piece, while "anim/..x.json" passes. Backslashes are refused outright
// because only '/' separates pieces here.
bool AnimationLibrary::insideAssets(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool AnimationLibrary::readFile(const std::string& path, nlohmann::json& doc) {
    if (!insideAssets(path)) {
        Log::error("{}: an animation file must be a path inside the assets folder", path);
        return false;
    }
    std::vector<LoadProblem> problems;
    doc = SceneLoader::readJsonFile(fullPath(path), &problems);
    if (problems.empty()) return true;
    Log::error("{}", problems.front().text());
    return false;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& path) {
    auto it = controllers_.find(path);
    if (it != controllers_.end()) return it->second;
    std::shared_ptr<const AnimatorController> loaded;
    nlohmann::json doc;
    if (readFile(path, doc)) loaded = AnimatorControllerReader::read(doc, fullPath(path));
    // A null result is stored too, which is why the lookup above tests for the entry and not for
    // the pointer.
    controllers_[path] = loaded;
    return loaded;
}

std::shared_ptr<const TimelineAsset> AnimationLibrary::timeline(const std::string& path) {
    auto it = timelines_.find(path);
    if (it != timelines_.end()) return it->second;
    std::shared_ptr<const TimelineAsset> loaded;
    nlohmann::json doc;
    if (readFile(path, doc)) loaded = TimelineAssetReader::read(doc, fullPath(path), path);
    timelines_[path] = loaded;
    return loaded;
}

void AnimationLibrary::clear() {
    controllers_.clear();
    timelines_.clear();
}

}  // namespace hl
