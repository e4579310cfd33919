#pragma once
// Private to the map module: what the JSON readers need from whoever opened
// the file (problem list, path checks, template look-up).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/map/MapProblem.h"
#include "platform/map/TiledTileset.h"

namespace hl::detail {

struct TiledParseContext {
    std::string file;  // label used in problems
    std::vector<MapProblem>* problems = nullptr;

    // Path on disk of `source` (relative to the file being read), or empty
    // after reporting a problem at `where`.
    std::function<std::string(const std::string& source, const std::string& where, bool mustExist)> resolve;

    // The object of template `source`, gids renumbered for `mapTilesets`;
    // json is nullptr after reporting a problem at `where`. Unset outside maps.
    struct TemplateRef {
        const nlohmann::json* json = nullptr;
        const TiledObject* object = nullptr;
    };
    std::function<TemplateRef(const std::string& source, const std::string& where,
                              const std::vector<TiledTileset>& mapTilesets)>
        templateObject;

    // Object references met while reading, checked once all objects are known.
    struct ObjectRef {
        std::string path;
        std::int64_t id;
    };
    std::vector<ObjectRef> objectRefs;

    void problem(const std::string& path, std::string message) const {
        if (problems) problems->push_back({file, path, std::move(message)});
    }
};

inline std::string joinPath(const std::string& base, const std::string& key) {
    return base.empty() ? key : base + "." + key;
}
inline std::string indexPath(const std::string& base, std::size_t i) {
    return base + "[" + std::to_string(i) + "]";
}

}  // namespace hl::detail
