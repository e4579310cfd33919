#pragma once
// Turns a loaded Tiled map into object trees: one per top-level layer, not
// yet in any scene, so references between placed objects are wired before
// anything wakes. MapInstance adopts the trees; the content check builds
// them and throws them away. See MapInstance.h for the conventions.
#include <memory>
#include <string>
#include <vector>

#include "platform/level/MapInstance.h"

namespace hl {

class Engine;
class GameObject;
class SpriteCatalog;
struct TiledMap;
struct TiledLayer;
struct TiledObject;
struct TiledProperty;
struct FieldInfo;
class Component;

struct MapBuildResult {
    bool loaded = false;  // false when the map file could not be read at all
    int width = 0;
    int height = 0;
    std::vector<std::unique_ptr<GameObject>> layers;  // bottom to top
    std::vector<GameObject*> placed;                  // prefab instances and markers, map order
    std::vector<int> placedIds;                       // their editor ids
    std::vector<LevelProblem> problems;
};

class MapBuilder {
public:
    MapBuilder(Engine& engine, const SpriteCatalog& catalog);

    // `mapPath` relative to the assets folder.
    MapBuildResult build(const std::string& mapPath);
    MapBuildResult build(const TiledMap& map, const std::string& mapPath);

private:
    struct Run;
    void buildLayerList(Run& run, const std::vector<TiledLayer>& layers, GameObject* parent,
                        const std::string& prefix);
    std::unique_ptr<GameObject> buildTileLayer(Run& run, const TiledLayer& layer, const std::string& where);
    std::unique_ptr<GameObject> buildImageLayer(Run& run, const TiledLayer& layer, const std::string& where);
    static std::unique_ptr<GameObject> buildLeftEdge(const TiledLayer& ground, int physicsLayer);
    std::unique_ptr<GameObject> buildObjectLayer(Run& run, const TiledLayer& layer, const std::string& where);
    std::unique_ptr<GameObject> buildObject(Run& run, const TiledLayer& layer, const TiledObject& object,
                                            const std::string& where);
    std::unique_ptr<GameObject> buildDecoration(Run& run, const TiledLayer& layer,
                                                const TiledObject& object, const std::string& where);
    void applyProperties(Run& run, GameObject& placed, const std::string& prefab, const TiledObject& object,
                         const std::string& where);
    // Layer properties "Component.field": that component (by its registered
    // name) on the layer's object, added once, with the field set.
    void applyLayerComponents(Run& run, const TiledLayer& layer, GameObject& built, const std::string& where);
    void setField(Run& run, Component& target, const FieldInfo& field, const TiledProperty& p, const std::string& at);
    void resolveReferences(Run& run);

    Engine& engine_;
    const SpriteCatalog& catalog_;
};

}  // namespace hl
