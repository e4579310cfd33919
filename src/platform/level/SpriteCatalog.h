#pragma once
// What the atlases under assets/art list, read from their JSON alone (no
// drawing is rasterised): each sprite's full name, drawing file, pivot and
// size. Maps use it to turn the images a tileset or image layer shows into
// atlas sprites, and the content check uses it to find missing drawings.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hl {

struct CatalogSprite {
    std::string fullName;   // "farm/grass_top"
    std::string drawing;    // the SVG/PNG on disk, normalised
    std::string atlasFile;  // the atlas JSON that lists it
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pixelSize;         // from the drawing's header; zero when unreadable
    float pixelsPerUnit = 100.0f;
    Vec2 size() const { return {pixelSize.x / pixelsPerUnit, pixelSize.y / pixelsPerUnit}; }
};

struct CatalogProblem {
    std::string file;
    std::string path;
    std::string message;
};

class SpriteCatalog {
public:
    // Reads every assets/art/*.atlas.json, in name order.
    static SpriteCatalog read(const std::string& assetsDir);
    // Shared, read once per assets folder for the life of the process.
    static const SpriteCatalog& shared(const std::string& assetsDir);

    const CatalogSprite* find(const std::string& fullName) const;
    // The sprite drawn from this file (the first atlas in name order lists it); null if none.
    const CatalogSprite* findByDrawing(const std::string& path) const;
    const std::vector<CatalogSprite>& sprites() const { return sprites_; }
    // What was wrong with the atlases (missing drawings, bad fields), file relative to assets.
    const std::vector<CatalogProblem>& problems() const { return problems_; }

    // Width and height from an SVG's <svg> tag (width/height, else viewBox); false if unreadable.
    static bool svgSize(const std::string& path, Vec2& size);
    static std::string normalise(const std::string& path);

private:
    void readAtlas(const std::string& assetsDir, const std::string& file);

    std::vector<CatalogSprite> sprites_;
    std::map<std::string, std::size_t> byName_;
    std::map<std::string, std::size_t> byDrawing_;
    std::vector<CatalogProblem> problems_;
};

}  // namespace hl
