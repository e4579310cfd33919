/*
 * Checks how rich text is cut to a number of visible characters, as a typewriter effect needs.
 * Recognised tags cost nothing and stay whole, and tags still open at the cut get their closing
 * tags added. Text that is no valid tag, and broken UTF-8, must still be counted and cut
 * consistently. The last test turns a progress fraction into such a count.
 */
#include "platform/tween/TextReveal.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(TextReveal, KeepsColourTagsWholeAndCountsKoreanAsOneCharacter) {
    const std::string text = "<color=#ff0000>안녕</color> 하세요";
    EXPECT_EQ(TextReveal::visibleLength(text), 6u);
    const std::pair<std::size_t, std::string> cases[] = {
        {0, ""},
        {1, "<color=#ff0000>안</color>"},
        {2, "<color=#ff0000>안녕</color>"},
        {3, "<color=#ff0000>안녕</color> "},
        {4, "<color=#ff0000>안녕</color> 하"},
        {6, text},
        {100, text},
    };
    // Zero gives an empty string rather than an empty pair of tags, and a count past the end gives
    // the full text.
    for (const auto& [count, expected] : cases) {
        EXPECT_EQ(TextReveal::reveal(text, count), expected) << count;
    }
}

TEST(TextReveal, NestedTagsCloseInsideOut) {
    const std::string text = "<b>a<color=#00ff00>bc</color><i>d</i></b>e";
    EXPECT_EQ(TextReveal::visibleLength(text), 5u);
    // The cut falls after b with two tags open, so the inner colour closes before the outer bold.
    EXPECT_EQ(TextReveal::reveal(text, 2), "<b>a<color=#00ff00>b</color></b>");
    EXPECT_EQ(TextReveal::reveal(text, 4), "<b>a<color=#00ff00>bc</color><i>d</i></b>");
    EXPECT_EQ(TextReveal::reveal("<size=40>큰 글씨</size>", 1), "<size=40>큰</size>");
}

TEST(TextReveal, TextThatOnlyLooksLikeATagIsCounted) {
    EXPECT_EQ(TextReveal::visibleLength("a < b"), 5u);
    // 2 for the first word, 9 for the unknown tag, 8 for the colour without a value and 2 spaces
    // make 21.
    EXPECT_EQ(TextReveal::visibleLength("<3 <unknown> <color=>"), 21u);
    EXPECT_EQ(TextReveal::reveal("x<y", 2), "x<");
    // A stray closing tag is kept but closes nothing.
    EXPECT_EQ(TextReveal::reveal("</b>ab", 1), "</b>a");
}

TEST(TextReveal, BrokenUtf8NeverSplitsOrOverruns) {
    const std::string truncated = "가\xEA\xB0";  // second syllable cut short
    EXPECT_EQ(TextReveal::visibleLength(truncated), 2u);
    EXPECT_EQ(TextReveal::reveal(truncated, 1), "가");
    // The literal is split because a hex escape would otherwise take the letter a as another
    // digit.
    const std::string stray = "\x80\x80" "a";
    EXPECT_EQ(TextReveal::visibleLength(stray), 2u);
    EXPECT_EQ(TextReveal::reveal(stray, 1), "\x80\x80");
}

TEST(TextReveal, ProgressMapsToWholeCharacters) {
    const std::string text = "<color=#ff0000>안녕</color> 하세요";
    EXPECT_EQ(TextReveal::revealProgress(text, 0.5f), "<color=#ff0000>안녕</color> ");
    EXPECT_EQ(TextReveal::revealProgress(text, 1.0f), text);
    EXPECT_EQ(TextReveal::revealProgress(text, -1.0f), "");
    // The product is rounded down: 0.29 of 10 is 2.9 and shows 2 characters.
    EXPECT_EQ(TextReveal::countForProgress(10, 0.3f), 3u);
    EXPECT_EQ(TextReveal::countForProgress(10, 0.29f), 2u);
}

}  // namespace
}  // namespace hl
