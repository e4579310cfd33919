/*
 * Cuts text into numbered word lists and turns single words into range-checked numbers.
 * ScoreParser calls lines() first, checks a line's word count with expectArgs, then converts its
 * words by index. Nothing is kept between calls, and each failure is thrown as a SynthError
 * carrying the line number.
 */
#include "synth/RecipeText.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "synth/SynthError.h"

namespace hl::synth {

// Blank and comment-only lines are dropped but still counted, so the numbers match the source
// text.
std::vector<TextLine> RecipeText::lines(std::string_view text) {
    std::vector<TextLine> out;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        ++number;
        TextLine line{number, {}};
        std::size_t i = 0;
        // A carriage return counts as a blank, so CRLF text yields the same words.
        while (i < raw.size()) {
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\r')) ++i;
            if (i >= raw.size() || raw[i] == '#') break;
            std::size_t start = i;
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') ++i;
            line.words.emplace_back(raw.substr(start, i - start));
        }
        if (!line.words.empty()) out.push_back(std::move(line));
        if (end == text.size()) break;
        pos = end + 1;
    }
    return out;
}

double RecipeText::number(const std::string& word, int line, const char* what, double lo, double hi) {
    double v = 0.0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // from_chars rejects a leading plus, so one is skipped here.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // from_chars accepts nan, which would pass both range comparisons below, hence isfinite; ptr
    // short of last catches trailing text such as 12ab.
    if (ec != std::errc() || ptr != last || !std::isfinite(v))
        throw SynthError(line, fmt::format("{}: '{}' is not a number", what, word));
    if (v < lo || v > hi)
        throw SynthError(line, fmt::format("{}: {} is outside {}..{}", what, word, lo, hi));
    return v;
}

int RecipeText::integer(const std::string& word, int line, const char* what, int lo, int hi) {
    int v = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // 4.5 stops at the dot and fails; so does a value too large for int.
    if (ec != std::errc() || ptr != last)
        throw SynthError(line, fmt::format("{}: '{}' is not a whole number", what, word));
    if (v < lo || v > hi)
        throw SynthError(line, fmt::format("{}: {} is outside {}..{}", what, word, lo, hi));
    return v;
}

void RecipeText::expectArgs(const TextLine& l, std::size_t minArgs, std::size_t maxArgs) {
    // Relies on words holding at least the setting's name: with none, the unsigned subtraction
    // would wrap.
    std::size_t n = l.words.size() - 1;
    if (n < minArgs || n > maxArgs) {
        if (minArgs == maxArgs)
            throw SynthError(l.number, fmt::format("'{}' takes {} value(s), got {}", l.words[0], minArgs, n));
        throw SynthError(l.number, fmt::format("'{}' takes {} to {} values, got {}", l.words[0], minArgs, maxArgs, n));
    }
}

}  // namespace hl::synth
