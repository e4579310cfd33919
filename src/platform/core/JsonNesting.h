#pragma once
// How deep the arrays and objects of outside JSON (asset files, driver lines,
// recordings) may nest. The parser and every walk over a parsed value (a
// copy, a dump, our own readers) go one call deeper per level, so text nested
// a million levels deep would overflow the stack; it is refused before it is
// parsed. The deepest shipped file nests 16 levels.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hl {

inline constexpr int kMaxJsonNesting = 64;

struct JsonNestingFault {
    std::string path;     // where the text goes too deep, e.g. "layers[0].layers[0]…layers[0]"
    std::string message;  // "nested deeper than 64 levels"
};

// Nothing when `text` nests at most `limit` levels. Text that is not valid
// JSON is left for the parser to report.
std::optional<JsonNestingFault> checkJsonNesting(std::string_view text, int limit = kMaxJsonNesting);

// json::parse without exceptions, for readers that report any unreadable file
// the same way: a discarded value also when the text nests too deep.
nlohmann::json parseJsonBounded(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace hl
