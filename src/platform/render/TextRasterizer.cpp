/*
 * Turns a tagged string into one image in stages: parse into colour runs, split the runs into
 * atoms, place the atoms on lines, then draw each line's pieces. Placing works with measured
 * widths alone, so the image size is known before anything is drawn. Pieces refer to their run by
 * index and take their colour from it at drawing time. Opened fonts are cached per size and
 * outline in Impl, which also holds one SDL_ttf initialisation for as long as it lives.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RichText.h"
#include "platform/render/sdl/SdlPixels.h"

namespace hl {
namespace {

// Clamped before scaling, since a value outside 0..1 would not fit a byte; 0.5 becomes 128.
SDL_Color to8(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Reads the length from the lead byte: 0xC3 starts two bytes. Stray bytes count as one and a
// cut-off sequence ends with the string, so for i inside the string the result is at least 1 and
// callers keep moving.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - i);
}

// Source-over in straight alpha, so glyph edges keep their colour on a
// transparent canvas instead of darkening.
void composeOver(PixelImage& dst, const PixelImage& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y) {
        const int dy = oy + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            const int dx = ox + x;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint32_t s = src.raw(x, y);
            const std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            std::uint32_t& d = dst.raw(dx, dy);
            const std::uint32_t da = d >> 24;
            if (sa == 255 || da == 0) { d = s; continue; }
            // The part of the destination's alpha that shows through. Source alpha 128 over an
            // opaque pixel keeps 127, so the result is opaque again and white over black gives
            // 128. The sum oa is never 0, because sa is not 0 here, and it stays within a byte.
            const std::uint32_t keep = da * (255 - sa) / 255;
            const std::uint32_t oa = sa + keep;
            auto mix = [&](int shift) {
                const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return ((sc * sa + dc * keep) / oa) << shift;
            };
            d = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

// A stretch of one line in one colour run; x is counted from the line's start, before alignment.
struct Piece {
    std::size_t run = 0;
    std::string text;
    int x = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

}  // namespace

struct TextRasterizer::Impl {
    std::string path;
    std::map<std::pair<int, int>, TTF_Font*> fonts;

    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
    ~Impl() {
        for (auto& [key, f] : fonts) TTF_CloseFont(f);
        TTF_Quit();
    }

    TTF_Font* font(int px, int outline) {
        px = std::clamp(px, 1, 512);
        // Both values are clamped before the key is made, so sizes 600 and 512 share one entry.
        outline = std::clamp(outline, 0, 64);
        auto key = std::make_pair(px, outline);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        // A failure is not cached; the next call tries to open the font again.
        if (!f) return nullptr;
        // The outline is a setting of the font object itself, hence a separate object for each
        // outline width.
        if (outline > 0) TTF_SetFontOutline(f, outline);
        fonts[key] = f;
        return f;
    }
};

TextRasterizer::TextRasterizer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
TextRasterizer::~TextRasterizer() = default;
const std::string& TextRasterizer::fontPath() const { return impl_->path; }

std::unique_ptr<TextRasterizer> TextRasterizer::open(const std::string& fontPath) {
    if (TTF_Init() != 0) {
        Log::error("text: SDL_ttf could not start: {}", TTF_GetError());
        return nullptr;
    }
    // Made after TTF_Init has succeeded, as its destructor calls TTF_Quit.
    auto impl = std::make_unique<Impl>();
    impl->path = fontPath;
    // Opening one size proves the path usable; the font stays in the cache for later calls.
    if (!impl->font(32, 0)) {
        Log::error("text: cannot open font {}: {}", fontPath, TTF_GetError());
        return nullptr;  // Impl's destructor balances TTF_Init
    }
    return std::unique_ptr<TextRasterizer>(new TextRasterizer(std::move(impl)));
}

bool TextRasterizer::render(const TextRequest& req, TextImage& out) {
    out = {};
    TTF_Font* font = impl_->font(req.pixelSize, 0);
    if (!font) return false;
    const int outline = std::clamp(req.outlinePixels, 0, 64);
    // When this font cannot be opened, the text is drawn without an outline but the margin stays.
    TTF_Font* outlineFont = outline > 0 ? impl_->font(req.pixelSize, outline) : nullptr;
    const std::vector<TextRun> runs = RichText::parse(req.text, req.color);

    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
        return w;
    };

    // Break the runs into words, spaces and hard breaks.
    enum class Kind { Word, Space, Break };
    struct Atom { Kind kind; std::size_t run; std::string text; };
    std::vector<Atom> atoms;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t n = utf8Length(s, i);
            const char c = s[i];
            const Kind k = c == '\n' ? Kind::Break : (c == ' ' || c == '\t') ? Kind::Space : Kind::Word;
            // Dropped, so "\r\n" makes a single break.
            if (c == '\r') { i += n; continue; }
            // Neighbours of one kind join within a run. Breaks stay single, so "\n\n" leaves an
            // empty line.
            if (k != Kind::Break && !atoms.empty() && atoms.back().kind == k && atoms.back().run == r)
                atoms.back().text.append(s, i, n);
            else
                atoms.push_back({k, r, s.substr(i, n)});
            i += n;
        }
    }

    std::vector<Line> lines(1);
    const int maxWidth = req.wrapWidth > 0 ? req.wrapWidth : 0;
    auto put = [&](std::size_t run, const std::string& text, int width) {
        Line& l = lines.back();
        // Text of the same run extends the last piece, so a line in one colour is drawn in one go.
        // A new piece starts at the width reached so far, which is why the width grows afterwards.
        if (!l.pieces.empty() && l.pieces.back().run == run)
            l.pieces.back().text += text;
        else
            l.pieces.push_back({run, text, l.width});
        l.width += width;
    };
    // Spaces wait here until a word follows. Those before a break or at the end of the text are
    // dropped and do not shift centred or right-aligned lines. The pointers hold because atoms no
    // longer grows.
    std::vector<const Atom*> pendingSpaces;
    for (std::size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        if (a.kind == Kind::Break) {
            lines.emplace_back();
            pendingSpaces.clear();
            ++i;
            continue;
        }
        if (a.kind == Kind::Space) {
            pendingSpaces.push_back(&a);
            ++i;
            continue;
        }
        // A word may cross colour runs: gather all its parts.
        std::size_t j = i;
        int wordWidth = 0;
        while (j < atoms.size() && atoms[j].kind == Kind::Word) wordWidth += measure(atoms[j++].text);
        int spaceWidth = 0;
        for (const Atom* s : pendingSpaces) spaceWidth += measure(s->text);
        const bool lineEmpty = lines.back().pieces.empty();
        // With a limit of 100, a line at 60, a space of 5 and a word of 40, the sum of 105 wraps;
        // a word of 35 just fits. An empty line is not wrapped, as a new one would offer no more
        // room.
        if (maxWidth > 0 && !lineEmpty && lines.back().width + spaceWidth + wordWidth > maxWidth) {
            lines.emplace_back();  // wrap: the spaces at the break vanish
        } else {
            for (const Atom* s : pendingSpaces) put(s->run, s->text, measure(s->text));
        }
        pendingSpaces.clear();
        for (std::size_t k = i; k < j; ++k) {
            const Atom& part = atoms[k];
            if (maxWidth <= 0 || lines.back().width + wordWidth <= maxWidth) {
                put(part.run, part.text, measure(part.text));
                continue;
            }
            // Wider than the box: break between letters.
            for (std::size_t c = 0; c < part.text.size();) {
                const std::size_t n = utf8Length(part.text, c);
                const std::string letter = part.text.substr(c, n);
                const int w = measure(letter);
                // The first letter on a line is placed even if it is wider than the box; otherwise
                // no line would ever take it.
                if (!lines.back().pieces.empty() && lines.back().width + w > maxWidth) lines.emplace_back();
                put(part.run, letter, w);
                c += n;
            }
        }
        i = j;
    }

    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // Pending spaces were never placed, so text of spaces alone has width 0 and ends here.
    if (widest <= 0) return false;
    // When wrapping, the image is at least as wide as the box, so lines align to the box and not
    // to the longest line. A single letter wider than the box widens the image.
    const int contentWidth = maxWidth > 0 ? std::max(maxWidth, widest) : widest;
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    out.margin = outline;
    out.lineCount = static_cast<int>(lines.size());
    out.pixels = PixelImage(contentWidth + 2 * outline, lineSkip * out.lineCount + 2 * outline);

    auto draw = [&](TTF_Font* f, const std::string& text, Color c, int x, int y) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), to8(c));
        if (!s) return;
        PixelImage glyphs;
        // A piece that cannot be rendered or converted is left out; the others are still drawn.
        if (sdl::toImage(s, glyphs)) composeOver(out.pixels, glyphs, x, y);
        SDL_FreeSurface(s);
    };
    auto lineX = [&](const Line& l) {
        switch (anchorColumn(req.align)) {
            case 1: return (contentWidth - l.width) / 2;
            case 2: return contentWidth - l.width;
            default: return 0;
        }
    };
    if (outlineFont) {
        // Outlines of all lines go first, so none covers a neighbour's letters. Their alpha is
        // multiplied by the run's, so they fade with the text. Outlined glyphs already extend by
        // the outline on each side, so they start at the image's edge while the letters below are
        // moved in by it.
        Color oc = req.outlineColor;
        for (std::size_t li = 0; li < lines.size(); ++li)
            for (const Piece& p : lines[li].pieces)
                if (p.text.find_first_not_of(" \t") != std::string::npos)
                    draw(outlineFont, p.text, oc.withAlpha(oc.a * runs[p.run].color.a), lineX(lines[li]) + p.x,
                         int(li) * lineSkip);
    }
    for (std::size_t li = 0; li < lines.size(); ++li)
        for (const Piece& p : lines[li].pieces)
            if (p.text.find_first_not_of(" \t") != std::string::npos)
                draw(font, p.text, runs[p.run].color, lineX(lines[li]) + p.x + outline, int(li) * lineSkip + outline);
    return true;
}

}  // namespace hl
