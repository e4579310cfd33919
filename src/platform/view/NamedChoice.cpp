/*
 * Matches JSON words or whole numbers against a table of named values, and finds the name for a
 * value when writing back.
 */
#include "platform/view/NamedChoice.h"

#include <cctype>

namespace hl {
namespace {

// "Top-Left" and "top_left" both become "topleft". The unsigned char cast matters because tolower
// is undefined for negative values.
std::string squash(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool readChoice(const nlohmann::json& j, std::span<const ChoiceName> names, int& out, std::string& err) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        for (const auto& n : names)
            if (n.value == v) { out = v; return true; }
    } else if (j.is_string()) {
        const std::string want = squash(j.get<std::string>());
        for (const auto& n : names)
            if (squash(n.name) == want) { out = n.value; return true; }
    }
    // Reached when nothing matched; out has not been touched.
    err = "expected one of";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Aliases share a value; list each value once, by its first name.
        bool first = true;
        // Quadratic in the table size, but run only on failure.
        for (std::size_t k = 0; k < i; ++k)
            if (names[k].value == names[i].value) first = false;
        if (first) err += std::string(i ? ", \"" : " \"") + std::string(names[i].name) + "\"";
    }
    return false;
}

std::string_view choiceName(std::span<const ChoiceName> names, int value) {
    for (const auto& n : names)
        if (n.value == value) return n.name;
    // A value no entry carries gets the first entry's name; an empty table gives an empty view.
    return names.empty() ? std::string_view{} : names.front().name;
}

}  // namespace hl
