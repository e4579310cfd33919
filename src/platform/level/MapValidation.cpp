// ContentValidator: maps and the tilesets they use.
#include <filesystem>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/level/ContentValidator.h"
#include "platform/level/MapBuilder.h"
#include "platform/level/SpriteCatalog.h"
#include "platform/map/TiledMapLoader.h"

namespace hl {

namespace fs = std::filesystem;

namespace {

// Cuts the assets root off a path so problems name files the way filesIn does; a path outside the
// root comes back whole. `root` must be normalised already, and the added slash keeps a sibling
// such as "assets2" from matching "assets".
std::string relativeToAssets(const std::string& path, const std::string& root) {
    const std::string full = SpriteCatalog::normalise(path);
    return full.starts_with(root + "/") ? full.substr(root.size() + 1) : full;
}

}  // namespace

// Each map passes three stages: reading, a check of its tilesets, and a trial build. A map without
// a usable size stops after the first.
void ContentValidator::checkMaps(const SpriteCatalog& catalog, std::vector<LevelProblem>& out) {
    const std::string root = SpriteCatalog::normalise(engine_.config().assetsDir);
    std::set<std::string> tilesetsSeen;
    for (const std::string& file : filesIn("maps", {".tmj"})) {
        TiledMapLoader reader(engine_.config().assetsDir, false);
        TiledMapLoadResult loaded = reader.load(file);
        for (const auto& p : loaded.problems) out.push_back({p.file, p.path, p.message});
        if (loaded.map.width <= 0 || loaded.map.height <= 0 || loaded.map.tileWidth <= 0 || loaded.map.tileHeight <= 0) {
            // The general message is added only when the reader gave no reason of its own.
            if (loaded.problems.empty()) out.push_back({file, "", "not a map with a size and a tile size"});
            continue;
        }
        // Every tile of every tileset must show an atlas sprite, used on this map or not.
        for (const TiledTileset& ts : loaded.map.tilesets) {
            const std::string tsFile = ts.resolvedPath.empty() ? file : relativeToAssets(ts.resolvedPath, root);
            // insert().second is false for a tileset file an earlier map brought in, so a shared
            // tileset is reported once. An embedded tileset has no path of its own and is checked
            // with its map.
            if (!ts.resolvedPath.empty() && !tilesetsSeen.insert(tsFile).second) continue;
            if (!ts.isCollection()) {
                // Walks the ids rather than ts.tiles, because a grid tile without an entry of its
                // own must be reported too.
                for (int id = 0; id < ts.tileCount; ++id) {
                    const TiledTile* t = ts.findTile(id);
                    const std::string sprite = t ? t->properties.getString("sprite") : std::string();
                    if (sprite.empty())
                        out.push_back({tsFile, "tiles[" + std::to_string(id) + "]",
                                       "a tile of an image grid needs a 'sprite' property naming its atlas sprite"});
                    else if (!catalog.find(sprite))
                        out.push_back({tsFile, "tiles[" + std::to_string(id) + "]", "no atlas sprite named '" + sprite + "'"});
                }
                continue;
            }
            for (const TiledTile& t : ts.tiles) {
                const std::string at = "tiles[id " + std::to_string(t.id) + "]";
                const std::string sprite = t.properties.getString("sprite");
                if (!sprite.empty()) {
                    if (!catalog.find(sprite)) out.push_back({tsFile, at, "no atlas sprite named '" + sprite + "'"});
                    // A 'sprite' property decides alone; the tile's image is then not looked at.
                    continue;
                }
                // The error_code overload returns false instead of throwing when the path cannot
                // be examined.
                std::error_code ec;
                if (t.image.resolvedPath.empty() || !fs::is_regular_file(t.image.resolvedPath, ec))
                    out.push_back({tsFile, at + ".image", "no image file '" + t.image.source + "'"});
                else if (!catalog.findByDrawing(t.image.resolvedPath))
                    out.push_back({tsFile, at + ".image", "the image '" + t.image.source + "' is not listed by any atlas"});
            }
        }
        // Building the map finds the rest; prefab problems of their own are reported with the prefabs.
        MapBuilder builder(engine_, catalog);
        MapBuildResult built = builder.build(loaded.map, file);
        for (auto& p : built.problems) {
            // A tile without a sprite was reported above, once for its tileset.
            const bool tileSprite = p.path.find(": tile ") != std::string::npos &&
                                    (p.message.find("is not listed by any atlas") != std::string::npos ||
                                     p.message.find("no atlas sprite named") != std::string::npos);
            // The filter matches the builder's wording, so rewording those messages there would
            // bring the duplicates back here.
            if (tileSprite) continue;
            out.push_back(std::move(p));
        }
        // These trees never join a scene; they are marked destroyed before `built` goes out of
        // scope and frees them.
        for (auto& layer : built.layers) layer->markDestroyedTree();
    }
}

}  // namespace hl
