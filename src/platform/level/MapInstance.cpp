/*
 * Builds the map once, on first wake, and then answers questions about it. MapBuilder returns
 * detached layer trees; the size, bounds and placed lists are all stored before the first tree is
 * adopted, so a component that wakes inside a layer can already look up any placed object.
 */
#include "platform/level/MapInstance.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/level/MapBuilder.h"
#include "platform/level/SpriteCatalog.h"

namespace hl {

std::string LevelProblem::text() const {
    if (path.empty()) return file + ": " + message;
    return file + ": " + path + ": " + message;
}

void MapInstance::describe(TypeBuilder<MapInstance>& t) {
    // "built" travels with copies of a placed map, which carry the built children already.
    t.field("map", &MapInstance::map).field("built", &MapInstance::built_);
}

void MapInstance::awake() { build(); }

bool MapInstance::build() {
    // A repeat call answers from the stored width, which stays 0 after a failed load, so a bad map
    // is not tried again.
    if (built_) return width_ > 0;
    built_ = true;
    if (map.empty()) {
        Log::warning("MapInstance on '{}': field 'map' is empty; no map placed", gameObject().name());
        return false;
    }
    const std::string& assets = engine().config().assetsDir;
    MapBuilder builder(engine(), SpriteCatalog::shared(assets));
    MapBuildResult result = builder.build(map);
    problems_ = std::move(result.problems);
    // Logged before the load check, so an unreadable map also says why.
    for (const auto& p : problems_) Log::warning("{}", p.text());
    if (!result.loaded) return false;
    width_ = result.width;
    height_ = result.height;
    const Vec2 origin = gameObject().position();
    // An object at (10, 5) with a 40 by 20 map covers 40 by 20 units from (10, 5).
    bounds_ = {origin.x, origin.y, static_cast<float>(width_), static_cast<float>(height_)};
    placed_ = std::move(result.placed);
    placedIds_ = std::move(result.placedIds);
    // References are wired already: the layers wake up (in map order) as they join.
    for (auto& layer : result.layers) gameObject().adoptChild(std::move(layer));
    return true;
}

GameObject* MapInstance::placedById(int tiledId) const {
    // placedIds_ runs parallel to placed_, so one index serves both.
    for (std::size_t i = 0; i < placedIds_.size(); ++i)
        if (placedIds_[i] == tiledId) return placed_[i];
    return nullptr;
}

GameObject* MapInstance::placedByName(const std::string& name) const {
    for (GameObject* o : placed_)
        if (o->name() == name) return o;
    return nullptr;
}

}  // namespace hl
