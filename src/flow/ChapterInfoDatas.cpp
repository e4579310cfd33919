/*
 * Reads the map table from a JSON file into a list indexed by map id. A file that can't be used
 * gives an empty table, while a bad entry or field is logged and costs only its own values, so
 * callers get a table back in either case.
 */
#include "flow/ChapterInfoDatas.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace hl {

ChapterInfoDatas ChapterInfoDatas::load(const std::string& name) {
    // The name carries no folder or ending: "maps" reads data/maps.json.
    return fromFile(engine().assetPath("data/" + name + ".json"));
}

ChapterInfoDatas ChapterInfoDatas::fromFile(const std::string& path) {
    ChapterInfoDatas table;
    nlohmann::json data = SceneLoader::readJsonFile(path);
    if (data.is_null()) return table;  // the reader logged the file
    if (!data.is_object() || !data.contains("infos") || !data["infos"].is_array()) {
        Log::error("{}: field 'infos': expected a list of maps", path);
        return table;
    }
    const auto& infos = data["infos"];
    for (std::size_t i = 0; i < infos.size(); ++i) {
        GlobalDataInfo info;
        const auto& entry = infos[i];
        if (entry.is_object()) {
            // Pairs each JSON key with the address of its field in `info`, so one loop body checks
            // all three alike.
            for (auto [key, field] : {std::pair{"mapName", &info.mapName}, std::pair{"mapSprite", &info.mapSprite},
                                      std::pair{"mapIcon", &info.mapIcon}}) {
                // A missing key is allowed and leaves the field at its default without a log line;
                // only a value of the wrong type is reported.
                if (!entry.contains(key)) continue;
                if (entry[key].is_string()) *field = entry[key].get<std::string>();
                else Log::error("{}: field 'infos[{}].{}': expected a text", path, i, key);
            }
        } else {
            Log::error("{}: field 'infos[{}]': expected an object", path, i);
        }
        // Kept even when broken, so later entries stay at their map id.
        table.infos.push_back(std::move(info));
    }
    return table;
}

}  // namespace hl
