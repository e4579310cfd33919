#include "platform/core/JsonNesting.h"

#include <vector>

#include <fmt/format.h>

namespace hl {
namespace {

struct Level {
    bool array = false;
    std::size_t index = 0;
    std::string key;
    bool expectKey = true;  // objects: the next string is a member name
};

std::string segment(const Level& l, bool first) {
    if (l.array) return "[" + std::to_string(l.index) + "]";
    return first ? l.key : "." + l.key;
}

// The path of the innermost level: the first and last few steps of a long one.
std::string pathOf(const std::vector<Level>& levels) {
    constexpr std::size_t kHead = 4, kTail = 2;
    // The outermost level is the document itself; steps name members and items inside it.
    std::vector<std::string> steps;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) steps.push_back(segment(levels[i], steps.empty()));
    std::string out;
    if (steps.size() <= kHead + kTail) {
        for (const auto& s : steps) out += s;
        return out;
    }
    for (std::size_t i = 0; i < kHead; ++i) out += steps[i];
    out += "…";
    for (std::size_t i = steps.size() - kTail; i < steps.size(); ++i)
        out += i == steps.size() - kTail && steps[i].front() == '.' ? steps[i].substr(1) : steps[i];
    return out;
}

}  // namespace

std::optional<JsonNestingFault> checkJsonNesting(std::string_view text, int limit) {
    std::vector<Level> levels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            std::size_t start = ++i;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            if (i >= text.size()) return std::nullopt;  // an open string: the parser says so
            if (!levels.empty() && !levels.back().array && levels.back().expectKey) {
                levels.back().key.assign(text.substr(start, i - start));
                levels.back().expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            levels.push_back({c == '[', 0, {}, true});
            if (static_cast<int>(levels.size()) > limit)
                return JsonNestingFault{pathOf(levels), fmt::format("nested deeper than {} levels", limit)};
        } else if (c == '}' || c == ']') {
            if (!levels.empty()) levels.pop_back();
        } else if (c == ',' && !levels.empty()) {
            if (levels.back().array) ++levels.back().index;
            else levels.back().expectKey = true;
        }
    }
    return std::nullopt;
}

nlohmann::json parseJsonBounded(std::string_view text, int limit) {
    if (checkJsonNesting(text, limit)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace hl
