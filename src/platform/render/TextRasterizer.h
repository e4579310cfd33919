#pragma once
// Lays out and draws UI text with one font file: rich-text colour runs,
// word wrapping (long words break between letters), per-line alignment and
// an outline drawn beneath the letters.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextCommand.h"

namespace hl {

struct TextRequest {
    std::string text;
    int pixelSize = 32;
    int outlinePixels = 0;
    int wrapWidth = 0;  // pixels; 0 = only hard line breaks
    TextAnchor align = TextAnchor::TopLeft;  // only its column counts: how the lines line up
    Color color = Color::white();
    Color outlineColor = Color::black();
};

struct TextImage {
    PixelImage pixels;     // straight alpha; the outline margin is included on every side
    int margin = 0;        // = outline pixels
    int lineCount = 0;
};

class TextRasterizer {
public:
    // Null (logged) when the font cannot be opened.
    static std::unique_ptr<TextRasterizer> open(const std::string& fontPath);
    ~TextRasterizer();

    // False when nothing visible comes out (empty or only spaces).
    bool render(const TextRequest& request, TextImage& out);
    const std::string& fontPath() const;

private:
    struct Impl;
    explicit TextRasterizer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hl
