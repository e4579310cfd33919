#pragma once
// An image referenced by a tileset, a tile or an image layer.
#include <string>

namespace hl {

struct TiledImage {
    std::string source;        // as written, relative to the file that names it
    std::string resolvedPath;  // on disk; empty if the path left the assets folder
    int width = 0;
    int height = 0;
    std::string transparentColor;  // "#RRGGBB" or empty

    bool empty() const { return source.empty(); }
    bool operator==(const TiledImage& o) const {
        return source == o.source && width == o.width && height == o.height && transparentColor == o.transparentColor;
    }
};

}  // namespace hl
