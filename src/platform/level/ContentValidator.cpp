/*
 * Runs the content checks over the assets folder and gathers what they find in one list. run reads
 * the sprite catalog once and hands it to the atlas, map and animation checks; each check appends
 * to the same vector, so problems come grouped by check. filesIn lists the files a check such as
 * the animation one goes through.
 */
#include "platform/level/ContentValidator.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/level/SpriteCatalog.h"

namespace hl {

namespace fs = std::filesystem;

ContentValidator::ContentValidator(Engine& engine, std::string builtAssetsDir)
    : engine_(engine), builtAssetsDir_(std::move(builtAssetsDir)) {}

std::vector<LevelProblem> ContentValidator::run() {
    std::vector<LevelProblem> out;
    // Read afresh: validation must see the files as they are now.
    const SpriteCatalog catalog = SpriteCatalog::read(engine_.config().assetsDir);
    checkAtlases(catalog, out);
    checkMaps(catalog, out);
    checkAnimations(catalog, out);
    checkSounds(out);
    return out;
}

void ContentValidator::checkAtlases(const SpriteCatalog& catalog, std::vector<LevelProblem>& out) const {
    for (const auto& p : catalog.problems()) out.push_back({p.file, p.path, p.message});
}

std::vector<std::string> ContentValidator::filesIn(const std::string& folder,
                                                   const std::vector<std::string>& endings) const {
    std::vector<std::string> files;
    const fs::path root(engine_.config().assetsDir);
    std::error_code ec;
    // A folder that does not exist gives an empty list, not a problem.
    if (!fs::is_directory(root / folder, ec)) return files;
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // The size test leaves out a file named just ".json", and the break keeps a file that
        // matches two endings from being listed twice.
        for (const auto& e : endings)
            if (name.size() > e.size() && name.ends_with(e)) {
                files.push_back(fs::relative(it->path(), root, ec).generic_string());
                break;
            }
    }
    // Directory iteration has no fixed order; sorting makes reports repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace hl
