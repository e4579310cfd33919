#pragma once
// Reads a .tmj map with its external tilesets (.tsj) and object templates
// (.tj). Every path inside those files is relative to the file that names it
// and must stay inside the assets folder given here; a path that leaves it is
// reported and not followed.
#include <string>

#include "platform/map/TiledMapLoadResult.h"

namespace hl {

class TiledMapLoader {
public:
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
