/*
 * Turns a Tiled map into a tree of game objects, one holder per layer with its images, prefabs,
 * decorations or markers below it. The path overload of build loads the file, then calls the one
 * that takes a parsed map, which walks the layers depth first. A Run carries the state of one
 * build through the steps: result, layer counter, object ids and open references. References are
 * resolved after the layers exist, since an object may point at one in a later layer. A mistake in
 * one object or property becomes a problem line and the build goes on.
 */
#include "platform/level/MapBuilder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/body/TileGroundCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/level/MapParallax.h"
#include "platform/level/MapSize.h"
#include "platform/level/SpriteCatalog.h"
#include "platform/level/TileLayerRenderer.h"
#include "platform/map/MapCoordinates.h"
#include "platform/map/SolidGrid.h"
#include "platform/map/TiledMap.h"
#include "platform/map/TiledMapLoader.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string quote(const std::string& s) { return "'" + s + "'"; }

// Falls back from the name to the class to plain "object". The id is appended so that unnamed
// objects can be told apart, as in "object of class 'Chick' (id 7)".
std::string objectLabel(const TiledObject& o) {
    std::string label = o.name.empty() ? (o.type.empty() ? "object" : "object of class " + quote(o.type))
                                       : "object " + quote(o.name);
    return label + " (id " + std::to_string(o.id) + ")";
}

// The class becomes part of the path "prefabs/<name>.json". A name with a slash, a backslash or
// ".." is refused before the file system is asked, because it could lead out of that folder.
bool plainPrefabName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// A rotated offset: the editor turns clockwise with y down, which in the world (y up) is clockwise too.
Vec2 turnClockwise(Vec2 v, float degrees) {
    // A positive angle turns counter-clockwise when y points up, hence the minus. The offset (1,
    // 0) turned by 90 degrees has c = 0 and s = -1 and gives (0, -1): right becomes down, as in
    // the editor.
    const float r = -degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// The state of one build call, handed by reference from step to step so that two builds share none
// of it. map and out are borrowed pointers, and what they point to must outlive the Run.
struct MapBuilder::Run {
    const TiledMap* map = nullptr;
    std::string file;
    std::string root;  // assets folder, normalised
    MapCoordinates coords{0, 1, 1};
    MapBuildResult* out = nullptr;
    int layerIndex = 0;
    LoadContext refs;
    // resolveReferences reads entry i to name the property behind pending reference i, so this
    // list has to keep the order of refs.pending().
    std::vector<std::string> refWhere;  // one per pending reference
    // Borrowed pointers into the layer tree. They stay valid while the owning unique_ptrs are
    // moved about, because the objects themselves do not move.
    std::map<int, GameObject*> byId;
    // Objects that were not built, each with its label, so that a reference to one gets its own
    // message.
    std::map<int, std::string> skippedIds;
    Vec2 parallaxOrigin;  // map units: where the camera sees parallax layers as the editor draws them

    void problem(const std::string& path, const std::string& message) {
        out->problems.push_back({file, path, message});
    }
    // Pixels per map unit. One unit is one cell, so an object 48 pixels wide on 16 pixel tiles is
    // 3 units wide. Tile sizes must be above zero, since offsets and object sizes are divided by
    // them.
    float ppuX() const { return static_cast<float>(map->tileWidth); }
    float ppuY() const { return static_cast<float>(map->tileHeight); }
};

MapBuilder::MapBuilder(Engine& engine, const SpriteCatalog& catalog) : engine_(engine), catalog_(catalog) {}

MapBuildResult MapBuilder::build(const std::string& mapPath) {
    TiledMapLoader loader(engine_.config().assetsDir, false);
    TiledMapLoadResult loaded = loader.load(mapPath);
    MapBuildResult result;
    // Without these sizes no cell or unit can be worked out, so nothing is built and loaded is not
    // set here. The loader's problems are passed on, and a general one is added only when it had
    // none, so a failed load does not come back with an empty list.
    if (loaded.map.width <= 0 || loaded.map.height <= 0 || loaded.map.tileWidth <= 0 || loaded.map.tileHeight <= 0) {
        for (const auto& p : loaded.problems) result.problems.push_back({p.file, p.path, p.message});
        if (result.problems.empty()) result.problems.push_back({mapPath, "", "not a map with a size and a tile size"});
        return result;
    }
    result = build(loaded.map, mapPath);
    // The loader's problems go first. Later steps stay silent about what it has reported, such as
    // a tile that is in no tileset, so dropping its lines would leave those gaps unexplained.
    std::vector<LevelProblem> all;
    for (const auto& p : loaded.problems) all.push_back({p.file, p.path, p.message});
    for (auto& p : result.problems) all.push_back(std::move(p));
    result.problems = std::move(all);
    return result;
}

MapBuildResult MapBuilder::build(const TiledMap& map, const std::string& mapPath) {
    MapBuildResult result;
    Run run;
    run.map = &map;
    run.file = mapPath;
    run.root = SpriteCatalog::normalise(engine_.config().assetsDir);
    run.coords = MapCoordinates(map);
    run.out = &result;
    // The editor's parallax origin (pixels from the top-left corner, default the corner itself).
    float ox = 0.0f, oy = 0.0f;
    // The values are raw JSON text. strtof reads the number at the start, so "12.5" gives 12.5 and
    // text that starts with no number gives 0.
    for (const auto& e : map.extra) {
        if (e.key == "parallaxoriginx") ox = std::strtof(e.json.c_str(), nullptr);
        if (e.key == "parallaxoriginy") oy = std::strtof(e.json.c_str(), nullptr);
    }
    run.parallaxOrigin = run.coords.pixelToWorld({ox, oy});
    result.width = map.width;
    result.height = map.height;
    // Another orientation is reported, and the layers are then built all the same.
    if (map.orientation != "orthogonal") run.problem("orientation", "only orthogonal maps are supported");
    // The order matters: byId is complete only when the last layer has been built.
    buildLayerList(run, map.layers, nullptr, "");
    resolveReferences(run);
    result.loaded = true;
    return result;
}

// A group's children are built before the group itself is finished, and prefix grows with each
// level, so a nested problem reads "layer 'Back': layer 'Trees'".
void MapBuilder::buildLayerList(Run& run, const std::vector<TiledLayer>& layers, GameObject* parent,
                                const std::string& prefix) {
    for (const TiledLayer& layer : layers) {
        const std::string where = prefix + "layer " + quote(layer.name);
        std::unique_ptr<GameObject> built;
        switch (layer.kind) {
            case TiledLayerKind::Tiles: built = buildTileLayer(run, layer, where); break;
            case TiledLayerKind::Image: built = buildImageLayer(run, layer, where); break;
            case TiledLayerKind::Objects: built = buildObjectLayer(run, layer, where); break;
            case TiledLayerKind::Group:
                built = std::make_unique<GameObject>(layer.name);
                buildLayerList(run, layer.layers, built.get(), where + ": ");
                break;
        }
        // The index serves as the default sorting order, and a group uses one up too, after its
        // children. For layer A, a group of B and C, then D, the orders are A 0, B 1, C 2 and D 4,
        // with 3 spent on the group.
        ++run.layerIndex;
        if (!built) continue;
        applyLayerComponents(run, layer, *built, where);
        // The editor's offset is in pixels, y down.
        built->setLocalPosition({layer.offsetX / run.ppuX(), -layer.offsetY / run.ppuY()});
        // This has to follow setLocalPosition, because base copies the holder's position; taken
        // earlier it would miss the layer's offset. A factor of 1 on both axes means the layer has
        // no parallax and gets no component.
        if (layer.parallaxX != 1.0f || layer.parallaxY != 1.0f) {
            auto* p = built->addComponent<MapParallax>();
            p->factor = {layer.parallaxX, layer.parallaxY};
            p->base = built->localPosition();
            p->reference = run.parallaxOrigin;
        }
        if (!layer.visible) built->setActive(false);
        // Ownership passes to the parent group, or to the result for a top-level layer; built is
        // empty afterwards.
        if (parent) parent->adoptChild(std::move(built));
        else run.out->layers.push_back(std::move(built));
    }
}

namespace {

std::string sortingLayerOf(const TiledLayer& layer, const char* fallback) {
    return layer.properties.getString("sortingLayer", fallback);
}

// The layer's own 'order' property wins. Callers pass the layer index as fallback, so without the
// property a later layer gets a higher order.
int orderOf(const TiledLayer& layer, int fallback) {
    return static_cast<int>(layer.properties.getInt("order", fallback));
}

}  // namespace

// Cells hold palette numbers, not tile ids: the first usable tile met gets 1 and stands for
// sprites[0], the next gets 2, and 0 means there is nothing to draw. Each tile id is looked up
// once, at its first cell, and solidity is gathered on the way for the collider built at the end.
std::unique_ptr<GameObject> MapBuilder::buildTileLayer(Run& run, const TiledLayer& layer, const std::string& where) {
    const TiledMap& map = *run.map;
    auto holder = std::make_unique<GameObject>(layer.name);
    auto* r = holder->addComponent<TileLayerRenderer>();
    r->width = layer.width;
    r->height = layer.height;
    r->sortingLayer = sortingLayerOf(layer, "Ground");
    r->sortingOrder = orderOf(layer, run.layerIndex);
    r->color.a = layer.opacity;
    r->cells.assign(layer.data.size(), 0);
    bool anyFlip = false;
    std::vector<int> flips(layer.data.size(), 0);
    std::map<std::uint32_t, int> palette;  // gid without flags -> palette entry + 1 (0: unusable)
    std::map<std::uint32_t, bool> solidTile;

    for (std::size_t i = 0; i < layer.data.size(); ++i) {
        const TileGid gid{layer.data[i]};
        if (gid.empty()) continue;
        auto found = palette.find(gid.id());
        if (found == palette.end()) {
            // Cells run row by row: with a width of 10, i = 25 is column 5, row 2. The max keeps a
            // width of 0 from dividing by zero.
            const std::string cell = where + ": tile " + std::to_string(gid.id()) + " at column " +
                                     std::to_string(i % std::size_t(std::max(1, layer.width))) + ", row " +
                                     std::to_string(i / std::size_t(std::max(1, layer.width)));
            int entry = 0;
            const TiledTileLookup lookup = map.findTile(gid);
            std::string sprite;
            if (!lookup) {
                // The map loader has said so already, naming the layer data.
            } else {
                // A 'sprite' property on the tile goes before its image. The image is used only
                // when the property is missing or empty; a name the atlases do not know is a
                // problem and does not fall back to the image.
                sprite = lookup.tile ? lookup.tile->properties.getString("sprite") : std::string();
                const CatalogSprite* cs = nullptr;
                if (!sprite.empty()) {
                    cs = catalog_.find(sprite);
                    if (!cs) run.problem(cell, "no atlas sprite named " + quote(sprite));
                } else if (lookup.tile && !lookup.tile->image.empty()) {
                    cs = catalog_.findByDrawing(lookup.tile->image.resolvedPath);
                    if (!cs)
                        run.problem(cell, "the image " + quote(lookup.tile->image.source) + " of tileset " +
                                              quote(lookup.tileset->name) + " is not listed by any atlas");
                } else {
                    run.problem(cell, "tileset " + quote(lookup.tileset->name) +
                                          " gives this tile no image and no 'sprite' property");
                }
                // The pivot is a fraction of the sprite and the anchor a distance: a pivot of
                // (0.5, 0) on a sprite of 2 by 1 gives (1, 0). sprites and anchors grow together,
                // so one entry number serves both.
                if (cs) {
                    sprite = cs->fullName;
                    r->sprites.push_back(sprite);
                    r->anchors.push_back({cs->pivot.x * cs->size().x, cs->pivot.y * cs->size().y});
                    entry = static_cast<int>(r->sprites.size());
                }
                // A tile is solid unless it has a 'solid' property that is false. This is recorded
                // even when no sprite was found, so a drawing mistake does not open a hole in the
                // ground.
                solidTile[gid.id()] = !(lookup.tile && lookup.tile->properties.has("solid") &&
                                        !lookup.tile->properties.getBool("solid", true));
            }
            // Entry 0 is remembered as well, which keeps an unusable tile from being reported
            // again at its next cell.
            found = palette.emplace(gid.id(), entry).first;
        }
        r->cells[i] = found->second;
        int f = 0;
        if (gid.flippedHorizontally()) f |= TileLayerRenderer::kFlipX;
        if (gid.flippedVertically()) f |= TileLayerRenderer::kFlipY;
        flips[i] = f;
        anyFlip = anyFlip || f != 0;
    }
    // The list is handed over only when some cell is flipped; it then has one entry per cell, in
    // the order of cells.
    if (anyFlip) r->flips = std::move(flips);

    const bool collide = layer.properties.getBool("collision", false) || layer.name == "Ground";
    // A layer named "Ground" collides whatever its 'collision' property says; other layers need
    // the property set to true.
    if (collide) {
        const SolidGrid solid = SolidGrid::fromTileLayer(layer, [&](TileGid g) {
            // A tile id that was in no tileset has no entry here and counts as solid wherever its
            // cell is not empty.
            auto it = solidTile.find(g.id());
            return it == solidTile.end() ? !g.empty() : it->second;
        });
        TileGrid grid;
        grid.width = solid.width();
        grid.height = solid.height();
        grid.cells = solid.cells();
        auto* ground = holder->addComponent<TileGroundCollider>();
        ground->setGrid(grid, 1.0f, {0.0f, 0.0f});
        holder->setTag("Ground");
        const int physicsLayer = engine_.layers().index("Ground");
        if (physicsLayer < 0) run.problem(where, "the physics layer 'Ground' does not exist (assets/engine/layers.json)");
        else holder->setLayer(physicsLayer);
        // Only the layer named "Ground" gets the wall, so further colliding layers add none, and
        // 'openLeftEdge' leaves it out. As a child of the holder the wall follows the layer's
        // offset.
        if (layer.name == "Ground" && !layer.properties.getBool("openLeftEdge", false))
            holder->adoptChild(buildLeftEdge(layer, physicsLayer));
    }
    return holder;
}

// Nothing lies left of a map: a chicken that walks back past the first column meets a wall instead of
// falling beside the map for ever. It reaches a few cells above the map so no jump clears it.
std::unique_ptr<GameObject> MapBuilder::buildLeftEdge(const TiledLayer& ground, int physicsLayer) {
    constexpr int kCellsAboveMap = 8;
    auto edge = std::make_unique<GameObject>("Map Left Edge");
    // One column of solid cells from x = -1 to x = 0. For a layer 20 cells high it is 28 cells
    // tall and reaches from y = 0 to y = 28.
    TileGrid wall;
    wall.width = 1;
    wall.height = std::max(1, ground.height) + kCellsAboveMap;
    wall.cells.assign(static_cast<std::size_t>(wall.height), 1);
    edge->addComponent<TileGroundCollider>()->setGrid(wall, 1.0f, {-1.0f, 0.0f});
    edge->setTag("Ground");
    if (physicsLayer >= 0) edge->setLayer(physicsLayer);
    return edge;
}

std::unique_ptr<GameObject> MapBuilder::buildImageLayer(Run& run, const TiledLayer& layer, const std::string& where) {
    const TiledMap& map = *run.map;
    std::string sprite = layer.properties.getString("sprite");
    const CatalogSprite* cs = nullptr;
    if (!sprite.empty()) {
        cs = catalog_.find(sprite);
        if (!cs) run.problem(where, "no atlas sprite named " + quote(sprite));
    } else if (!layer.image.empty()) {
        cs = catalog_.findByDrawing(layer.image.resolvedPath);
        if (!cs) run.problem(where, "the image " + quote(layer.image.source) + " is not listed by any atlas");
    } else {
        return std::make_unique<GameObject>(layer.name);  // an empty image layer draws nothing
    }
    auto holder = std::make_unique<GameObject>(layer.name);
    // The holder is returned even without a sprite, so that the caller can still give the layer
    // its offset, components and place in the tree.
    if (!cs) return holder;
    // The caller places the holder at the layer's offset; the drawing sits on a child.
    auto drawing = std::make_unique<GameObject>(layer.name + " image");
    auto* r = drawing->addComponent<SpriteRenderer>();
    r->sprite = cs->fullName;
    r->sortingLayer = sortingLayerOf(layer, "Background");
    r->sortingOrder = orderOf(layer, run.layerIndex);
    r->color.a = layer.opacity;
    // World y runs up from the map's bottom, so a sprite 5 units high on a map of 20 has its lower
    // edge at y = 15.
    const Vec2 size = cs->size();
    // The image's top-left corner is the map's top-left corner in the editor.
    const Vec2 lowerLeft{0.0f, static_cast<float>(map.height) - size.y};
    if (layer.repeatX) {
        r->drawMode = SpriteDrawMode::Tiled;
        // Whole copies are counted: a map 100 wide and a sprite 16 wide give ceil(6.25) = 7
        // copies, 112 across. With horizontal parallax the start moves to -16 and the width grows
        // to 128, so the right end stays at 112.
        float across = size.x > 0.0f ? std::ceil(static_cast<float>(map.width) / size.x) * size.x : size.x;
        Vec2 start = lowerLeft;
        // A layer that lags behind the camera uncovers its left end: repeat once more before the map.
        if (layer.parallaxX != 1.0f) {
            start.x -= size.x;
            across += size.x;
        }
        r->size = {std::max(across, size.x), size.y};
        drawing->setLocalPosition(start);
        // start is the lower-left corner of the strip and is used without a pivot correction,
        // which fits only a pivot of (0, 0). The single image below adds the pivot instead.
        if (cs->pivot != Vec2{})
            run.problem(where, "a repeating image needs a sprite whose pivot is its lower-left corner");
    } else {
        drawing->setLocalPosition({lowerLeft.x + cs->pivot.x * size.x, lowerLeft.y + cs->pivot.y * size.y});
    }
    holder->adoptChild(std::move(drawing));
    return holder;
}

namespace {

// The editor's value of a custom property as scene data would write it.
bool propertyJson(const TiledProperty& p, const std::string& root, json& out, std::string& error) {
    switch (p.type) {
        case TiledPropertyType::String:
            // Lists and pairs ("[1, 2]") have no property type of their own in the editor.
            if (!p.text.empty() && (p.text.front() == '[' || p.text.front() == '{')) {
                // Parsed without exceptions, so bad text comes back as a discarded value and turns
                // into an error message. "[1, 2]" gives a list of two numbers, while "left" never
                // gets here and stays a string.
                out = json::parse(p.text, nullptr, false);
                if (out.is_discarded()) {
                    error = "the text starts like JSON but is not valid JSON";
                    return false;
                }
                return true;
            }
            out = p.text;
            return true;
        case TiledPropertyType::Int: out = p.intValue; return true;
        case TiledPropertyType::Float: out = p.floatValue; return true;
        case TiledPropertyType::Bool: out = p.boolValue; return true;
        case TiledPropertyType::Color:
            if (p.text.empty()) out = json::array({0, 0, 0, 0});
            else out = json::array({p.color.r, p.color.g, p.color.b, p.color.a});
            return true;
        case TiledPropertyType::File: {
            if (p.resolvedPath.empty()) {
                error = "the file " + quote(p.text) + " is outside the assets folder";
                return false;
            }
            const std::string full = SpriteCatalog::normalise(p.resolvedPath);
            // A root of "/game/assets" turns "/game/assets/audio/a.wav" into "audio/a.wav". The
            // slash added to the root keeps a neighbour such as "/game/assets2" from matching; a
            // path outside the root stays whole.
            out = full.starts_with(root + "/") ? full.substr(root.size() + 1) : full;
            return true;
        }
        case TiledPropertyType::Object:
            // Id 0 stands for no object and becomes null. Id 12 becomes {"ref": "12"}, the form
            // that resolveReferences later looks up in byId.
            if (p.intValue == 0) out = nullptr;
            else out = json{{"ref", std::to_string(p.intValue)}};
            return true;
        case TiledPropertyType::Class:
            out = json::parse(p.text.empty() ? "{}" : p.text, nullptr, false);
            if (out.is_discarded()) {
                error = "unreadable class value";
                return false;
            }
            return true;
    }
    error = "unknown property type";
    return false;
}

}  // namespace

std::unique_ptr<GameObject> MapBuilder::buildObjectLayer(Run& run, const TiledLayer& layer, const std::string& where) {
    auto holder = std::make_unique<GameObject>(layer.name);
    for (const TiledObject& object : layer.objects) {
        const std::string at = where + ": " + objectLabel(object);
        auto placed = buildObject(run, layer, object, at);
        if (!placed) {
            run.skippedIds[object.id] = at;
            continue;
        }
        // The raw pointer is recorded before adoptChild takes over ownership, since placed is
        // empty after the move. placed and placedIds are filled in step, so the same index in both
        // means the same object.
        run.byId[object.id] = placed.get();
        run.out->placed.push_back(placed.get());
        run.out->placedIds.push_back(object.id);
        holder->adoptChild(std::move(placed));
    }
    return holder;
}

// The class decides what an object becomes: with one it is a prefab, without one a tile object is
// a decoration and another shape a marker. Null means it was skipped, and buildObjectLayer then
// keeps its id for the reference messages.
std::unique_ptr<GameObject> MapBuilder::buildObject(Run& run, const TiledLayer& layer, const TiledObject& object,
                                                    const std::string& where) {
    const TiledMap& map = *run.map;
    const float tw = run.ppuX(), th = run.ppuY();
    // Where the object is placed, in map units from the lower-left corner.
    Vec2 anchor = run.coords.objectPosition(object);
    Vec2 place = anchor;
    const Vec2 size{object.width / tw, object.height / th};
    // The anchor is the top-left corner of a shape but the lower-left corner of a tile object. A
    // rectangle of 32 by 16 pixels on 16 pixel tiles is 2 by 1 units, so its centre is the anchor
    // plus (1, -0.5); a tile object goes to the middle of its bottom edge. The offset is turned as
    // well, because the object rotates about its anchor.
    switch (object.shape) {
        case TiledObjectShape::Rectangle:
        case TiledObjectShape::Ellipse:
        case TiledObjectShape::Text:
            place = anchor + turnClockwise({size.x * 0.5f, -size.y * 0.5f}, object.rotation);
            break;
        case TiledObjectShape::Tile:
            place = anchor + turnClockwise({size.x * 0.5f, 0.0f}, object.rotation);
            break;
        case TiledObjectShape::Point:
        case TiledObjectShape::Polygon:
        case TiledObjectShape::Polyline:
            break;
    }
    // The margin lets an object exactly on the border pass in spite of rounding. Only the placing
    // point is tested, so a large rectangle may still reach past the map.
    const float eps = 1e-4f;
    if (place.x < -eps || place.y < -eps || place.x > static_cast<float>(map.width) + eps ||
        place.y > static_cast<float>(map.height) + eps) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "outside the map (placed at %.2f, %.2f; the map is %d x %d)", place.x, place.y,
                      map.width, map.height);
        run.problem(where, buf);
        return nullptr;
    }

    std::unique_ptr<GameObject> placed;
    if (object.type.empty()) {
        if (!object.properties.empty())
            run.problem(where, "has properties but no class: they set fields of the prefab the class names");
        if (object.shape == TiledObjectShape::Tile) return buildDecoration(run, layer, object, where);
        // A plain object is a named marker others can point at (a waypoint, a camera stop).
        placed = std::make_unique<GameObject>(object.name.empty() ? "Marker " + std::to_string(object.id) : object.name);
        placed->setLocalPosition(place);
    } else {
        const std::string& prefab = object.type;
        std::error_code ec;
        // The file is looked for before the loader is asked, so a misspelt class and a prefab that
        // fails to build get different messages.
        if (!plainPrefabName(prefab) ||
            !fs::is_regular_file(engine_.assetPath("prefabs/" + prefab + ".json"), ec)) {
            run.problem(where, "unknown prefab " + quote(prefab) + " (the class names assets/prefabs/<class>.json)");
            return nullptr;
        }
        placed = engine_.loader().buildPrefab(prefab);
        if (!placed) {
            run.problem(where, "prefab " + quote(prefab) + " could not be built");
            return nullptr;
        }
        if (!object.name.empty()) placed->setName(object.name);
        placed->setLocalPosition(place);
        // The editor's angle is clockwise, hence the minus, and it adds to the prefab's own turn:
        // a prefab at 10 degrees on an object turned by 90 ends at -80.
        if (object.rotation != 0.0f) placed->setLocalRotation(placed->localRotation() - object.rotation);
        // The size is written before applyProperties runs, so a property that sets the same field
        // has the last word. An object of 48 by 32 pixels on 16 pixel tiles writes [3, 2] into
        // each listed field; one without a size leaves the prefab's values alone.
        if (auto* sizing = placed->getComponent<MapSize>()) {
            if (object.shape == TiledObjectShape::Point || size.x <= 0.0f || size.y <= 0.0f) {
                run.problem(where, "prefab " + quote(prefab) + " takes its size from a rectangle; this object has none");
            } else {
                for (const std::string& target : sizing->fields) {
                    const auto dot = target.find('.');
                    // A target without a dot finds no component and therefore no field, so the
                    // first branch below reports it.
                    Component* c = dot == std::string::npos ? nullptr : placed->getComponent(target.substr(0, dot));
                    const FieldInfo* f = c && c->type() ? c->type()->findField(target.substr(dot + 1)) : nullptr;
                    std::string err;
                    if (!f) {
                        run.problem(where, "prefab " + quote(prefab) + ": MapSize names " + quote(target) +
                                               ", which is not a field of one of its components");
                    } else if (f->runtime) {
                        run.problem(where, "prefab " + quote(prefab) + ": MapSize field " + quote(target) +
                                               ": set by the game at run time, not by data");
                    } else if (!f->read(*c, json::array({size.x, size.y}), run.refs, err)) {
                        run.problem(where, "prefab " + quote(prefab) + ": MapSize field " + quote(target) + ": " + err);
                    }
                }
            }
        }
        applyProperties(run, *placed, prefab, object, where);
    }
    if (!object.visible) placed->setActive(false);
    return placed;
}

std::unique_ptr<GameObject> MapBuilder::buildDecoration(Run& run, const TiledLayer& layer, const TiledObject& object,
                                                        const std::string& where) {
    const TiledTileLookup lookup = run.map->findTile(object.gid);
    const CatalogSprite* cs = nullptr;
    if (!lookup) return nullptr;  // the map loader has said so already, naming the object
    const std::string named = lookup.tile ? lookup.tile->properties.getString("sprite") : std::string();
    if (!named.empty()) cs = catalog_.find(named);
    else if (lookup.tile && !lookup.tile->image.empty()) cs = catalog_.findByDrawing(lookup.tile->image.resolvedPath);
    // One message covers three cases: a 'sprite' name the catalog does not know, an image no atlas
    // lists, and a tile with neither.
    if (!cs) {
        run.problem(where, "the tile's image is not an atlas sprite");
        return nullptr;
    }
    auto o = std::make_unique<GameObject>(object.name.empty() ? cs->fullName.substr(cs->fullName.find('/') + 1)
                                                              : object.name);
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = cs->fullName;
    r->sortingLayer = sortingLayerOf(layer, "Object");
    r->sortingOrder = orderOf(layer, run.layerIndex);
    r->flipX = object.gid.flippedHorizontally();
    r->flipY = object.gid.flippedVertically();
    r->color.a = layer.opacity;
    const Vec2 natural = cs->size();
    const Vec2 size{object.width / run.ppuX(), object.height / run.ppuY()};
    // Stretches the sprite to the size drawn in the editor: a 2 by 2 sprite on a 3 by 1 object
    // gets the scale (1.5, 0.5). A natural size of 0 keeps the scale at 1 instead of dividing by
    // zero.
    const Vec2 scale{natural.x > 0 ? size.x / natural.x : 1.0f, natural.y > 0 ? size.y / natural.y : 1.0f};
    o->setLocalScale(scale);
    // Tile objects hang from their lower-left corner; the sprite's pivot lands where the drawing puts it.
    const Vec2 anchor = run.coords.objectPosition(object);
    // A flip mirrors the pivot within the sprite, so 0.25 becomes 0.75. For a pivot of (0.5, 0)
    // and a size of 2 by 3 the object then sits at the anchor plus (1, 0), before the turn.
    const float px = r->flipX ? 1.0f - cs->pivot.x : cs->pivot.x;
    const float py = r->flipY ? 1.0f - cs->pivot.y : cs->pivot.y;
    o->setLocalPosition(anchor + turnClockwise({px * size.x, py * size.y}, object.rotation));
    if (object.rotation != 0.0f) o->setLocalRotation(-object.rotation);
    if (!object.visible) o->setActive(false);
    return o;
}

void MapBuilder::applyProperties(Run& run, GameObject& placed, const std::string& prefab, const TiledObject& object,
                                 const std::string& where) {
    for (const TiledProperty& p : object.properties.items) {
        const std::string at = where + ": property " + quote(p.name);
        Component* target = nullptr;
        const FieldInfo* field = nullptr;
        // A name with a dot is split at the first one into component and field. A plain name goes
        // to the first component that has such a field, so when two components share a field name,
        // only the dotted form reaches the second.
        const auto dot = p.name.find('.');
        if (dot != std::string::npos) {
            const std::string typeName = p.name.substr(0, dot), fieldName = p.name.substr(dot + 1);
            target = placed.getComponent(typeName);
            if (!target) {
                run.problem(at, "prefab " + quote(prefab) + " has no component " + quote(typeName));
                continue;
            }
            field = target->type() ? target->type()->findField(fieldName) : nullptr;
            if (!field) {
                run.problem(at, "component " + quote(typeName) + " has no field " + quote(fieldName));
                continue;
            }
        } else {
            for (const auto& c : placed.components()) {
                if (c->isDestroyed() || !c->type()) continue;
                if ((field = c->type()->findField(p.name))) {
                    target = c.get();
                    break;
                }
            }
            if (!field) {
                run.problem(at, "unknown field: no component of prefab " + quote(prefab) + " has a field " +
                                    quote(p.name));
                continue;
            }
        }
        setField(run, *target, *field, p, at);
    }
}

void MapBuilder::setField(Run& run, Component& target, const FieldInfo& field, const TiledProperty& p,
                          const std::string& at) {
    // Refused before the value is even converted, so a field the game sets itself keeps its value.
    if (field.runtime) {
        run.problem(at, "set by the game at run time, not by data");
        return;
    }
    json value;
    std::string err;
    if (!propertyJson(p, run.root, value, err)) {
        run.problem(at, err);
        return;
    }
    // Reading can leave references pending, as their objects may not be built yet. The loop below
    // then labels every reference this read added with the property it came from.
    if (!field.read(target, value, run.refs, err)) {
        run.problem(at, err + " (property type " + toString(p.type) + ")");
        return;
    }
    while (run.refWhere.size() < run.refs.pending().size()) run.refWhere.push_back(at);
}

void MapBuilder::applyLayerComponents(Run& run, const TiledLayer& layer, GameObject& built, const std::string& where) {
    for (const TiledProperty& p : layer.properties.items) {
        const auto dot = p.name.find('.');
        if (dot == std::string::npos) continue;  // the layer's own settings (sortingLayer, order, ...)
        const std::string at = where + ": property " + quote(p.name);
        const std::string typeName = p.name.substr(0, dot), fieldName = p.name.substr(dot + 1);
        Component* target = built.getComponent(typeName);
        if (!target) {
            std::unique_ptr<Component> made = engine_.registry().create(typeName);
            if (!made) {
                run.problem(at, "no component type " + quote(typeName));
                continue;
            }
            // A component is made for the first property that names its type and found again for
            // the next, so "Mover.speed" and "Mover.range" would set one component. This differs
            // from applyProperties, where a component the prefab lacks is a problem.
            target = built.addComponent(std::move(made));
        }
        const FieldInfo* field = target->type() ? target->type()->findField(fieldName) : nullptr;
        if (!field) {
            run.problem(at, "component " + quote(typeName) + " has no field " + quote(fieldName));
            continue;
        }
        setField(run, *target, *field, p, at);
    }
}

void MapBuilder::resolveReferences(Run& run) {
    auto& pending = run.refs.pending();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        auto& p = pending[i];
        const std::string& at = i < run.refWhere.size() ? run.refWhere[i] : run.file;
        GameObject* target = nullptr;
        if (p.spec.contains("ref") && p.spec["ref"].is_string()) {
            int id = 0;
            try {
                // stoi throws on text that is no number and on one too large for int. Both are
                // caught and count as id 0, which the editor uses for no object.
                id = std::stoi(p.spec["ref"].get<std::string>());
            } catch (const std::exception&) {
                id = 0;
            }
            if (auto it = run.byId.find(id); it != run.byId.end()) target = it->second;
            else if (run.skippedIds.contains(id))
                run.problem(at, "refers to object " + std::to_string(id) + ", which was skipped (see its own line)");
            // An id that is on no object at all the map loader has reported already.
        }
        // Called for each pending reference, with null when no object was found, so no reference
        // is left open when the list is cleared.
        p.assign(target);
    }
    pending.clear();
}

}  // namespace hl
