#pragma once
// Choices that data spells as words ("sliced", "top-left", "IfNot") rather
// than numbers, so a file stays readable and a typo is reported, naming the
// words that would have been taken, instead of silently picking another mode.
// Every reader of such a word goes through here, so they all take the same
// spellings: any letter case, with '-', '_' and ' ' ignored ("Top-Left",
// "topLeft" and "top_left" are one word).
//
//   enum class Space { Local = 0, World = 1 };
//   inline constexpr std::array<ChoiceName, 2> kSpaceNames{{{"local", 0}, {"world", 1}}};
//   template <> struct FieldCodec<Space> : ChoiceCodec<Space, kSpaceNames> {};
//
// A table may give one value several names (old spellings); the first name
// of a value is the one written back and listed in errors.
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.h"

namespace hl {

struct ChoiceName {
    std::string_view name;
    int value;
};

namespace choice_detail {

inline bool ignored(char c) { return c == '-' || c == '_' || c == ' '; }

// Equal as choice words: letters compared without case, separators skipped.
inline bool sameWord(std::string_view a, std::string_view b) {
    std::size_t i = 0, k = 0;
    for (;;) {
        while (i < a.size() && ignored(a[i])) ++i;
        while (k < b.size() && ignored(b[k])) ++k;
        if (i == a.size() || k == b.size()) return i == a.size() && k == b.size();
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[k])))
            return false;
        ++i;
        ++k;
    }
}

}  // namespace choice_detail

// The value `word` names in `names`, or nothing.
inline std::optional<int> findChoice(std::span<const ChoiceName> names, std::string_view word) {
    for (const auto& n : names)
        if (choice_detail::sameWord(n.name, word)) return n.value;
    return std::nullopt;
}

// The accepted words, each value once by its first name: "local", "world".
inline std::string choiceList(std::span<const ChoiceName> names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool first = true;
        for (std::size_t k = 0; k < i && first; ++k) first = names[k].value != names[i].value;
        if (!first) continue;
        if (!out.empty()) out += ", ";
        out += '"';
        out += names[i].name;
        out += '"';
    }
    return out;
}

// The error line for a word that is none of `names`.
inline std::string choiceError(std::span<const ChoiceName> names, std::string_view given) {
    return "expected one of " + choiceList(names) + ", not \"" + std::string(given) + "\"";
}

// The first name of `value` (the table's first name when none carries it).
inline std::string_view choiceName(std::span<const ChoiceName> names, int value) {
    for (const auto& n : names)
        if (n.value == value) return n.name;
    return names.empty() ? std::string_view{} : names.front().name;
}

// Reads a word from `names`, or a whole number that one of the names carries;
// false with `err` set otherwise.
inline bool readChoice(const nlohmann::json& j, std::span<const ChoiceName> names, int& out, std::string& err) {
    if (j.is_string()) {
        const auto& word = j.get_ref<const std::string&>();
        if (const auto v = findChoice(names, word)) {
            out = *v;
            return true;
        }
        err = choiceError(names, word);
        return false;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        for (const auto& n : names)
            if (n.value == v) {
                out = n.value;
                return true;
            }
    }
    err = "expected one of " + choiceList(names);
    return false;
}

// The field codec of an enum read through a name table (see the top).
template <class E, const auto& Names>
struct ChoiceCodec {
    static bool read(const nlohmann::json& j, E& f, LoadContext&, std::string& err) {
        int v = 0;
        if (!readChoice(j, Names, v, err)) return false;
        f = static_cast<E>(v);
        return true;
    }
    static nlohmann::json write(const E& f, const SaveContext&) {
        return std::string(choiceName(Names, static_cast<int>(f)));
    }
};

}  // namespace hl
