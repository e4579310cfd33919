// How score text turns into timed notes: names, lengths, patterns, repeats,
// bar checks and the tiling of short channels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "synth/NoteName.h"
#include "synth/ScoreParser.h"
#include "synth/SynthError.h"

namespace hl::synth {
namespace {

// Parses small scores held in strings and compares the resulting notes, in ticks and hertz, with
// values worked out by hand. The header declares two instruments, so beep has index 0 and tick
// index 1 in the checks below. Its eight lines also fix the line numbers the error test expects,
// so adding or removing a header line means changing those too.
constexpr const char* kHeader =
    "tempo 120\n"
    "instrument beep\n"
    "  wave square\n"
    "end\n"
    "instrument tick\n"
    "  wave noise\n"
    "  freq 5000\n"
    "end\n";

Score parseChannel(const std::string& body, const std::string& extra = "") {
    return ScoreParser::parse(std::string(kHeader) + extra + "channel a\n  use beep\n" + body + "\nend\n");
}

TEST(NoteName, ParsesLettersAccidentalsAndOctaves) {
    struct Case {
        const char* text;
        int midi;
    } cases[] = {{"c4", 60}, {"a4", 69}, {"c#4", 61}, {"db4", 61}, {"b3", 59}, {"cb4", 59}, {"g9", 127}, {"c0", 12}};
    // Numbers follow 12 * (octave + 1) + semitone: c4 is 12 * 5 = 60, and cb4 drops below its own
    // octave's c to 59, the same as b3.
    for (const Case& c : cases) {
        auto midi = NoteName::parse(c.text);
        ASSERT_TRUE(midi.has_value()) << c.text;
        EXPECT_EQ(*midi, c.midi) << c.text;
    }
    for (const char* bad : {"h4", "c", "c10", "cx4", "4c", "", "kick", "C4"}) EXPECT_FALSE(NoteName::parse(bad).has_value()) << bad;
    EXPECT_DOUBLE_EQ(NoteName::frequency(69), 440.0);
    EXPECT_NEAR(NoteName::frequency(60), 261.6256, 1e-3);
}

TEST(ScoreNotation, LengthsDotsTiesTripletsAndStickyLength) {
    // whole bar = 192 ticks
    Score s = parseChannel("c4:4. d4:8 e4:2+8 f4 g4:12 g4 g4 r:1");
    ASSERT_EQ(s.channels.size(), 1u);
    const auto& n = s.channels[0].notes;
    ASSERT_EQ(n.size(), 7u);
    // A dot adds half (48 + 24 = 72) and a tie adds the second length (96 + 24 = 120). f4 has no
    // length and takes over the whole tied 120, and the last two g4 keep the 16 of g4:12. The
    // closing rest yields no note, yet its 192 ticks count in the total.
    std::int64_t starts[] = {0, 72, 96, 216, 336, 352, 368};
    std::int64_t lengths[] = {72, 24, 120, 120, 16, 16, 16};
    for (std::size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i].start, starts[i]) << i;
        EXPECT_EQ(n[i].length, lengths[i]) << i;
    }
    EXPECT_EQ(s.lengthTicks, 2 * 192 + 192);
    EXPECT_NEAR(n[1].frequency, NoteName::frequency(62), 1e-9);
}

TEST(ScoreNotation, PatternsRepeatsAndInstrumentHits) {
    Score s = parseChannel("$p [ e4:8 tick ]x2 | @tick c4:2 d4", "pattern p\n  c4:4 d4\nend\n");
    const auto& n = s.channels[0].notes;
    // Two notes from the pattern fill ticks 0 to 96, the repeated pair adds four of 24 ticks up to
    // the bar line at 192, and two halves fill the second bar.
    ASSERT_EQ(n.size(), 8u);
    EXPECT_EQ(n[2].start, 96);
    EXPECT_EQ(n[3].instrument, 1);          // the hit plays the noise instrument...
    EXPECT_DOUBLE_EQ(n[3].frequency, 5000);  // ...at its own pitch
    EXPECT_EQ(n[4].instrument, 0);
    EXPECT_EQ(n[5].start, 168);
    EXPECT_EQ(n[6].instrument, 1);  // @tick switches the channel from here on
    EXPECT_EQ(n[6].start, 192);
    EXPECT_NEAR(n[6].frequency, NoteName::frequency(60), 1e-9);
}

TEST(ScoreNotation, ShortChannelsRepeatToTheLongestAndTransposeApplies) {
    Score s = ScoreParser::parse(std::string(kHeader) +
                                 "channel long\n  use beep\n  c4:1 c4 c4 c4\nend\n"
                                 "channel short\n  use beep\n  transpose 12\n  a4:2 a4\nend\n");
    ASSERT_EQ(s.channels.size(), 2u);
    EXPECT_EQ(s.bars(), 4);
    const auto& shortNotes = s.channels[1].notes;
    // The short channel is one bar of two notes, so it is played four times to cover four bars,
    // and the last note starts in the middle of the fourth.
    ASSERT_EQ(shortNotes.size(), 8u);
    EXPECT_EQ(shortNotes.back().start, 3 * 192 + 96);
    EXPECT_DOUBLE_EQ(shortNotes[0].frequency, 880.0);
}

TEST(ScoreNotation, MeterAndTempoSetTheSampleLength) {
    Score s = ScoreParser::parse(std::string(kHeader) + "meter 3/4\ntempo 90\nchannel a\n  use beep\n  c4:2. | c4:4 c4 c4 |\nend\n");
    // Three quarters of 48 ticks make a bar of 144, which the dotted half (96 + 48) fills exactly.
    EXPECT_EQ(s.barTicks, 144);
    EXPECT_EQ(s.bars(), 2);
    EXPECT_EQ(s.lengthInSamples(), 4 * 44100);  // six beats at 90 per minute
}

TEST(ScoreNotation, ErrorsNameTheirLine) {
    struct Case {
        const char* body;  // channel body; the channel's first body line is line 11
        int line;
        const char* words;
    } cases[] = {
        {"c4:4 c4 c4 |", 11, "bar line"},
        {"c4:4\nc4 zz4:4", 12, "not a note"},
        {"c4:5", 11, "not a whole number of ticks"},
        {"c4:64..", 11, "too many dots"},
        {"[ c4:4 c4", 11, "never closed"},
        {"c4:1 ]x2", 11, "without a '['"},
        {"[ c4:1 ]x0", 11, "repeat count"},
        {"$nothing", 11, "unknown pattern"},
        {"@nobody c4:1", 11, "unknown instrument"},
        {"c4:2", 9, "whole bars"},
    };
    for (const Case& c : cases) {
        try {
            parseChannel(c.body);
            ADD_FAILURE() << "no error for: " << c.body;
        } catch (const SynthError& e) {
            EXPECT_EQ(e.line(), c.line) << c.body << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << c.body << " -> " << e.what();
        }
    }
}

TEST(ScoreNotation, RepeatBombStopsWithAnErrorInsteadOfEatingMemory) {
    // This would unroll to 64^4, about 16.8 million notes of 3 ticks. That is exactly 262144 whole
    // bars, so the whole-bar check alone would not reject it.
    std::string body = "[ [ [ [ c4:64 ]x64 ]x64 ]x64 ]x64";
    EXPECT_THROW(parseChannel(body), SynthError);
}

}  // namespace
}  // namespace hl::synth
