/*
 * Turns the map model, or one tileset of it, into JSON text and puts that text on disk. Both save
 * calls build the whole text first and then share one routine that writes and swaps the file.
 */
#include "platform/map/TiledMapWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/map/detail/TiledJsonEncoder.h"

namespace hl {
namespace {

bool writeAtomically(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    // The temporary file sits beside the target, so the rename stays within one folder. A leftover
    // from an earlier save is overwritten.
    const std::string temp = path + ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::error("{}: cannot write the file", path);
            return false;
        }
        out << text;
        // Buffered text may fail only when it is pushed out, so the stream is flushed before its
        // state is tested.
        out.flush();
        if (!out) {
            Log::error("{}: writing failed", path);
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now; some platforms refuse to rename an open file.
    fs::rename(temp, path, ec);
    if (ec) {
        Log::error("{}: cannot replace the file: {}", path, ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string TiledMapWriter::toJson(const TiledMap& map) { return detail::formatTiledJson(detail::TiledJsonEncoder::map(map)); }

bool TiledMapWriter::save(const TiledMap& map, const std::string& path) { return writeAtomically(path, toJson(map)); }

bool TiledMapWriter::saveTileset(const TiledTileset& tileset, const TiledMap& map, const std::string& path) {
    return writeAtomically(
        path, detail::formatTiledJson(detail::TiledJsonEncoder::tilesetDocument(tileset, map.version, map.tiledVersion)));
}

}  // namespace hl
