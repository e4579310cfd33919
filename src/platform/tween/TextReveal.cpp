#include "platform/tween/TextReveal.h"

#include <cmath>
#include <vector>

namespace hl {
namespace {

// The markup the text widgets understand. Anything else that starts with '<'
// ("a < b", "<3") is ordinary text and is counted.
bool isTagName(std::string_view name) {
    return name == "color" || name == "b" || name == "i" || name == "size";
}

struct Tag {
    std::size_t length = 0;  // bytes, '<' to '>' inclusive; 0 when not a tag
    bool closing = false;
    std::string_view name;
};

Tag readTag(std::string_view text, std::size_t at) {
    Tag tag;
    if (text[at] != '<') return tag;
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return tag;
    std::string_view inside = text.substr(at + 1, close - at - 1);
    bool closing = false;
    if (!inside.empty() && inside.front() == '/') {
        closing = true;
        inside.remove_prefix(1);
    }
    const std::size_t eq = inside.find('=');
    std::string_view name = inside.substr(0, eq);
    if (!isTagName(name)) return tag;
    if (closing && eq != std::string_view::npos) return tag;
    if (!closing && eq != std::string_view::npos && eq + 1 == inside.size()) return tag;  // "<color=>"
    tag.length = close - at + 1;
    tag.closing = closing;
    tag.name = name;
    return tag;
}

// Bytes of the UTF-8 character at `at`: the lead byte and the continuation
// bytes that follow it. Broken sequences never run past the end or swallow
// the next character.
std::size_t charLength(std::string_view text, std::size_t at) {
    std::size_t n = 1;
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0u) == 0x80u && n < 4) ++n;
    return n;
}

}  // namespace

std::size_t TextReveal::visibleLength(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Tag tag = readTag(text, at);
        if (tag.length > 0) {
            at += tag.length;
            continue;
        }
        at += charLength(text, at);
        ++count;
    }
    return count;
}

std::string TextReveal::reveal(std::string_view text, std::size_t visibleCount) {
    if (visibleCount >= visibleLength(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    std::vector<std::string_view> open;
    std::size_t shown = 0;
    std::size_t at = 0;
    while (at < text.size() && shown < visibleCount) {
        const Tag tag = readTag(text, at);
        if (tag.length > 0) {
            out.append(text.substr(at, tag.length));
            if (!tag.closing) {
                open.push_back(tag.name);
            } else {
                // Close the innermost matching tag; a stray closing tag changes nothing.
                for (std::size_t i = open.size(); i-- > 0;) {
                    if (open[i] == tag.name) {
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
                }
            }
            at += tag.length;
            continue;
        }
        const std::size_t n = charLength(text, at);
        out.append(text.substr(at, n));
        at += n;
        ++shown;
    }
    for (std::size_t i = open.size(); i-- > 0;) {
        out += "</";
        out.append(open[i]);
        out += '>';
    }
    return out;
}

std::size_t TextReveal::countForProgress(std::size_t length, float progress) {
    if (!(progress > 0.0f)) return 0;
    if (progress >= 1.0f) return length;
    // Double keeps 0.3f * 10 at 3 instead of 2.9999.
    const double shown = std::floor(static_cast<double>(progress) * static_cast<double>(length) + 1e-6);
    return shown >= static_cast<double>(length) ? length : static_cast<std::size_t>(shown);
}

std::string TextReveal::revealProgress(std::string_view text, float progress) {
    return reveal(text, countForProgress(visibleLength(text), progress));
}

}  // namespace hl
