/*
 * Walks the text once with a stack of colours and a buffer of pending characters. A recognised tag
 * first flushes the buffer under the old colour, then pushes or pops the stack. plain runs the
 * same parse and drops the colours, so both agree on what counts as a tag.
 */
#include "platform/render/RichText.h"

namespace hl {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool RichText::parseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    // "#ff8000" is read at i = 0, 2 and 4, giving 1.0, 128/255 and 0; alpha keeps its preset 1
    // unless two more digits follow.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = hexDigit(hex[i + 1]), lo = hexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::vector<TextRun> RichText::parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // The run takes the colour on top of the stack, so this has to run before a push or pop.
        // Neighbouring runs of equal colour are merged.
        if (!runs.empty() && runs.back().color == stack.back()) runs.back().text += current;
        else runs.push_back({current, stack.back()});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.size() > 6 && tag.substr(0, 6) == "color=") {
                    std::string_view value = tag.substr(6);
                    if (value.size() > 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    if (parseHexColor(value, c)) {
                        flush();
                        stack.push_back(c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, so in "<<color=#ff0000>" the first '<' is shown and the tag
        // after it still counts.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::plain(std::string_view text) {
    std::string out;
    for (const TextRun& r : parse(text, Color::white())) out += r.text;
    return out;
}

}  // namespace hl
