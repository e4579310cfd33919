#pragma once
// Input written to break the readers: nesting far past any real file, numbers
// at the integer limits, sizes that would ask for gigabytes.
#include <string>

namespace hl::test {

// `open` repeated `depth` times, then `core`, then `close` as many times.
inline std::string nested(const std::string& open, const std::string& core, const std::string& close, int depth) {
    std::string out;
    out.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth) + core.size());
    for (int i = 0; i < depth; ++i) out += open;
    out += core;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

// Deep enough to overflow any stack the readers run on, were they to recurse once per level.
constexpr int kCrushingDepth = 200000;

}  // namespace hl::test
