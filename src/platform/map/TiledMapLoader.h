#pragma once
// Reads a .tmj map with its external tilesets (.tsj) and object templates
// (.tj). Every path inside those files is relative to the file that names it
// and must stay inside the assets folder given here; a path that leaves it is
// reported and not followed.
#include <cstdint>
#include <string>

#include "platform/map/TiledMapLoadResult.h"

namespace hl {

class TiledMapLoader {
public:
    // A map, tileset or template file larger than this is refused unread: the
    // largest map (TiledMap::kMaxCells) with a few layers fits well within it.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{32} << 20;

    // `logProblems`: write each problem as one warning line ("file: path: message").
    explicit TiledMapLoader(std::string assetsRoot, bool logProblems = true);

    // `path` is relative to the assets folder, or absolute inside it.
    TiledMapLoadResult load(const std::string& path) const;

    const std::string& assetsRoot() const { return root_; }

private:
    std::string root_;
    bool logProblems_;
};

}  // namespace hl
