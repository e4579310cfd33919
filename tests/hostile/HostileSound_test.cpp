// Crafted scores: repeats nested without end, and short scores that would ask
// the renderer for millions of notes or hours of sound, stop with an error
// naming their line.
#include <gtest/gtest.h>

#include <string>

#include "hostile/Crafted.h"
#include "synth/ScoreParser.h"
#include "synth/SynthError.h"

namespace hl::synth {
namespace {

std::string instruments(const std::string& beepSettings = "") {
    return "instrument beep\n  wave square\n" + beepSettings + "end\n";
}

std::string channel(const std::string& name, const std::string& body) {
    return "channel " + name + "\n  use beep\n  " + body + "\nend\n";
}

// A one-bar channel of 192 one-tick notes, repeated to fill 960 bars.
std::string denseChannel(const std::string& name) { return channel(name, "[ [ c4:192 ]x64 ]x3"); }
std::string longRest() { return channel("long", "[ [ r:1 ]x64 ]x15"); }

TEST(HostileSound, CraftedScoresStopWithAnErrorNamingTheLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        std::string words;
    };
    std::string manyChannels = instruments();
    for (int i = 0; i < 17; ++i) manyChannels += channel("c" + std::to_string(i), "c4:1");
    const std::vector<Case> cases = {
        {"repeats nested without end",
         instruments() + "channel a\n  use beep\n" + test::nested("[ ", "c4:1", " ]x1", test::kCrushingDepth) + "\nend\n",
         6, "repeats nest deeper than 8 levels"},
        {"more channels than a score may have", manyChannels, 4 + 16 * 4, "a score has at most 16 channels"},
        {"short channels repeated into millions of notes",
         "tempo 400\n" + instruments() + denseChannel("a") + denseChannel("b") + longRest(), 16,
         "the piece plays 368640 notes once shorter channels repeat; a score has at most 200000"},
        {"long tails on every note", instruments("  release 8\n") + channel("a", "[ [ c4:4 ]x64 ]x16"), 8,
         "the notes sound for 8653 s in all (each note's gate and release); a score has at most 1800 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Score s = ScoreParser::parse(c.text);
            ADD_FAILURE() << "parsed into " << s.channels.size() << " channels";
        } catch (const SynthError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_EQ(std::string(e.what()), c.words);
        }
    }
}

// Within the bounds the same notation still plays: eight nested repeats, and
// a dense channel repeated under a longer one.
TEST(HostileSound, ScoresWithinTheBoundsStillParse) {
    Score nestedRepeats = ScoreParser::parse(instruments() + channel("a", test::nested("[ ", "c4:1", " ]x1", 8)));
    EXPECT_EQ(nestedRepeats.channels[0].notes.size(), 1u);
    Score dense = ScoreParser::parse("tempo 400\n" + instruments() + denseChannel("a") + channel("long", "[ r:1 ]x64"));
    EXPECT_EQ(dense.channels[0].notes.size(), 192u * 64u);
}

}  // namespace
}  // namespace hl::synth
