/*
 * Checks text from markup to pixels: colour tags are parsed into runs, a font is located, and
 * strings are rasterised into images whose line count, size and pixels are inspected. The parser
 * tests need no font. The others share a fixture that finds and opens one first, and they are
 * skipped on a machine without a Korean font.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/FontLocator.h"
#include "platform/render/RichText.h"
#include "platform/render/TextRasterizer.h"

namespace hl {
namespace {

// A closing tag returns to the enclosing colour, so the fourth run is red again and the fifth has
// the base colour. Eight digits carry alpha: 80 is 128 / 255, about 0.5.
TEST(RichText, ColourTagsSplitRunsAndNest) {
    const Color base{1, 1, 1, 1};
    auto runs = RichText::parse("가<color=#FF0000>나<color=#00ff0080>다</color>라</color>마", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "가");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, "다");
    EXPECT_NEAR(runs[2].color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(runs[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[4].color, base);
}

// Anything that is not a complete, matched tag with a hex colour is kept letter for letter, so
// ordinary text containing angle brackets survives. Quotes around the colour are accepted.
TEST(RichText, MalformedTagsStayAsText) {
    for (const char* s : {"a<color=#12>b", "a<b", "a</color>b", "<color=red>x", "1 < 2 > 0"}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(RichText::plain(s), s);
    }
    EXPECT_EQ(RichText::plain("<color=\"#ffffff\">흰</color> 닭"), "흰 닭");
}

class Text : public ::testing::Test {
protected:
    // Skipping or failing here keeps the test body from running, so raster is not null inside the
    // tests.
    void SetUp() override {
        auto path = FontLocator::find();
        if (!path) GTEST_SKIP() << "no Korean font installed";
        raster = TextRasterizer::open(*path);
        ASSERT_NE(raster, nullptr);
    }
    std::unique_ptr<TextRasterizer> raster;
};

TEST_F(Text, FontLookupPrefersTheRoundedNanumFace) {
    EXPECT_NE(raster->fontPath().find("NanumSquareRound"), std::string::npos) << raster->fontPath();
    // Remembering the log position first means that only messages from this lookup are counted: a
    // missing preferred file falls back to another font and logs exactly once.
    const auto since = Log::nextIndex();
    auto fallback = FontLocator::find("/no/such/font.ttf");
    EXPECT_TRUE(fallback.has_value());
    EXPECT_EQ(Log::since(since).size(), 1u);
}

TEST_F(Text, WrapsInsideTheBoxAndAligns) {
    TextRequest req;
    req.text = "시간을 멈추는 하얀 닭과 미래를 보는 갈색 닭";
    req.pixelSize = 24;
    TextImage one;
    ASSERT_TRUE(raster->render(req, one));
    EXPECT_EQ(one.lineCount, 1);

    req.wrapWidth = 120;
    TextImage wrapped;
    ASSERT_TRUE(raster->render(req, wrapped));
    EXPECT_GT(wrapped.lineCount, 2);
    // The image takes the full wrap width, not that of its longest line, which gives alignment
    // room to work in.
    EXPECT_EQ(wrapped.pixels.width, 120);

    req.text = "가나다라마바사아자차카타파하가나다라마바사";  // one long word breaks between letters
    TextImage letters;
    ASSERT_TRUE(raster->render(req, letters));
    EXPECT_GT(letters.lineCount, 1);
    EXPECT_EQ(letters.pixels.width, 120);

    // Right alignment pushes a short line to the right edge.
    req.text = "닭";
    // The request is reused, so the wrap width of 120 still applies and one 24-pixel letter should
    // start near 96.
    req.align = TextAnchor::TopRight;
    TextImage right;
    ASSERT_TRUE(raster->render(req, right));
    int leftmost = right.pixels.width;
    for (int y = 0; y < right.pixels.height; ++y)
        for (int x = 0; x < right.pixels.width; ++x)
            if (right.pixels.at(x, y).a > 128) leftmost = std::min(leftmost, x);
    EXPECT_GT(leftmost, 80);

    req.text = "   ";
    TextImage blank;
    // Text made only of spaces yields no image, and render() reports that with false.
    EXPECT_FALSE(raster->render(req, blank));
}

TEST_F(Text, OutlineSurroundsTheLetters) {
    TextRequest req;
    req.text = "ㅇ";
    req.pixelSize = 40;
    req.color = Color::white();
    req.outlineColor = {0, 0, 1, 1};
    req.outlinePixels = 3;
    TextImage img;
    ASSERT_TRUE(raster->render(req, img));
    EXPECT_EQ(img.margin, 3);
    int white = 0, blue = 0;
    for (int y = 0; y < img.pixels.height; ++y)
        for (int x = 0; x < img.pixels.width; ++x) {
            Rgba8 p = img.pixels.at(x, y);
            // Skips see-through and soft edge pixels, leaving only solid ones to classify.
            if (p.a < 250) continue;
            // Letter and outline are both strong in blue, so red tells them apart.
            if (p.r > 240 && p.b > 240) ++white;
            if (p.r < 20 && p.b > 240) ++blue;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(blue, 20);
}

}  // namespace
}  // namespace hl
