// The Tiled reader on one map file per input, with the shipped tilesets and
// templates beside it (seeds: the shipped maps).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "platform/core/Log.h"
#include "platform/map/TiledMapLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const hl::fuzz::FuzzAssets assets("maps");
    static const bool quiet = (hl::Log::setEcho(false), true);
    (void)quiet;
    assets.put("maps/fuzz.tmj", std::string_view(reinterpret_cast<const char*>(data), size));
    hl::TiledMapLoadResult r = hl::TiledMapLoader(assets.root().string(), false).load("maps/fuzz.tmj");
    for (const auto& p : r.problems) (void)p.text();
    hl::Log::clearMemory();
    return 0;
}
