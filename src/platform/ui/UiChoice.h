/*
 * Converts between JSON values and a table of named integers: readUiChoice parses, uiChoiceName
 * goes back to text.
 */
#pragma once
// Enumerations in UI data may be written by name ("sliced") or by number.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace hl {

using UiChoiceName = std::pair<std::string_view, int>;

template <std::size_t N>
bool readUiChoice(const nlohmann::json& j, const std::array<UiChoiceName, N>& names, int count, int& out,
                  std::string& err) {
    // Numbers are checked against count, not against the table, so count has to agree with the
    // values the names carry.
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v < count) { out = v; return true; }
    } else if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        for (const auto& [name, value] : names)
            if (name == s) { out = value; return true; }
    }
    // Out-of-range numbers, unknown names and other JSON types end here, with out left untouched.
    std::string list;
    for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
    err = "expected one of " + list;
    return false;
}

template <std::size_t N>
std::string_view uiChoiceName(const std::array<UiChoiceName, N>& names, int value) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    // A value outside the table is written as the first name.
    return names[0].first;
}

}  // namespace hl
