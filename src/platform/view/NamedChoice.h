#pragma once
// Choices that scene files spell as words ("sliced", "top-left") rather than
// numbers, so a scene stays readable and a typo is reported instead of
// silently picking another mode.
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hl {

struct ChoiceName {
    std::string_view name;
    int value;
};

// Reads a word from `names` (case-insensitive, '-', '_' and ' ' ignored) or a
// whole number that one of the names carries; false with `err` set otherwise.
bool readChoice(const nlohmann::json& j, std::span<const ChoiceName> names, int& out, std::string& err);
std::string_view choiceName(std::span<const ChoiceName> names, int value);

}  // namespace hl
