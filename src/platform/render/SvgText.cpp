/*
 * Works on SVG source as plain text, without building a document tree. The size path cuts the
 * attributes out of the root tag, looks up width, height and viewBox there, and turns them into
 * pixels; a helper that finds nothing usable returns an empty optional, and the last step decides
 * with what is left. Recolouring is separate: it walks the whole text once against a prepared list
 * of lower-case keys. Neither path keeps state between calls.
 */
#include "platform/render/SvgText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace hl {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Finds the opening tag of the root <svg ...> element, skipping the prolog,
// comments and doctype.
std::optional<std::string_view> rootTag(std::string_view s) {
    std::size_t i = 0;
    while ((i = s.find('<', i)) != std::string_view::npos) {
        // Tested before the "<!" case, which would match too and stop at the first '>' inside the
        // comment, so that a commented-out <svg> could be taken for the root.
        if (s.compare(i, 4, "<!--") == 0) {
            std::size_t e = s.find("-->", i + 4);
            if (e == std::string_view::npos) return std::nullopt;
            i = e + 3;
            continue;
        }
        // The jump ends at the first '>'. Declarations inside a doctype's brackets are taken by
        // further turns, as each starts with "<!" itself.
        if (s.compare(i, 2, "<?") == 0 || s.compare(i, 2, "<!") == 0) {
            std::size_t e = s.find('>', i);
            if (e == std::string_view::npos) return std::nullopt;
            i = e + 1;
            continue;
        }
        // <svg or <ns:svg
        std::size_t nameEnd = i + 1;
        while (nameEnd < s.size() && !isSpace(s[nameEnd]) && s[nameEnd] != '>' && s[nameEnd] != '/') ++nameEnd;
        std::string_view name = s.substr(i + 1, nameEnd - i - 1);
        if (auto colon = name.rfind(':'); colon != std::string_view::npos) name = name.substr(colon + 1);
        // The first real element decides: an <svg> nested in another root is not looked for.
        if (name != "svg") return std::nullopt;
        std::size_t e = s.find('>', nameEnd);
        if (e == std::string_view::npos) return std::nullopt;
        // A view into the caller's text, holding what follows the name up to the '>', including
        // the '/' of a self-closing tag.
        return s.substr(nameEnd, e - nameEnd);
    }
    return std::nullopt;
}

// Steps through the name="value" pairs in order instead of searching for the name, so "width"
// matches neither inside "stroke-width" nor inside another attribute's value. Names are compared
// with their case.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && isSpace(tag[i])) ++i;
        std::size_t k = i;
        while (k < tag.size() && tag[k] != '=' && !isSpace(tag[k])) ++k;
        std::string_view key = tag.substr(i, k - i);
        while (k < tag.size() && isSpace(tag[k])) ++k;
        if (k >= tag.size() || tag[k] != '=') { i = k + 1; continue; }
        ++k;
        while (k < tag.size() && isSpace(tag[k])) ++k;
        if (k >= tag.size() || (tag[k] != '"' && tag[k] != '\'')) return std::nullopt;
        char q = tag[k];
        // The value ends at the same kind of quote that opened it; the other kind may occur
        // inside.
        std::size_t e = tag.find(q, k + 1);
        if (e == std::string_view::npos) return std::nullopt;
        if (key == name) return std::string(tag.substr(k + 1, e - k - 1));
        i = e + 1;
    }
    return std::nullopt;
}

std::optional<float> length(const std::string& v) {
    const char* begin = v.c_str();
    char* end = nullptr;
    float n = std::strtof(begin, &end);
    // Written as !(n > 0) so that NaN is refused along with zero and negative numbers.
    if (end == begin || !(n > 0.0f)) return std::nullopt;
    std::string unit(end);
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](char c) { return isSpace(c); }), unit.end());
    if (unit.empty() || unit == "px") return n;
    // At 96 dpi a point is 96/72 pixels: "12pt" gives 16.
    if (unit == "pt") return n * 96.0f / 72.0f;
    if (unit == "pc") return n * 16.0f;
    if (unit == "mm") return n * 96.0f / 25.4f;
    if (unit == "cm") return n * 96.0f / 2.54f;
    if (unit == "in") return n * 96.0f;
    return std::nullopt;  // percentages and font-relative units say nothing about pixels
}

// Reads four numbers parted by spaces or commas and keeps the last two: "0 0 24 12" gives 24 by
// 12.
std::optional<Vec2> viewBoxSize(const std::string& v) {
    std::vector<float> nums;
    const char* p = v.c_str();
    while (*p && nums.size() < 4) {
        while (*p && (isSpace(*p) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        float n = std::strtof(p, &end);
        // Without this exit, text that is no number would leave p in place and the loop would not
        // end.
        if (end == p) return std::nullopt;
        nums.push_back(n);
        p = end;
    }
    if (nums.size() != 4 || !(nums[2] > 0) || !(nums[3] > 0)) return std::nullopt;
    return Vec2{nums[2], nums[3]};
}

}  // namespace

std::optional<Vec2> SvgText::pixelSize(std::string_view svg) {
    auto tag = rootTag(svg);
    if (!tag) return std::nullopt;
    auto w = attribute(*tag, "width");
    auto h = attribute(*tag, "height");
    auto vb = attribute(*tag, "viewBox");
    std::optional<Vec2> box = vb ? viewBoxSize(*vb) : std::nullopt;
    // Plain floats (0 = not given) rather than optionals: simpler, and g++ -O3
    // misreads optional<float> here as maybe-uninitialised.
    const float pw = w ? length(*w).value_or(0.0f) : 0.0f;
    // A length that cannot be used, such as "100%", becomes 0 and so counts as not given.
    const float ph = h ? length(*h).value_or(0.0f) : 0.0f;
    if (pw > 0 && ph > 0) return Vec2{pw, ph};
    // With a viewBox of 24 by 12, a lone width of 48 gives 48 by 24, and a lone height of 48 gives
    // 96 by 48.
    if (box) {
        // One side given: keep the viewBox's shape.
        if (pw > 0) return Vec2{pw, pw * box->y / box->x};
        if (ph > 0) return Vec2{ph * box->x / box->y, ph};
        return box;
    }
    return std::nullopt;
}

std::string SvgText::recolor(std::string_view svg, const std::map<std::string, std::string>& swaps) {
    std::vector<std::pair<std::string, const std::string*>> keys;
    for (const auto& [from, to] : swaps) {
        // An empty key would match everywhere with length 0, and the scan would stand still.
        if (from.empty()) continue;
        std::string lower(from);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        keys.emplace_back(std::move(lower), &to);
    }
    // The scan takes the first key that fits, so longer ones come first: "#ffffff" is tried before
    // "#fff". Being stable, the sort leaves keys of equal length in map order, which settles ties
    // between keys that differ just in case.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    if (keys.empty()) return std::string(svg);

    std::string out;
    out.reserve(svg.size());
    std::size_t i = 0;
    while (i < svg.size()) {
        const std::string* hit = nullptr;
        std::size_t hitLen = 0;
        for (const auto& [key, to] : keys) {
            // i is below svg.size() here, so the subtraction cannot wrap around.
            if (key.size() > svg.size() - i) continue;
            bool same = true;
            for (std::size_t k = 0; k < key.size() && same; ++k)
                same = std::tolower(static_cast<unsigned char>(svg[i + k])) == static_cast<unsigned char>(key[k]);
            if (same) { hit = to; hitLen = key.size(); break; }
        }
        if (hit) {
            // The new text goes to out while i moves past the old text, so the scan does not meet
            // its own replacements.
            out += *hit;
            i += hitLen;
        } else {
            out += svg[i++];
        }
    }
    return out;
}

}  // namespace hl
