#pragma once
// Typewriter reveal of rich text. Only visible characters (UTF-8 code points
// outside tags) are counted, colour/bold/italic/size tags are kept whole, and
// tags still open at the cut are closed so the partial text renders like the
// full one.
#include <cstddef>
#include <string>
#include <string_view>

namespace hl {

class TextReveal {
public:
    // Visible characters in the text.
    static std::size_t visibleLength(std::string_view richText);
    // The text up to and including the count-th visible character.
    static std::string reveal(std::string_view richText, std::size_t visibleCount);
    // The same for a progress of 0..1 over the visible characters.
    static std::string revealProgress(std::string_view richText, float progress);
    // How many characters a progress of 0..1 shows.
    static std::size_t countForProgress(std::size_t visibleLength, float progress);
};

}  // namespace hl
