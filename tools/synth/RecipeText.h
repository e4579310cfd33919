#pragma once
// Splits recipe and score text into lines of words. '#' starts a comment
// only at the start of a word, so sharps such as c#5 stay part of a note.
#include <string>
#include <string_view>
#include <vector>

namespace hl::synth {

struct TextLine {
    int number = 0;                  // 1-based
    std::vector<std::string> words;  // never empty
};

class RecipeText {
public:
    static std::vector<TextLine> lines(std::string_view text);

    // Strict number parsing: the whole word, finite, within [lo, hi].
    // Throws SynthError naming the setting on the given line.
    static double number(const std::string& word, int line, const char* what, double lo, double hi);
    static int integer(const std::string& word, int line, const char* what, int lo, int hi);
    static void expectArgs(const TextLine& l, std::size_t minArgs, std::size_t maxArgs);
};

}  // namespace hl::synth
